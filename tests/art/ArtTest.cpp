/*
 * Turns drawn pieces and icons into numbers and sets bounds on them: single RGBA pixels, the mean
 * colour of the middle, and the count of bytes two drawings differ in. Most tests walk four themes
 * by four piece kinds, or the list of icon names. A picture asked for twice must compare equal,
 * also when another thread is drawing at the same time. Pictures made by one test can already be
 * there for the next, so a test here must not count on finding one undrawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "art/Art.h"
#include "art/Drawings.h"

namespace checkers {
namespace {

using art::PieceKind;
// The totals of 16 further down are four themes times these four kinds, so a kind added here
// changes them too.
constexpr PieceKind kKinds[] = {PieceKind::TopMan, PieceKind::TopKing, PieceKind::BottomMan,
                                PieceKind::BottomKing};

// Pixels lie row after row, four bytes each, without padding: in a picture 100 wide, pixel (3, 2)
// starts at byte (2 * 100 + 3) * 4 = 812. Nothing checks the range, so callers keep x and y inside
// the picture.
std::array<int, 4> PixelAt(const Picture& p, int x, int y) {
    const auto px = p.pixels();
    const std::size_t i = (static_cast<std::size_t>(y) * p.width() + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// Mean colour of the opaque pixels in the middle third, where the face of a piece is.
std::array<double, 3> FaceColour(const Picture& p) {
    std::array<double, 3> sum{};
    int n = 0;
    // Integer division sets the bounds: a height of 100 gives rows 33 to 65.
    for (int y = p.height() / 3; y < 2 * p.height() / 3; ++y) {
        for (int x = p.width() / 3; x < 2 * p.width() / 3; ++x) {
            const auto c = PixelAt(p, x, y);
            // Stops before index 3, so alpha stays out of the colour.
            for (int k = 0; k < 3; ++k)
                sum[k] += c[k];
            ++n;
        }
    }
    // An empty picture leaves n at 0 and gives NaN here, which fails any EXPECT_GT made with it.
    for (double& s : sum)
        s /= n;
    return sum;
}

// How many bytes of two drawings differ (all of them when their sizes do).
std::size_t Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Two different sizes cannot both be 0, so this result is above 0 and a caller expecting 0
    // fails.
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

// Straight-line distance in RGB: (200, 100, 100) and (140, 20, 100) differ by 60 and 80, which
// gives 100.
double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(ArtTest, EveryPieceIsARoundSmoothOpaqueDiscMadeOnce) {
    for (int theme = 1; theme <= 4; ++theme) {
        for (PieceKind kind : kKinds) {
            SCOPED_TRACE(testing::Message() << "theme " << theme << " kind " << static_cast<int>(kind));
            const Picture p = art::Piece(theme, kind);
            // Asserted rather than expected, because the pixel reads below would run outside an
            // empty picture.
            ASSERT_GT(p.width(), 64);
            ASSERT_EQ(p.width(), p.height());
            EXPECT_TRUE(p == art::Piece(theme, kind)) << "the same picture each time";
            const int s = p.width();
            EXPECT_EQ(PixelAt(p, 0, 0)[3], 0) << "corners are clear";
            EXPECT_EQ(PixelAt(p, s / 2, s / 2)[3], 255) << "the middle is solid";
            // Along a line from the middle to the left edge the alpha rises through soft steps.
            int soft = 0;
            for (int x = 0; x < s / 2; ++x) {
                const int a = PixelAt(p, x, s / 2)[3];
                // A hard edge would jump from 0 straight to 255 and leave the count at 0.
                soft += a > 0 && a < 255 ? 1 : 0;
            }
            EXPECT_GE(soft, 1) << "the edge is anti-aliased";
        }
    }
}

TEST(ArtTest, ThemesSidesAndKingsLookDifferent) {
    std::set<std::string> names;
    for (int theme = 1; theme <= 4; ++theme) {
        SCOPED_TRACE(testing::Message() << "theme " << theme);
        const auto top = FaceColour(art::Piece(theme, PieceKind::TopMan));
        const auto bottom = FaceColour(art::Piece(theme, PieceKind::BottomMan));
        EXPECT_GT(Distance(top, bottom), 80.0) << "the two sides are told apart at a glance";
        // The mean covers the middle third only, so a crown has to change that area to move it by
        // more than 20.
        EXPECT_GT(Distance(FaceColour(art::Piece(theme, PieceKind::TopKing)), top), 20.0)
            << "Top's king has a crown";
        EXPECT_GT(Distance(FaceColour(art::Piece(theme, PieceKind::BottomKing)), bottom), 20.0)
            << "Bottom's king has a crown";
        // Starting at theme + 1 compares each pair of themes once, six pairs in all.
        for (int other = theme + 1; other <= 4; ++other) {
            // The two sides are added up, so themes may come close on one side if the other
            // differs enough.
            const double apart = Distance(top, FaceColour(art::Piece(other, PieceKind::TopMan))) +
                                 Distance(bottom, FaceColour(art::Piece(other, PieceKind::BottomMan)));
            EXPECT_GT(apart, 80.0) << "theme " << other << " has its own colours";
        }
        for (PieceKind kind : kKinds)
            names.insert(art::Piece(theme, kind).name());
    }
    // The set drops duplicates, so 16 means that no two pieces share a name.
    EXPECT_EQ(names.size(), 16u);
}

TEST(ArtTest, IconsHavePixelsAndUnknownNamesStayBare) {
    for (const char* name :
         {"sound-on",      "sound-off",       "coin",       "lock",  "close",         "play",
          "back",          "check",           "game-icon",  "human", "computer-easy", "computer-normal",
          "computer-hard", "computer-master", "settings",   "store", "house-board",   "house-pieces",
          "house-coins",   "house-hard",      "rounded-box"}) {
        SCOPED_TRACE(name);
        const Picture icon = art::Icon(name);
        EXPECT_EQ(icon.name(), name);
        ASSERT_GT(icon.width(), 0);
        int covered = 0;
        const auto px = icon.pixels();
        // Byte 3 is the first pixel's alpha, and steps of 4 visit the alpha bytes alone.
        for (std::size_t i = 3; i < px.size(); i += 4)
            covered += px[i] > 128 ? 1 : 0;
        // More than a twentieth must be covered: a 64 by 64 icon needs at least 205 of its 4096
        // pixels.
        EXPECT_GT(covered, icon.width() * icon.height() / 20) << "something is drawn";
        EXPECT_TRUE(icon == art::Icon(name));
    }
    EXPECT_TRUE(art::Icon("sound-on") != art::Icon("sound-off"));
    // An unknown name still gives a picture that tests true and keeps the name, so only its zero
    // width tells that nothing was drawn.
    const Picture unknown = art::Icon("no-such-icon");
    EXPECT_TRUE(unknown);
    EXPECT_EQ(unknown.width(), 0);
    EXPECT_EQ(unknown.name(), "no-such-icon");
}

TEST(ArtTest, DrawingAheadOnOtherThreadsGivesTheSamePictures) {
    std::vector<Picture> asked;
    std::thread ahead([] { art::DrawAllAhead(); });
    for (int theme = 4; theme >= 1; --theme) {
        for (PieceKind kind : kKinds)
            asked.push_back(art::Piece(theme, kind));
    }
    for (const std::string& name : art::IconNames())
        asked.push_back(art::Icon(name));
    // Joined before anything can leave the test early, since destroying a running std::thread ends
    // the program.
    ahead.join();
    // The loops below must keep the order of those above, because i pairs each picture with its
    // request by position alone.
    std::size_t i = 0;
    for (int theme = 4; theme >= 1; --theme) {
        for (PieceKind kind : kKinds)
            EXPECT_TRUE(asked[i++] == art::Piece(theme, kind)) << "each picture is made once";
    }
    for (const std::string& name : art::IconNames()) {
        EXPECT_TRUE(asked[i] == art::Icon(name)) << name;
        // The index moves on in this last use, so both checks see the same picture.
        EXPECT_GT(asked[i++].width(), 0) << name;
    }
}

// A fill passes over the tiles its shape cannot reach; that holds only while every shape is a true
// distance. A shape that is not (one that falls faster than the distance moved) would lose pixels
// here.
TEST(ArtTest, SkippingEmptyTilesLeavesEveryPictureAsVisitingEveryPixelDoes) {
    using Visit = art::Canvas::Visit;
    for (int theme = 1; theme <= 4; ++theme) {
        for (PieceKind kind : kKinds) {
            SCOPED_TRACE(testing::Message() << "theme " << theme << " kind " << static_cast<int>(kind));
            // These calls give plain bytes for the chosen way of visiting, so the two ways can be
            // compared byte by byte.
            EXPECT_EQ(Differing(art::DrawPiece(theme, kind, Visit::SkipEmptyTiles),
                                art::DrawPiece(theme, kind, Visit::EveryPixel)),
                      0u);
        }
    }
    for (const std::string& name : art::IconNames())
        EXPECT_EQ(
            Differing(art::DrawIcon(name, Visit::SkipEmptyTiles), art::DrawIcon(name, Visit::EveryPixel)), 0u)
            << name;
}

TEST(ArtTest, PicturesAreDrawnOneAtATimeAheadUntilAllAreMade) {
    int drawn = 0;
    while (art::DrawOneAhead())
        ++drawn;
    // Only an upper bound holds, because tests run earlier in the same process may have made some
    // or all of the pictures.
    EXPECT_LE(drawn, 16 + static_cast<int>(art::IconNames().size()));
    EXPECT_FALSE(art::DrawOneAhead());
    for (int theme = 1; theme <= 4; ++theme) {
        for (PieceKind kind : kKinds)
            EXPECT_TRUE(art::Piece(theme, kind).ready());
    }
    for (const std::string& name : art::IconNames())
        EXPECT_TRUE(art::Icon(name).ready()) << name;
}

}  // namespace
}  // namespace checkers
