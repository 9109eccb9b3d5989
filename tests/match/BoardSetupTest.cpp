/*
 * Checks a match as StartMatch leaves it: the squares, the men, the object names, the theme's
 * colours and pictures, and the layout on screen. Each test starts a match first and then reads
 * the outcome through the fixture's helpers, the static Board::_tiles and the engine's objects.
 * Squares are addressed by row and column from 1, with row 1 at Top's end. Theme and turn flags
 * are static state in Settings and MyGameManager, so one test dirties them on purpose and starts a
 * second match to see what is rebuilt and what is reset.
 */
#include "MatchFixture.h"
#include "match/BoardView.h"
#include "texts/TranslateGame.h"

namespace checkers::testing {
namespace {

TEST_F(MatchTest, SetUpBuildsTheNamedGridWithTwelveMenASide) {
    StartMatch();
    // In the text x is a light square, a dot an empty dark one, and t and b are men. Square (1,1)
    // has an even sum and is light, (1,2) has an odd sum and holds a Top man.
    EXPECT_EQ(Rows(BoardText()), Rows({"xtxtxtxt", "txtxtxtx", "xtxtxtxt", ".x.x.x.x", "x.x.x.x.", "bxbxbxbx",
                                       "xbxbxbxb", "bxbxbxbx"}));
    for (int i = 1; i <= 8; ++i) {
        for (int j = 1; j <= 8; ++j) {
            const Tile& tile = TileAt(i, j);
            // The id packs row and column into one number, so row 3, column 4 is 34; a piece's
            // myPosition uses the same form and must agree with the tile it stands on.
            EXPECT_EQ(tile.id, 10 * i + j);
            EXPECT_EQ(tile.object().name(), "tile" + std::to_string(i) + "-" + std::to_string(j));
            if (const Piece* piece = PieceAt(i, j)) {
                EXPECT_EQ(piece->myPosition, tile.id);
                EXPECT_FALSE(piece->isKing);
                EXPECT_EQ(piece->object().tag(), i <= 3 ? Piece::kTopTag : Piece::kBottomTag);
                EXPECT_EQ(PictureOf(*piece), i <= 3 ? Settings::_topPiece : Settings::_bottomPiece);
            }
            // The squares show the board theme's colours.
            EXPECT_EQ(ColorAt(i, j),
                      (i + j) % 2 == 0 ? Settings::_whiteTileColor : Settings::_blackTileColor);
        }
    }
    // The array is 10 by 10 with an empty rim around the 8 by 8 board, so one step off any edge
    // still indexes a valid entry and finds no tile there.
    for (int k = 0; k <= 9; ++k) {
        EXPECT_FALSE(Board::_tiles[0][k]);
        EXPECT_FALSE(Board::_tiles[9][k]);
        EXPECT_FALSE(Board::_tiles[k][0]);
        EXPECT_FALSE(Board::_tiles[k][9]);
    }
    EXPECT_EQ(LiveCount(Piece::kBottomTag), 12);
    EXPECT_EQ(LiveCount(Piece::kTopTag), 12);
    EXPECT_EQ(fakes.log.Count("wow...11"), 1);
    EXPECT_TRUE(fakes.log.Contains("AAAAAAAAAAAAAAAAAAAH"));
    EXPECT_EQ(Deref(Screen().turnPiece).picture, Settings::_bottomPiece);

    // The rules engine reads the same position through the match's view.
    NullRulesLog quiet;
    const BoardGrid grid = BoardTemplate::CloneBoard(MatchTileView{}, quiet);
    for (int i = 0; i <= 9; ++i) {
        for (int j = 0; j <= 9; ++j) {
            // Only odd sums inside the rim count as dark: (0,1) is odd but lies on the rim, so it
            // is expected to be -1 like a light square.
            const bool dark = i >= 1 && i <= 8 && j >= 1 && j <= 8 && (i + j) % 2 == 1;
            // The engine's codes are 2 for a Top man, 1 for a Bottom man and 0 for a free dark
            // square; thus (1,2) gives 2, (4,1) gives 0 and (6,1) gives 1.
            const int expected = !dark ? -1 : i <= 3 ? 2 : i >= 6 ? 1 : 0;
            EXPECT_EQ(grid[i][j], expected) << i << "," << j;
        }
    }
}

// A script reaches what a behaviour class refers to by that field's name.
TEST_F(MatchTest, EveryObjectAFieldRefersToCarriesTheFieldsName) {
    StartMatch();
    const UIManagerGame& screen = Screen();
    const MyGameManager& game = Game();
    const TranslateGame& texts = Deref(screen.object().GetComponent<TranslateGame>());
    const Board& board = Deref(Deref(engine.FindObject("board")).GetComponent<Board>());
    // The common base pointer lets fields of different component types share one table. The piece
    // fields appear for both the game and the board, and each must lead to an object of that name.
    const std::pair<const ComponentBase*, const char*> fields[] = {
        {screen.turnPiece.get(), "turnPiece"},
        {screen.tip.get(), "tip"},
        {screen.winPanel.get(), "winPanel"},
        {screen.winPanelText.get(), "winPanelText"},
        {screen._rateUsPanel.get(), "_rateUsPanel"},
        {screen._question1.get(), "_question1"},
        {screen._question2.get(), "_question2"},
        {screen._adsAfterMatch.get(), "_adsAfterMatch"},
        {screen._coins.get(), "_coins"},
        {game._checkerSound.get(), "_checkerSound"},
        {game.pieceBottom.get(), "pieceBottom"},
        {game.pieceTop.get(), "pieceTop"},
        {board.pieceBottom.get(), "pieceBottom"},
        {board.pieceTop.get(), "pieceTop"},
        {texts._turn.get(), "_turn"},
        {texts._youwincoin.get(), "_youwincoin"},
        {texts._continue.get(), "_continue"},
        {texts._seeads.get(), "_seeads"},
        {texts._areYouEnjoyingtheGame.get(), "_areYouEnjoyingtheGame"},
        {texts._yesiam.get(), "_yesiam"},
        {texts._notreally.get(), "_notreally"},
        {texts._rateUs.get(), "_rateUs"},
        {texts._sure.get(), "_sure"},
        {texts._notnow.get(), "_notnow"},
    };
    for (const auto& [component, name] : fields) {
        // Fatal on purpose, since the next line dereferences the pointer.
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->object().name(), name);
    }
    // These two fields refer to game objects directly, not to components, so they can't go in the
    // table above.
    EXPECT_EQ(Deref(board.blackTile.get()).name(), "blackTile");
    EXPECT_EQ(Deref(board.whiteTile.get()).name(), "whiteTile");
}

TEST_F(MatchTest, ANewMatchRebuildsFromTheCurrentThemeAndResetsTheFlags) {
    StartMatch();
    // Leftovers from the first match, which the second start has to clear.
    MyGameManager::mustKill = true;
    MyGameManager::doubleKill = true;
    MyGameManager::drawgame = true;
    MyGameManager::lastPieceClickedIsKing = true;
    // Both are set because a dark square goes back to _normalColor once its highlight ends.
    Settings::_blackTileColor = Settings::_normalColor = Settings::_blackTheme3;
    Settings::_whiteTileColor = Settings::_whiteTheme3;
    Settings::_topPiece = art::Piece(3, art::PieceKind::TopMan);
    Settings::_bottomPiece = art::Piece(3, art::PieceKind::BottomMan);
    StartMatch();
    EXPECT_FALSE(MyGameManager::mustKill);
    EXPECT_FALSE(MyGameManager::doubleKill);
    EXPECT_FALSE(MyGameManager::drawgame);
    EXPECT_EQ(ColorAt(1, 2), Settings::_blackTheme3);
    EXPECT_EQ(ColorAt(1, 1), Settings::_whiteTheme3);
    EXPECT_EQ(PictureOf(PieceOn(1, 2)), Settings::_topPiece);
    EXPECT_EQ(PictureOf(PieceOn(8, 1)), Settings::_bottomPiece);
    EXPECT_EQ(Deref(Screen().turnPiece).picture, Settings::_bottomPiece);
    // The log is not cleared between the two starts, so each adds one line.
    EXPECT_EQ(fakes.log.Count("wow...11"), 2);
    // Still 12 and not 24: the first match's men must be gone after the rebuild.
    EXPECT_EQ(LiveCount(Piece::kBottomTag), 12);
}

// The board is square in both arrangements and its cells follow its rectangle when the screen turns.
TEST_F(MatchTest, TheSquaresFillTheBoardsSmallerSideInBothArrangements) {
    StartMatch();
    // Every rectangle is read anew on each call, so the same checks serve both arrangements. The
    // board's area is returned for comparing them.
    auto check = [&] {
        const GameObject& board = Deref(engine.FindObject("board"));
        const Rect area = board.ScreenRect();
        const float m = std::min(area.width, area.height);
        // Square squares side by side, row under row, with no gap between them ...
        const Rect first = TileAt(1, 1).object().ScreenRect();
        const Rect right = TileAt(1, 2).object().ScreenRect();
        const Rect below = TileAt(2, 1).object().ScreenRect();
        const Rect last = TileAt(8, 8).object().ScreenRect();
        EXPECT_FLOAT_EQ(first.width, first.height);
        EXPECT_NEAR(right.x, first.x + first.width, 0.01f);
        EXPECT_NEAR(below.y, first.y + first.height, 0.01f);
        // ... filling nearly all of the board's smaller side, and all of them inside the board.
        const float span = last.x + last.width - first.x;
        EXPECT_NEAR(last.y + last.height - first.y, span, 0.01f);
        // A board 1000 wide and 1200 high would need its eight squares to span more than 900.
        EXPECT_GT(span, 0.9f * m);
        EXPECT_GE(first.x, area.x);
        EXPECT_GE(first.y, area.y);
        EXPECT_LE(last.x + last.width, area.x + area.width + 0.01f);
        EXPECT_LE(last.y + last.height, area.y + area.height + 0.01f);
        return area;
    };
    const Rect portrait = check();
    engine.SetScreenSize({1920.0f, 1080.0f});
    // The new size is given one step to reach the layout before anything is measured.
    driver.Steps(1);
    const Rect landscape = check();
    // The board's right edge must stay left of 1152, leaving room for the controls beside it.
    EXPECT_LT(landscape.x + landscape.width, 1920.0f * 0.6f);  // board on the left
    EXPECT_NE(portrait, landscape);
    // The controls moved to the right of the board.
    EXPECT_GT(Deref(engine.FindObject("turnPiece")).ScreenRect().x, landscape.x + landscape.width);
    EXPECT_GT(Deref(engine.FindObject("RequestToGoBack")).ScreenRect().x, landscape.x + landscape.width);
}

}  // namespace
}  // namespace checkers::testing
