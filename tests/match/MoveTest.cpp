/*
 * Plays moves and capture chains on the match scene by taps and checks what each one leaves
 * behind: pieces, square states, marks, turn, hint line, log and sounds. Most tests start a match,
 * set the rules, place a small position with Bottom to move, tap, and then run the engine's
 * pending work or advance the clock. The turn, the rules and the capture flags are static state
 * shared with the scene, so a test reads them directly once the move has run.
 */
#include "MatchFixture.h"
#include "texts/TranslateGame.h"

namespace checkers::testing {
namespace {

using Mode = Settings::ModeKillGame;
using Back = Settings::CanKillBackwards;
using Fly = Settings::CanKingMoveMultipleTiles;

TEST_F(MatchTest, AStepMovesThePieceClearsTheMarksAndHandsOverTheTurn) {
    StartMatch();
    // Bottom's men walk towards row 1. A square's id is ten times its row plus its column, so the
    // man leaves 63 and arrives on 54, the numbers checked in the log and in the piece.
    Move(6, 3, 5, 4);
    engine.RunPending();
    EXPECT_EQ(TileAt(6, 3).status, Tile::Status::Free);
    EXPECT_EQ(TileAt(5, 4).status, Tile::Status::PieceBottom);
    ASSERT_NE(PieceAt(5, 4), nullptr);
    EXPECT_EQ(PieceOn(5, 4).myPosition, 54);
    EXPECT_EQ(PieceAt(6, 3), nullptr);
    EXPECT_EQ(LiveCount(Piece::kBottomTag), 12);
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
    EXPECT_EQ(Deref(Screen().turnPiece).picture, Settings::_topPiece);
    // The move's two squares keep a tint until the next move; the others are plain again.
    EXPECT_EQ(ColorAt(6, 3), MyGameManager::LastMoveColor());
    EXPECT_EQ(ColorAt(5, 4), MyGameManager::LastMoveColor());
    // (5,2) was the other step open to the man on (6,3). It has to lose both its tint and its lit
    // state although nothing moved there.
    EXPECT_EQ(ColorAt(5, 2), Settings::_normalColor);
    EXPECT_EQ(TileAt(5, 2).status, Tile::Status::Free);
    EXPECT_TRUE(fakes.log.Contains("lastpiececlicked:63"));
    ASSERT_EQ(fakes.audio.played.size(), 1u);
    EXPECT_EQ(fakes.audio.played[0].clip, "checker");
    ExpectStatusesMatchPieces();
}

TEST_F(MatchTest, AMansChainHoldsTheTurnIgnoresPieceTapsAndEndsWithTheLastJump) {
    StartMatch();
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    // The man on (6,1) jumps (5,2) to (4,3), and from there (3,4) to (2,5). The man on (8,7) is a
    // bystander to tap during the chain, and Top's man on (1,8) keeps the match going after it.
    const Position start = With({{6, 1, 'b'}, {8, 7, 'b'}, {5, 2, 't'}, {3, 4, 't'}, {1, 8, 't'}});
    Place(start, Turn::PlayerBottom);
    EXPECT_EQ(Deref(Screen().tip).text, TranslateGame::_mustkillpiece);
    // Without this the hint check above could pass on two empty strings.
    EXPECT_FALSE(TranslateGame::_mustkillpiece.empty());

    Move(6, 1, 4, 3);
    engine.RunPending();
    EXPECT_TRUE(fakes.log.Contains("I destroyed piece at position 52"));
    // Between two jumps the flag is up and the turn stays with Bottom; both change only with the
    // last jump.
    EXPECT_TRUE(MyGameManager::doubleKill);
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
    const Position midChain = With({{4, 3, 'b'}, {8, 7, 'b'}, {3, 4, 't'}, {1, 8, 't'}, {2, 5, 'k'}});
    EXPECT_EQ(Rows(BoardText()), Rows(midChain));
    // No piece of either side can be selected meanwhile.
    ASSERT_TRUE(TapPiece(8, 7));
    ASSERT_TRUE(TapPiece(1, 8));
    // Tapping the capturing man itself must not drop the selection, as a second tap on a selected
    // piece does outside a chain.
    ASSERT_TRUE(TapPiece(4, 3));
    EXPECT_EQ(Rows(BoardText()), Rows(midChain));

    // The landing alone is tapped: the man in the chain is still the selected piece.
    ASSERT_TRUE(TapSquare(2, 5));
    engine.RunPending();
    EXPECT_TRUE(fakes.log.Contains("I destroyed piece at position 34"));
    EXPECT_FALSE(MyGameManager::doubleKill);
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
    EXPECT_EQ(Rows(BoardText()), Rows(With({{2, 5, 'b'}, {8, 7, 'b'}, {1, 8, 't'}})));
    // Top has no capture: the hint goes.
    EXPECT_EQ(Deref(Screen().tip).text, "");
    ExpectStatusesMatchPieces();
}

TEST_F(MatchTest, UnderOptionalCaptureTheHintStaysEmpty) {
    StartMatch();
    Rules(Mode::ChooseKill, Back::No, Fly::Yes);
    Deref(Screen().tip).text = "stale";
    // A capture does exist, (6,1) over (5,2) to (4,3). It is optional under this rule, so placing
    // the position has to wipe the stale hint and leave the flag down.
    Place(With({{6, 1, 'b'}, {5, 2, 't'}, {1, 8, 't'}}), Turn::PlayerBottom);
    EXPECT_EQ(Deref(Screen().tip).text, "");
    EXPECT_FALSE(MyGameManager::mustKill);
}

TEST_F(MatchTest, AManReachingItsLastRowIsCrownedAndMovesAsAKing) {
    StartMatch();
    Rules(Mode::MustKill, Back::No, Fly::No);
    // Bottom's man is one step from row 1. Top's man needs two, (7,8) and then (8,7), so the first
    // can be checked as a step that does not crown.
    Place(With({{2, 3, 'b'}, {6, 7, 't'}}), Turn::PlayerBottom);
    Move(2, 3, 1, 4);
    engine.RunPending();
    ASSERT_NE(PieceAt(1, 4), nullptr);
    EXPECT_TRUE(PieceOn(1, 4).isKing);
    EXPECT_EQ(PictureOf(PieceOn(1, 4)), Settings::_bottomKing);
    // The record of the turn holds the king too: draws and taking back count on it.
    const MatchHistory& history = Game().History();
    // The recorded grid is indexed by the square's own row and column, from one, unlike the rows
    // of BoardText, which start at zero.
    EXPECT_EQ(history.GridAt(history.Turns())[1][4], BoardTemplate::_PIECEBOTTOMKING);
    Move(6, 7, 7, 8);
    engine.RunPending();
    // A Top man crowns on row 8.
    EXPECT_FALSE(PieceOn(7, 8).isKing);
    ASSERT_TRUE(TapPiece(1, 4));
    // Both lit squares lie towards row 8, where a Bottom man may not step, so only the new rank
    // can explain them.
    EXPECT_EQ(TileAt(2, 3).status, Tile::Status::Highlight);
    EXPECT_EQ(TileAt(2, 5).status, Tile::Status::Highlight);
    ASSERT_TRUE(TapSquare(2, 5));
    engine.RunPending();
    // The rank survives the new piece object.
    EXPECT_TRUE(PieceOn(2, 5).isKing);
    Move(7, 8, 8, 7);
    engine.RunPending();
    EXPECT_TRUE(PieceOn(8, 7).isKing);
    EXPECT_EQ(PictureOf(PieceOn(8, 7)), Settings::_topKing);
}

TEST_F(MatchTest, AManCrownedInAChainGoesOnOnlyIfItMayCaptureBackwardsAsAMan) {
    for (const Back back : {Back::Yes, Back::No}) {
        SCOPED_TRACE(back == Back::Yes ? "backwards allowed" : "backwards not allowed");
        StartMatch();
        Rules(Mode::MustKill, back, Fly::No);
        // The man jumps (2,3) and is crowned on (1,4). The only further capture is backwards, over
        // (2,5) to (3,6). Top's man on (6,7) takes no part.
        Place(With({{3, 2, 'b'}, {2, 3, 't'}, {2, 5, 't'}, {6, 7, 't'}}), Turn::PlayerBottom);
        Move(3, 2, 1, 4);
        engine.RunPending();
        EXPECT_TRUE(PieceOn(1, 4).isKing);
        // The new king could take (2,5), but the right to go on is judged by what a man may do, so
        // the turn passes and the landing stays unlit.
        if (back == Back::No) {
            EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
            EXPECT_EQ(TileAt(3, 6).status, Tile::Status::Free);
            continue;
        }
        EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
        EXPECT_EQ(TileAt(3, 6).status, Tile::Status::HighlightKill);
        ASSERT_TRUE(TapSquare(3, 6));
        engine.RunPending();
        // The next step is made as a king.
        EXPECT_TRUE(PieceOn(3, 6).isKing);
        EXPECT_EQ(TileAt(2, 5).status, Tile::Status::Free);
        EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
    }
}

TEST_F(MatchTest, AFlyingKingsLongCaptureRemovesThePieceItJumped) {
    StartMatch();
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    // The king's line runs over (7,2) and (6,3) to the man on (5,4), and the four free squares
    // behind it are all landings. (7,2) and (6,3) stay unmarked because a due capture rules out
    // plain slides.
    Place(With({{8, 1, 'B'}, {5, 4, 't'}, {1, 2, 't'}}), Turn::PlayerBottom);
    ASSERT_TRUE(TapPiece(8, 1));
    EXPECT_EQ(
        Rows(BoardText()),
        Rows(With(
            {{8, 1, 'B'}, {5, 4, 't'}, {1, 2, 't'}, {4, 5, 'k'}, {3, 6, 'k'}, {2, 7, 'k'}, {1, 8, 'k'}})));
    // (2,7) is three squares past the jumped man, so the piece to remove is not the one next to
    // the landing.
    ASSERT_TRUE(TapSquare(2, 7));
    engine.RunPending();
    EXPECT_TRUE(fakes.log.Contains("I destroyed piece at position 54"));
    EXPECT_EQ(Rows(BoardText()), Rows(With({{2, 7, 'B'}, {1, 2, 't'}})));
    EXPECT_EQ(LiveCount(Piece::kTopTag), 1);
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
}

TEST_F(MatchTest, ABlockedSideLosesAfterThePauseAndSquaresTakeNoTaps) {
    StartMatch();
    // The backward rule matters here: both squares ahead of the man on (7,2) are filled, and a
    // jump back over (6,3) to (5,4) would free it.
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    // Top's only man is walled in by Bottom's.
    Place(With({{7, 2, 't'}, {8, 1, 'b'}, {8, 3, 'b'}, {6, 1, 'b'}, {6, 3, 'b'}, {6, 7, 'b'}}),
          Turn::PlayerBottom);
    // This quiet step is legal because Bottom has no capture either: the landings behind (7,2),
    // which are (6,3) and (6,1), hold its own men.
    Move(6, 7, 5, 8);
    engine.RunPending();
    // The log line and the flag speak of a draw, yet the blocked side loses: the panel below names
    // Bottom as the winner.
    EXPECT_TRUE(fakes.log.Contains("Draw!"));
    EXPECT_TRUE(MyGameManager::drawgame);
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
    // Even a lit square does nothing now.
    TileAt(5, 6).status = Tile::Status::Highlight;
    // Taken after (5,6) was lit by hand, so an unchanged board means that the tap neither moved a
    // piece nor cleared the mark.
    const Position before = BoardText();
    fakes.log.Clear();
    ASSERT_TRUE(TapSquare(5, 6));
    EXPECT_EQ(BoardText(), before);
    EXPECT_TRUE(fakes.log.lines.empty());
    // Nor can the move that walled Top in be taken back while the loss is being shown.
    EXPECT_FALSE(Game().CanUndo());
    Game().UndoMove();
    EXPECT_EQ(BoardText(), before);

    // The two advances bracket the pause: no panel at 0.76 seconds, the panel at 0.82.
    driver.Advance(0.76);
    EXPECT_FALSE(Deref(Screen().winPanel).shown());
    driver.Advance(0.06);
    EXPECT_TRUE(Deref(Screen().winPanel).shown());
    EXPECT_EQ(Deref(Screen().winPanelText).text, TranslateGame::_playerBottomWon);
    EXPECT_EQ(CoinManager::_myCoins, 1);
}

// A position set up in the pause before a blocked side loses (as a script does) is a match of its own:
// its squares take taps and the loss of the one before never comes.
TEST_F(MatchTest, APositionSetUpInTheBlockedPausePlaysAsUsual) {
    StartMatch();
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    Place(With({{7, 2, 't'}, {8, 1, 'b'}, {8, 3, 'b'}, {6, 1, 'b'}, {6, 3, 'b'}, {6, 7, 'b'}}),
          Turn::PlayerBottom);
    Move(6, 7, 5, 8);
    engine.RunPending();
    // Makes sure the pause is really running before the new position replaces the board.
    ASSERT_TRUE(MyGameManager::drawgame);
    Place(With({{6, 1, 'b'}, {1, 8, 't'}}), Turn::PlayerBottom);
    Move(6, 1, 5, 2);
    engine.RunPending();
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
    // One second is longer than the pause, so a loss still waiting from the old position would
    // have shown its panel by now.
    driver.Advance(1.0);
    EXPECT_FALSE(Deref(Screen().winPanel).shown());
}

}  // namespace
}  // namespace checkers::testing

namespace checkers::testing {
namespace {

// Every piece placed clicks; a capture, a crowning and the end of a match each add a sound of their
// own, the end's telling whether the one person playing the computer lost.
TEST_F(MatchTest, CapturesCrowningsAndEndingsEachHaveTheirSound) {
    // Each case is one move by Bottom and the clips it should cause, in the order they are heard.
    struct SoundCase {
        const char* what;
        Who top;
        Position position;
        Square from, to;
        std::vector<std::string> clips;
    } cases[] = {
        {"a step", Who::Human, With({{6, 3, 'b'}, {1, 2, 't'}}), {6, 3}, {5, 4}, {"checker"}},
        {"a capture",
         Who::Human,
         With({{6, 3, 'b'}, {5, 4, 't'}, {1, 2, 't'}}),
         {6, 3},
         {4, 5},
         {"checker", "capture"}},
        {"a crowning", Who::Human, With({{2, 3, 'b'}, {8, 1, 't'}}), {2, 3}, {1, 4}, {"checker", "crown"}},
        {"the last piece taken",
         Who::Human,
         With({{6, 3, 'b'}, {5, 4, 't'}}),
         {6, 3},
         {4, 5},
         {"checker", "capture", "win"}},
        {"the person's last piece taken by the computer",
         Who::Computer,
         With({{6, 3, 'b'}, {4, 5, 't'}}),
         {6, 3},
         {5, 4},
         {"checker", "checker", "capture", "loss"}},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::_PlayerTop = c.top;
        StartMatch();
        Rules(Mode::MustKill, Back::Yes, Fly::No);
        Place(c.position, Turn::PlayerBottom);
        // Drops whatever sounded while the match and the position were set up.
        fakes.audio.played.clear();
        Move(c.from.i, c.from.j, c.to.i, c.to.j);
        // Long enough for the last case to finish: after the step to (5,4), the computer's man on
        // (4,5) jumps it onto the square just left, (6,3), and Bottom has nothing left.
        driver.Advance(1.7);
        std::vector<std::string> heard;
        for (const auto& played : fakes.audio.played)
            heard.push_back(played.clip);
        // The whole lists are compared, so an extra clip or a changed order fails as well as a
        // missing one.
        EXPECT_EQ(heard, c.clips);
    }
}

}  // namespace
}  // namespace checkers::testing
