/*
 * Checks what a tap on a piece marks, and what it leaves alone, by comparing the whole board as
 * text and the squares' colours. Tables of small positions go through one started match: the rules
 * are set, the position is placed, which starts Bottom's turn and works out the pieces that must
 * capture, and then pieces are tapped. Later tests cover changing or dropping a selection, a
 * capture chain, and taps that may not select. Highlight, must-capture and last-move colours are
 * kept apart throughout.
 */
#include "MatchFixture.h"
#include "texts/TranslateGame.h"

namespace checkers::testing {
namespace {

using Mode = Settings::ModeKillGame;
using Back = Settings::CanKillBackwards;
using Fly = Settings::CanKingMoveMultipleTiles;

// One position, one tap and the full set of marks it should give. In the marks h is a plain target
// and k the landing of a capture.
struct SelectionCase {
    const char* what;
    Mode mode;
    Back back;
    Fly fly;
    Position position;  // Bottom to move
    Put tapped;
    std::vector<Put> marks;  // what the tap marks, nothing else
    // Whether a capture is compulsory as the turn starts. It is false under optional capture even
    // where a landing is marked.
    bool mustKill;
};

// Works on its own copy of the rows, so the case's position stays as the unmarked board to compare
// with. Squares count from one and the rows from zero: a mark on (4,5) goes to rows[3][4].
Position Marked(Position rows, const std::vector<Put>& marks) {
    for (const Put& p : marks)
        rows[p.i - 1][p.j - 1] = p.c;
    return rows;
}

TEST_F(MatchTest, ATappedPieceMarksItsTargetsUnderEachRule) {
    // Geometry of the capture cases: the man on (6,3) jumps (5,4) and lands on (4,5). The king on
    // (8,1) slides up the long diagonal; with a Top man on (5,4) and its own man on (2,7), its
    // slides are (7,2) and (6,3) and its landings (4,5) and (3,6).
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
    StartMatch();
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rules go in before the position, because placing it starts the turn and the duty to
        // capture is read right after.
        Rules(c.mode, c.back, c.fly);
        Place(c.position, Turn::PlayerBottom);
        EXPECT_EQ(MyGameManager::mustKill, c.mustKill);
        // The pieces that must capture are marked as the turn starts, and only then.
        EXPECT_EQ(Game().MustCapturePieces().empty(), !c.mustKill);
        // Nothing is left marked by the turn change.
        EXPECT_EQ(Rows(BoardText()), Rows(c.position));
        ASSERT_TRUE(TapPiece(c.tapped.i, c.tapped.j));
        EXPECT_EQ(Rows(BoardText()), Rows(Marked(c.position, c.marks)));
        for (int i = 1; i <= 8; ++i) {
            for (int j = 1; j <= 8; ++j) {
                // Pieces stand only on dark squares, where row plus column is odd; light ones such
                // as (1,1) are passed over.
                if ((i + j) % 2 == 0)
                    continue;
                const char shown = BoardText()[i - 1][j - 1];
                // The piece's own square is painted too, a capture due or not.
                const bool own = i == c.tapped.i && j == c.tapped.j;
                // The tapped piece's square still reads as a piece in the board text, not as h or
                // k, so it has to be added by hand.
                const bool lit = shown == 'h' || shown == 'k' || own;
                // The pieces that must capture keep their mark from the start of the turn.
                const std::vector<std::int32_t>& due = Game().MustCapturePieces();
                const bool capturer = std::find(due.begin(), due.end(), 10 * i + j) != due.end();
                // The highlight wins over the must-capture colour. With (6,3) due to capture, a
                // tap on (6,3) shows it highlighted, while a tap on (6,7) highlights that square
                // and leaves (6,3) its must-capture mark.
                EXPECT_EQ(ColorAt(i, j), lit        ? Settings::_colorforHighlight
                                         : capturer ? MyGameManager::MustCaptureColor()
                                                    : Settings::_normalColor)
                    << i << "," << j;
            }
        }
    }
}

// The pieces marked at the turn's start as having to capture are exactly those with a capture among
// the match's legal hops, whatever the board asked before them; the hint and the log go with them.
TEST_F(MatchTest, ThePiecesMarkedToCaptureAreTheOnesThatCan) {
    // A position with the ids of the pieces that must capture, in rising order, and the log lines
    // that should and should not come with them.
    struct Case {
        const char* what;
        Fly fly;
        Position position;  // Bottom to move
        std::vector<std::int32_t> capturers;
        std::vector<std::string> logged;  // among the turn start's lines, in this order
        std::vector<std::string> notLogged;
    };
    // In the first two cases the landing is (4,5), counted along the rows from zero 3 * 8 + 4 =
    // 28, the number in the log line. The man on (6,7) could reach it only over (5,6), which is
    // empty in the first case and holds a Top man in the second.
    const Case cases[] = {
        {"a piece whose jump would land where another's capture lands has no capture of its own",
         Fly::No,
         With({{6, 3, 'b'}, {5, 4, 't'}, {6, 7, 'b'}, {1, 2, 't'}}),
         {63},
         {"Found a kill in position 63"},
         {"Found a kill in position 67", "i can kill this piece!28"}},
        {"two pieces taking onto one landing: both, and the log names the landing",
         Fly::No,
         With({{6, 3, 'b'}, {5, 4, 't'}, {6, 7, 'b'}, {5, 6, 't'}, {1, 2, 't'}}),
         {63, 67},
         {"Found a kill in position 63", "i can kill this piece!28", "Found a kill in position 67"},
         {}},
        // The king on (2,3) slides down through (4,5) to the man on (5,6), which it cannot take
        // (its own man stands behind); the man on (6,7) takes it onto (4,5).
        {"a capture landing on a flying king's slide is still a capture",
         Fly::Yes,
         With({{2, 3, 'B'}, {6, 7, 'b'}, {5, 6, 't'}, {1, 8, 't'}}),
         {67},
         {"Found a kill in position 67"},
         {}},
        {"a flying king's capture at a distance",
         Fly::Yes,
         With({{8, 1, 'B'}, {4, 5, 't'}, {7, 8, 'b'}, {1, 2, 't'}}),
         {81},
         {},
         {"Found a kill in position 81"}},
        {"no capture anywhere", Fly::Yes, With({{6, 3, 'b'}, {1, 2, 't'}}), {}, {}, {}},
    };
    StartMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rules(Mode::MustKill, Back::No, c.fly);
        // Cleared just before the position is placed, so that the lines read below come from this
        // turn's start alone.
        fakes.log.Clear();
        Place(c.position, Turn::PlayerBottom);
        // A copy, because it is sorted for the comparison; the order in which the board lists the
        // pieces does not matter.
        std::vector<std::int32_t> due = Game().MustCapturePieces();
        std::sort(due.begin(), due.end());
        EXPECT_EQ(due, c.capturers);
        EXPECT_EQ(MyGameManager::mustKill, !c.capturers.empty());
        EXPECT_EQ(Deref(Screen().tip).text, c.capturers.empty() ? "" : TranslateGame::_mustkillpiece);
        for (int i = 1; i <= 8; ++i) {
            // Visits dark squares only: columns start at 2 in odd rows and at 1 in even ones.
            for (int j = 1 + i % 2; j <= 8; j += 2) {
                const bool capturer =
                    std::find(c.capturers.begin(), c.capturers.end(), 10 * i + j) != c.capturers.end();
                // Nothing is selected yet, so a dark square is either marked as a capturer or
                // plain.
                EXPECT_EQ(ColorAt(i, j),
                          capturer ? MyGameManager::MustCaptureColor() : Settings::_normalColor)
                    << i << "," << j;
            }
        }
        const std::vector<std::string> lines = fakes.log.Texts();
        auto next = lines.begin();
        for (const std::string& line : c.logged) {
            // Each search starts where the last one ended, which checks the order but lets other
            // lines stand between. The match itself is not stepped over, so a line listed twice
            // would be satisfied by one entry. After a miss the position is the end, and the lines
            // that follow miss too.
            next = std::find(next, lines.end(), line);
            EXPECT_NE(next, lines.end()) << line;
        }
        for (const std::string& line : c.notLogged)
            EXPECT_FALSE(fakes.log.Contains(line)) << line;
        // A piece that must capture offers its captures only; any other piece offers nothing.
        for (int i = 1; i <= 8; ++i) {
            for (int j = 1 + i % 2; j <= 8; j += 2) {
                const Piece* piece = PieceAt(i, j);
                // Cases without a capture are left out, since their pieces rightly show plain
                // steps.
                if (piece == nullptr || piece->object().tag() != Piece::kBottomTag || c.capturers.empty())
                    continue;
                // The pieces are tapped one after another without placing the position again, so
                // each selection must also wipe the marks of the one before.
                ASSERT_TRUE(TapPiece(i, j));
                const bool capturer =
                    std::find(c.capturers.begin(), c.capturers.end(), 10 * i + j) != c.capturers.end();
                const std::string shown = Rows(BoardText());
                EXPECT_EQ(shown.find('h'), std::string::npos) << i << "," << j;
                // A landing has to show for a capturer and must not show for any other piece, so a
                // missing mark and a stray one both fail.
                EXPECT_EQ(shown.find('k') != std::string::npos, capturer) << i << "," << j;
            }
        }
    }
}

TEST_F(MatchTest, SelectingAnotherPieceWipesTheFirstOnesMarksAndColour) {
    StartMatch();
    ASSERT_TRUE(TapPiece(6, 3));
    ASSERT_TRUE(TapPiece(6, 7));
    // The expected rows start from the board as it now stands, so comparing row 5 speaks for (5,6)
    // and (5,8). The first man's targets, (5,2) and (5,4), are covered by the two checks after it.
    const Position expected = With({{5, 6, 'h'}, {5, 8, 'h'}}, With({}, BoardText()));
    EXPECT_EQ(BoardText()[4], expected[4]);
    EXPECT_EQ(TileAt(5, 2).status, Tile::Status::Free);
    EXPECT_EQ(TileAt(5, 4).status, Tile::Status::Free);
    EXPECT_EQ(ColorAt(6, 3), Settings::_normalColor);
    EXPECT_EQ(ColorAt(6, 7), Settings::_colorforHighlight);
    // The id of the square last selected: 10 * 6 + 7.
    EXPECT_EQ(MyGameManager::lastPieceIdClicked, 67);
}

TEST_F(MatchTest, PiecesOfTheSideNotToMoveOrOfAComputerTakeNoSelection) {
    Settings::_PlayerTop = Who::Computer;
    StartMatch();
    const Position before = BoardText();
    // A Top man tapped on Bottom's turn: it is refused with one log line and the board stays
    // unmarked.
    ASSERT_TRUE(TapPiece(3, 2));
    EXPECT_EQ(BoardText(), before);
    EXPECT_EQ(fakes.log.Count("Its not your turn!"), 1);
    // An empty dark square before any selection does nothing either.
    ASSERT_TRUE(TapSquare(5, 4));
    EXPECT_EQ(BoardText(), before);
    // With no piece selected the tap has to stop early; had it gone on, the log would name piece
    // 0.
    EXPECT_FALSE(fakes.log.Contains("lastpiececlicked:0"));
}

TEST_F(MatchTest, TappingTheSelectedPieceAgainTakesTheSelectionAway) {
    struct Case {
        const char* what;
        Position position;
        // Only the square is used here; the letter just says which piece stands there.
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
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(c.position, Turn::PlayerBottom);
        ASSERT_TRUE(TapPiece(c.tapped.i, c.tapped.j));
        // Kept to compare with the third tap, which must bring back exactly the same marks.
        const Position selected = BoardText();
        EXPECT_EQ(ColorAt(c.tapped.i, c.tapped.j), Settings::_colorforHighlight);
        ASSERT_TRUE(TapPiece(c.tapped.i, c.tapped.j));
        EXPECT_EQ(Rows(BoardText()), Rows(c.position));
        // Back to the colours of the turn's start: the pieces that must capture keep their mark.
        const std::vector<std::int32_t>& due = Game().MustCapturePieces();
        for (int i = 1; i <= 8; ++i) {
            for (int j = 1 + i % 2; j <= 8; j += 2) {
                const bool capturer = std::find(due.begin(), due.end(), 10 * i + j) != due.end();
                // The tapped square gets no exception: it too must lose its highlight and return
                // to its must-capture or plain colour.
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
    // The same chain as a two-jump capture from the edge: (6,1) over (5,2) to (4,3), then over
    // (3,4) to (2,5). The man on (1,8) is out of reach.
    Place(With({{6, 1, 'b'}, {5, 2, 't'}, {3, 4, 't'}, {1, 8, 't'}}), Turn::PlayerBottom);
    Move(6, 1, 4, 3);
    ASSERT_TRUE(MyGameManager::doubleKill);
    EXPECT_EQ(ColorAt(4, 3), Settings::_colorforHighlight) << "the capturing piece";
    // Text rows count from zero, so [1][4] is the square (2,5).
    EXPECT_EQ(BoardText()[1][4], 'k') << "its next landing";
    Move(4, 3, 2, 5);
    EXPECT_EQ(ColorAt(2, 5), MyGameManager::LastMoveColor()) << "the chain is over: its last landing";
}

TEST_F(MatchTest, ATapWhileTheComputerIsToMoveSaysSoOnTheHintLine) {
    StartMatch();
    // The computer answers only as time passes. The clock is not advanced after the move, so the
    // turn stays with Top while the taps below are made.
    Settings::_PlayerTop = Who::Computer;
    Move(6, 3, 5, 4);
    ASSERT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
    const Position before = BoardText();
    Text& tip = Deref(Screen().tip.get());
    for (bool onPiece : {true, false}) {
        // Emptied before each tap, so that the tap on the square has to write the message itself
        // and cannot pass on the one left by the piece.
        tip.text.clear();
        ASSERT_TRUE(onPiece ? TapPiece(6, 5) : TapSquare(4, 3));
        EXPECT_EQ(tip.text, TranslateGame::_computerthinking);
    }
    // Shows that the comparison above was not between two empty strings.
    EXPECT_FALSE(TranslateGame::_computerthinking.empty());
    EXPECT_EQ(BoardText(), before);
    // The two taps leave a single refusal in the log between them, although both write the hint.
    EXPECT_EQ(fakes.log.Count("Its not your turn!"), 1);
    // The turn change after the computer's move writes the hint line anew.
    driver.Advance(3.0);
    // Three seconds are enough for the computer's reply, which hands the turn back.
    ASSERT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
    EXPECT_EQ(tip.text, "");
}

}  // namespace
}  // namespace checkers::testing
