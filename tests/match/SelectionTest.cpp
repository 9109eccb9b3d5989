/*
 * Taps pieces and squares and checks what gets marked, in two separate layers: the status of a
 * square, read as a letter in the board text, and its colour. Rules are set before a position is
 * placed, because placing it starts the turn and works out which pieces must capture. A tap then
 * adds the selected piece's targets and the highlight, and a second tap or another selection has
 * to bring back the colours the turn began with. The last tests cover taps that must select
 * nothing, a capture chain under way and the hint shown while the computer is to move.
 */
#include "MatchFixture.h"
#include "texts/TranslateGame.h"

namespace checkers::testing {
namespace {

using Mode = Settings::ModeKillGame;
using Back = Settings::CanKillBackwards;
using Fly = Settings::CanKingMoveMultipleTiles;

// In the board text a lowercase 'b' or 't' is a man and 'B' a Bottom king; 'h' marks a square
// reached by a plain step or slide, 'k' the landing of a capture.
struct SelectionCase {
    const char* what;
    Mode mode;
    Back back;
    Fly fly;
    Position position;  // Bottom to move
    Put tapped;
    std::vector<Put> marks;  // what the tap marks, nothing else
    // Tells whether Bottom has a capture due anywhere, not whether the tapped piece has one: the
    // second case taps the idle man on (6,7) and still expects true. Under optional capture it is
    // false even with a capture open.
    bool mustKill;
};

// Lays the expected marks over a copy of the rows, so the caller's position stays as it was for
// later checks. Squares count from 1 and the rows from 0: a 'k' for (4,5) goes to rows[3][4]. No
// marks gives the position back unchanged.
Position Marked(Position rows, const std::vector<Put>& marks) {
    for (const Put& p : marks)
        rows[p.i - 1][p.j - 1] = p.c;
    return rows;
}

TEST_F(MatchTest, ATappedPieceMarksItsTargetsUnderEachRule) {
    // Two cases worked through: a king on (8,1) facing (5,4), with its own man on (2,7), slides to
    // (7,2) and (6,3) and may land on (4,5) or (3,6), where its own man stops it. A man on (2,3)
    // facing (1,2) and (1,4) would land on row 0, so he has no capture, and both his steps are
    // taken.
    const std::vector<SelectionCase> cases = {
        {"must capture: the capturing piece shows its landing only",
         Mode::MustKill,
         Back::No,
         Fly::Yes,
         With({{6, 3, 'b'}, {5, 4, 't'}, {6, 7, 'b'}, {1, 2, 't'}}),
         {6, 3, 'b'},
         {{4, 5, 'k'}},
         true},
        {"must capture: a piece without a capture shows nothing",
         Mode::MustKill,
         Back::No,
         Fly::Yes,
         With({{6, 3, 'b'}, {5, 4, 't'}, {6, 7, 'b'}, {1, 2, 't'}}),
         {6, 7, 'b'},
         {},
         true},
        {"no capture due: a man's two forward steps",
         Mode::MustKill,
         Back::Yes,
         Fly::Yes,
         With({{5, 4, 'b'}, {1, 2, 't'}}),
         {5, 4, 'b'},
         {{4, 3, 'h'}, {4, 5, 'h'}},
         false},
        {"optional capture: landing and steps together",
         Mode::ChooseKill,
         Back::No,
         Fly::Yes,
         With({{6, 3, 'b'}, {5, 4, 't'}, {1, 2, 't'}}),
         {6, 3, 'b'},
         {{4, 5, 'k'}, {5, 2, 'h'}},
         false},
        {"optional capture, none there: steps",
         Mode::ChooseKill,
         Back::No,
         Fly::Yes,
         With({{6, 3, 'b'}, {1, 2, 't'}}),
         {6, 3, 'b'},
         {{5, 2, 'h'}, {5, 4, 'h'}},
         false},
        {"a man captures backwards when the rule allows",
         Mode::ChooseKill,
         Back::Yes,
         Fly::Yes,
         With({{4, 3, 'b'}, {5, 4, 't'}, {1, 8, 't'}}),
         {4, 3, 'b'},
         {{6, 5, 'k'}, {3, 2, 'h'}, {3, 4, 'h'}},
         false},
        {"and not when it does not",
         Mode::ChooseKill,
         Back::No,
         Fly::Yes,
         With({{4, 3, 'b'}, {5, 4, 't'}, {1, 8, 't'}}),
         {4, 3, 'b'},
         {{3, 2, 'h'}, {3, 4, 'h'}},
         false},
        {"a landing off the board is no capture",
         Mode::MustKill,
         Back::Yes,
         Fly::Yes,
         With({{2, 3, 'b'}, {1, 2, 't'}, {1, 4, 't'}}),
         {2, 3, 'b'},
         {},
         false},
        {"on the edge only the diagonal that stays on the board",
         Mode::MustKill,
         Back::Yes,
         Fly::Yes,
         With({{5, 8, 'b'}, {1, 2, 't'}}),
         {5, 8, 'b'},
         {{4, 7, 'h'}},
         false},
        {"a flying king slides to the edge",
         Mode::MustKill,
         Back::No,
         Fly::Yes,
         With({{8, 1, 'B'}, {1, 2, 't'}}),
         {8, 1, 'B'},
         {{7, 2, 'h'}, {6, 3, 'h'}, {5, 4, 'h'}, {4, 5, 'h'}, {3, 6, 'h'}, {2, 7, 'h'}, {1, 8, 'h'}},
         false},
        {"a flying king: slides, then every landing behind the piece",
         Mode::ChooseKill,
         Back::No,
         Fly::Yes,
         With({{8, 1, 'B'}, {5, 4, 't'}, {2, 7, 'b'}}),
         {8, 1, 'B'},
         {{7, 2, 'h'}, {6, 3, 'h'}, {4, 5, 'k'}, {3, 6, 'k'}},
         false},
        {"under mandatory capture the flying king keeps only its landings",
         Mode::MustKill,
         Back::No,
         Fly::Yes,
         With({{8, 1, 'B'}, {5, 4, 't'}, {2, 7, 'b'}}),
         {8, 1, 'B'},
         {{4, 5, 'k'}, {3, 6, 'k'}},
         true},
        {"a flying king never jumps two pieces",
         Mode::ChooseKill,
         Back::No,
         Fly::Yes,
         With({{8, 1, 'B'}, {6, 3, 't'}, {5, 4, 't'}}),
         {8, 1, 'B'},
         {{7, 2, 'h'}},
         false},
        {"nor its own piece",
         Mode::ChooseKill,
         Back::No,
         Fly::Yes,
         With({{8, 1, 'B'}, {6, 3, 'b'}, {5, 4, 't'}}),
         {8, 1, 'B'},
         {{7, 2, 'h'}},
         false},
        {"a king that does not fly steps one square every way",
         Mode::ChooseKill,
         Back::No,
         Fly::No,
         With({{5, 4, 'B'}, {1, 2, 't'}}),
         {5, 4, 'B'},
         {{4, 3, 'h'}, {4, 5, 'h'}, {6, 3, 'h'}, {6, 5, 'h'}},
         false},
    };
    // One match serves all the cases, so Place has to clear the pieces, marks and colours of the
    // case before.
    StartMatch();
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rules(c.mode, c.back, c.fly);
        Place(c.position, Turn::PlayerBottom);
        // Checked before the tap, because the turn's start decides it and not the selection.
        EXPECT_EQ(MyGameManager::mustKill, c.mustKill);
        // The pieces that must capture are marked as the turn starts, and only then.
        EXPECT_EQ(Game().MustCapturePieces().empty(), !c.mustKill);
        // Nothing is left marked by the turn change.
        EXPECT_EQ(Rows(BoardText()), Rows(c.position));
        ASSERT_TRUE(TapPiece(c.tapped.i, c.tapped.j));
        EXPECT_EQ(Rows(BoardText()), Rows(Marked(c.position, c.marks)));
        for (int i = 1; i <= 8; ++i) {
            for (int j = 1; j <= 8; ++j) {
                // Pieces stand only on squares whose row and column add up to an odd number, such
                // as (6,3); the others are skipped.
                if ((i + j) % 2 == 0)
                    continue;
                const char shown = BoardText()[i - 1][j - 1];
                // The piece's own square is painted too, a capture due or not.
                const bool own = i == c.tapped.i && j == c.tapped.j;
                const bool lit = shown == 'h' || shown == 'k' || own;
                // The pieces that must capture keep their mark from the start of the turn.
                const std::vector<std::int32_t>& due = Game().MustCapturePieces();
                // The list holds square codes, ten times the row plus the column, so a man due on
                // (6,3) appears as 63.
                const bool capturer = std::find(due.begin(), due.end(), 10 * i + j) != due.end();
                // The highlight outranks the must-capture colour. In the first case (6,3) is both
                // tapped and due and shows the highlight; in the second (6,7) is tapped, and (6,3)
                // keeps the must-capture colour.
                EXPECT_EQ(ColorAt(i, j), lit        ? Settings::_colorforHighlight
                                         : capturer ? MyGameManager::MustCaptureColor()
                                                    : Settings::_normalColor)
                    << i << "," << j;
            }
        }
    }
}

TEST_F(MatchTest, SelectingAnotherPieceWipesTheFirstOnesMarksAndColour) {
    StartMatch();
    ASSERT_TRUE(TapPiece(6, 3));
    ASSERT_TRUE(TapPiece(6, 7));
    const Position expected = With({{5, 6, 'h'}, {5, 8, 'h'}}, With({}, BoardText()));
    EXPECT_EQ(BoardText()[4], expected[4]);
    // The expected row above is built from the live board, so the two steps of the first man,
    // (5,2) and (5,4), are checked here on their own.
    EXPECT_EQ(TileAt(5, 2).status, Tile::Status::Free);
    EXPECT_EQ(TileAt(5, 4).status, Tile::Status::Free);
    EXPECT_EQ(ColorAt(6, 3), Settings::_normalColor);
    EXPECT_EQ(ColorAt(6, 7), Settings::_colorforHighlight);
    EXPECT_EQ(MyGameManager::lastPieceIdClicked, 67);
}

TEST_F(MatchTest, PiecesOfTheSideNotToMoveOrOfAComputerTakeNoSelection) {
    Settings::_PlayerTop = Who::Computer;
    StartMatch();
    const Position before = BoardText();
    ASSERT_TRUE(TapPiece(3, 2));
    EXPECT_EQ(BoardText(), before);
    EXPECT_EQ(fakes.log.Count("Its not your turn!"), 1);
    // An empty dark square before any selection does nothing either.
    ASSERT_TRUE(TapSquare(5, 4));
    EXPECT_EQ(BoardText(), before);
    // A move made logs the code of the selected piece, such as 63; a 0 would mean that the square
    // tap was taken for a move with nothing selected.
    EXPECT_FALSE(fakes.log.Contains("lastpiececlicked:0"));
}

TEST_F(MatchTest, TappingTheSelectedPieceAgainTakesTheSelectionAway) {
    struct Case {
        const char* what;
        Position position;
        Put tapped;
    };
    const Case cases[] = {
        {"a man with two steps", With({{6, 3, 'b'}, {1, 2, 't'}}), {6, 3, 'b'}},
        {"a man that cannot capture while another must: only its square is lit",
         With({{6, 3, 'b'}, {5, 4, 't'}, {6, 7, 'b'}, {1, 2, 't'}}),
         {6, 7, 'b'}},
        {"a man that must capture: its landing", With({{6, 3, 'b'}, {5, 4, 't'}, {1, 2, 't'}}), {6, 3, 'b'}},
    };
    StartMatch();
    // The rules come before Place, since they decide which pieces are due when the turn starts.
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(c.position, Turn::PlayerBottom);
        ASSERT_TRUE(TapPiece(c.tapped.i, c.tapped.j));
        // Kept to compare with the third tap, which must bring back the same marks.
        const Position selected = BoardText();
        // For the man on (6,7) this colour is the only sign of the selection, because he has no
        // square to mark while (6,3) must capture.
        EXPECT_EQ(ColorAt(c.tapped.i, c.tapped.j), Settings::_colorforHighlight);
        ASSERT_TRUE(TapPiece(c.tapped.i, c.tapped.j));
        EXPECT_EQ(Rows(BoardText()), Rows(c.position));
        // Back to the colours of the turn's start: the pieces that must capture keep their mark.
        const std::vector<std::int32_t>& due = Game().MustCapturePieces();
        for (int i = 1; i <= 8; ++i) {
            // Visits only the squares pieces use: row 1 starts at column 2 and row 2 at column 1,
            // and then every second column follows.
            for (int j = 1 + i % 2; j <= 8; j += 2) {
                const bool capturer = std::find(due.begin(), due.end(), 10 * i + j) != due.end();
                EXPECT_EQ(ColorAt(i, j),
                          capturer ? MyGameManager::MustCaptureColor() : Settings::_normalColor)
                    << i << "," << j;
            }
        }
        // And a third tap selects it again.
        ASSERT_TRUE(TapPiece(c.tapped.i, c.tapped.j));
        EXPECT_EQ(Rows(BoardText()), Rows(selected));
        EXPECT_EQ(ColorAt(c.tapped.i, c.tapped.j), Settings::_colorforHighlight);
    }
}

TEST_F(MatchTest, APieceInTheMiddleOfACaptureChainStaysMarked) {
    StartMatch();
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    // Two jumps in a row: over (5,2) to (4,3), then over (3,4) to (2,5). The man on (1,8) keeps
    // Top in play after them.
    Place(With({{6, 1, 'b'}, {5, 2, 't'}, {3, 4, 't'}, {1, 8, 't'}}), Turn::PlayerBottom);
    Move(6, 1, 4, 3);
    ASSERT_TRUE(MyGameManager::doubleKill);
    EXPECT_EQ(ColorAt(4, 3), Settings::_colorforHighlight) << "the capturing piece";
    // The rows count from 0 here, so [1][4] is the square (2,5).
    EXPECT_EQ(BoardText()[1][4], 'k') << "its next landing";
    Move(4, 3, 2, 5);
    EXPECT_EQ(ColorAt(2, 5), MyGameManager::LastMoveColor()) << "the chain is over: its last landing";
}

TEST_F(MatchTest, ATapWhileTheComputerIsToMoveSaysSoOnTheHintLine) {
    StartMatch();
    // Set after the start, so the computer comes into play only once Bottom's move hands Top the
    // turn. No time is advanced before the taps, so its reply has not been made yet.
    Settings::_PlayerTop = Who::Computer;
    Move(6, 3, 5, 4);
    ASSERT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
    const Position before = BoardText();
    Text& tip = Deref(Screen().tip.get());
    for (bool onPiece : {true, false}) {
        // Emptied before each tap, so the text must be written anew by the piece tap and by the
        // square tap.
        tip.text.clear();
        ASSERT_TRUE(onPiece ? TapPiece(6, 5) : TapSquare(4, 3));
        EXPECT_EQ(tip.text, TranslateGame::_computerthinking);
    }
    // Rules out that the comparisons above passed on an empty text.
    EXPECT_FALSE(TranslateGame::_computerthinking.empty());
    EXPECT_EQ(BoardText(), before);
    // Both taps write the hint, but only a single line is logged between them.
    EXPECT_EQ(fakes.log.Count("Its not your turn!"), 1);
    // The turn change after the computer's move writes the hint line anew.
    driver.Advance(3.0);
    ASSERT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
    EXPECT_EQ(tip.text, "");
}

}  // namespace
}  // namespace checkers::testing
