// The board in words for a screen reader: the squares as they stand.

#include <string>

#include "MatchFixture.h"
#include "match/MatchNarration.h"

namespace checkers::testing {
namespace {

// Runs on the ordinary match scene and adds only a short way to ask for a square's words. The
// words are built anew from the tile at each call, so a test can change the board or the language
// between two readings.
class NarrationTest : public MatchTest {
  protected:
    // Within this fixture the name hides the Square type that other match tests use.
    std::string Square(int i, int j) { return SquareWords(TileAt(i, j).object()); }
};

TEST_F(NarrationTest, SquaresSayWhatStandsOnThemInTheMoveListsSquareNames) {
    StartMatch();
    // Dark squares are numbered along the rows, four to a row: (6,3) is the second of the sixth
    // row, 5 * 4 + 2 = 22.
    EXPECT_EQ(Square(6, 3), "22, white man");
    EXPECT_EQ(Square(3, 6), "11, black man");
    EXPECT_EQ(Square(5, 4), "18, empty");
    EXPECT_EQ(Square(1, 1), "light square");
    // An object that is no tile gives an empty text, not the words for a light square.
    EXPECT_EQ(SquareWords(Screen().object()), "") << "no square";

    ASSERT_TRUE(TapPiece(6, 3));
    EXPECT_EQ(Square(6, 3), "22, white man, selected");
    EXPECT_EQ(Square(5, 4), "18, empty, move here");
    ASSERT_TRUE(TapSquare(5, 4));
    EXPECT_EQ(Square(5, 4), "18, white man");
    EXPECT_EQ(Square(6, 3), "22, empty");

    // The rows are written out here: T opens the second row, (2,1), and B closes the seventh,
    // (7,8).
    Place({"x.x.x.x.", "T.x.x.x.", "x.x.x.x.", ".x.x.x.x", "x.x.x.x.", ".x.x.x.x", "x.x.x.xB", ".x.x.x.x"},
          Turn::PlayerBottom);
    EXPECT_EQ(Square(2, 1), "5, black king");
    EXPECT_EQ(Square(7, 8), "28, white king");
}

// The same squares in each of the game's languages, and a change of language heard at the next reading.
TEST_F(NarrationTest, SquaresSpeakTheGamesLanguage) {
    struct Case {
        const char* language;
        const char* man;
        const char* selected;
        const char* moveHere;
        const char* blackKing;
        const char* light;
    };
    // French stands for a language without words of its own here: its squares are read in English.
    const Case cases[] = {
        {"en", "22, white man", "22, white man, selected", "18, empty, move here", "5, black king",
         "light square"},
        {"es", "22, peón blanco", "22, peón blanco, seleccionado", "18, vacía, mover aquí", "5, dama negra",
         "casilla clara"},
        {"pt", "22, pedra branca", "22, pedra branca, selecionada", "18, vazia, mover para cá",
         "5, dama preta", "casa clara"},
        {"fr", "22, white man", "22, white man, selected", "18, empty, move here", "5, black king",
         "light square"},
    };
    // The match starts in Spanish and the first case reads English, so the language cannot have
    // been fixed at the start.
    fakes.device.language = "es";
    StartMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fakes.device.language = c.language;
        EXPECT_EQ(Square(6, 3), c.man);
        EXPECT_EQ(Square(1, 1), c.light);
    }
    // Selecting comes between the loops because it changes what (6,3) says; the plain words had to
    // be read first.
    ASSERT_TRUE(TapPiece(6, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fakes.device.language = c.language;
        EXPECT_EQ(Square(6, 3), c.selected);
        EXPECT_EQ(Square(5, 4), c.moveHere);
    }
    Place({"x.x.x.x.", "T.x.x.x.", "x.x.x.x.", ".x.x.x.x", "x.x.x.x.", ".x.x.x.x", "x.x.x.xB", ".x.x.x.x"},
          Turn::PlayerBottom);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fakes.device.language = c.language;
        EXPECT_EQ(Square(2, 1), c.blackKing);
    }
}

}  // namespace
}  // namespace checkers::testing
