#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "art/Art.h"
#include "desktop/PictureShrink.h"

namespace checkers {
namespace {

using art::PieceKind;

TEST(PictureShrinkTest, AveragesAreasAndKeepsColourAtClearEdges) {
    // 4 x 2: left half opaque red, right half fully clear black.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool red = x < 2;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(red ? 255 : 0), 0, 0,
                                     static_cast<std::uint8_t>(red ? 255 : 0)});
        }
    }
    const auto one = ShrinkRgba(rgba, 4, 2, 1, 1);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0], 255) << "the clear half does not darken the red";
    EXPECT_NEAR(one[3], 128, 1) << "half covered";
    const auto two = ShrinkRgba(rgba, 4, 2, 2, 1);
    EXPECT_EQ((std::vector<int>(two.begin(), two.end())), (std::vector<int>{255, 0, 0, 255, 0, 0, 0, 0}));
    // A piece shrunk to a phone's square keeps its round outline: clear corners, solid middle.
    const Picture piece = art::Piece(1, PieceKind::BottomMan);
    const auto small = ShrinkRgba(piece.pixels(), piece.width(), piece.height(), 50, 50);
    EXPECT_EQ(small[3], 0);
    EXPECT_EQ(small[(25 * 50 + 25) * 4 + 3], 255);
}

}  // namespace
}  // namespace checkers
