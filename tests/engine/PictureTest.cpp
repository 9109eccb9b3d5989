// Pictures drawn on first use.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/Picture.h"

namespace checkers {
namespace {

TEST(PictureTest, APictureDrawnLaterIsDrawnOnceWhenItsPixelsAreFirstRead) {
    auto drawings = std::make_shared<std::atomic<int>>(0);
    const Picture p = Picture::Later("dot", 2, 1, [drawings] {
        ++*drawings;
        return std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
    // Its size, name and identity are there before: a layout or a digest draws nothing.
    EXPECT_EQ(p.width(), 2);
    EXPECT_EQ(p.height(), 1);
    EXPECT_EQ(p.name(), "dot");
    const Picture copy = p;
    EXPECT_EQ(copy.identity(), p.identity());
    EXPECT_FALSE(p.ready());
    EXPECT_EQ(*drawings, 0);

    // Several threads asking at once: one drawing, every one of them sees its pixels.
    std::vector<std::thread> readers;
    std::atomic<int> seen{0};
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] { seen += copy.pixels().size() == 8 && copy.pixels()[7] == 8 ? 1 : 0; });
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(*drawings, 1);
    EXPECT_TRUE(p.ready());
    EXPECT_EQ(p.pixels().data(), copy.pixels().data());
    EXPECT_EQ(*drawings, 1);
}

TEST(PictureTest, ADrawingOfTheWrongSizeLeavesThePictureWithNoPixels) {
    const Picture p = Picture::Later("short", 4, 4, [] { return std::vector<std::uint8_t>(10, 255); });
    EXPECT_TRUE(p.pixels().empty());
    EXPECT_TRUE(p.ready());
    // No drawing, or no size: a bare name, as Make gives.
    for (const Picture& bare : {Picture::Later("none", 4, 4, nullptr),
                                Picture::Later("flat", 0, 4, [] { return std::vector<std::uint8_t>{}; })}) {
        EXPECT_EQ(bare.width(), 0);
        EXPECT_TRUE(bare.ready());
        EXPECT_TRUE(bare.pixels().empty());
    }
    EXPECT_TRUE(Picture().ready());
    EXPECT_EQ(Picture().identity(), nullptr);
}

}  // namespace
}  // namespace checkers
