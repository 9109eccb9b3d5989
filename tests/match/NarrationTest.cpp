// The board in words for a screen reader: the squares as they stand.

#include <string>

#include "MatchFixture.h"
#include "match/MatchNarration.h"

namespace checkers::testing {
namespace {

class NarrationTest : public MatchTest {
  protected:
    std::string Square(int i, int j) { return SquareWords(TileAt(i, j).object()); }
};

TEST_F(NarrationTest, SquaresSayWhatStandsOnThemInTheMoveListsSquareNames) {
    StartMatch();
    EXPECT_EQ(Square(6, 3), "22, white man");
    EXPECT_EQ(Square(3, 6), "11, black man");
    EXPECT_EQ(Square(5, 4), "18, empty");
    EXPECT_EQ(Square(1, 1), "light square");
    EXPECT_EQ(SquareWords(Screen().object()), "") << "no square";

    ASSERT_TRUE(TapPiece(6, 3));
    EXPECT_EQ(Square(6, 3), "22, white man, selected");
    EXPECT_EQ(Square(5, 4), "18, empty, move here");
    ASSERT_TRUE(TapSquare(5, 4));
    EXPECT_EQ(Square(5, 4), "18, white man");
    EXPECT_EQ(Square(6, 3), "22, empty");

    Place({"x.x.x.x.", "T.x.x.x.", "x.x.x.x.", ".x.x.x.x", "x.x.x.x.", ".x.x.x.x", "x.x.x.xB", ".x.x.x.x"},
          Turn::PlayerBottom);
    EXPECT_EQ(Square(2, 1), "5, black king");
    EXPECT_EQ(Square(7, 8), "28, white king");
}

}  // namespace
}  // namespace checkers::testing
