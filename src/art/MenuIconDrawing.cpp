// The menu's icons (players, settings, shop) and the pictures of the house ads' cards.

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Canvas.h"
#include "art/Drawings.h"
#include "art/IconSet.h"

namespace checkers::art {
namespace {

// Nearly all coordinates are fractions of S, so the drawings follow kIconSize. Disc's shadow
// offset and ring thickness are plain numbers and do not scale with it.
constexpr float S = static_cast<float>(kIconSize);
const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Rgba kGold{1.0f, 0.80f, 0.22f, 1.0f};

// The shapes are signed distances, below zero inside and above zero outside. That is why std::max
// of two keeps only their overlap, and subtracting a number grows a shape by that much.
void Human(Canvas& canvas) {
    canvas.Fill([](float x, float y) { return CircleDistance(x, y, S * 0.5f, S * 0.33f, S * 0.16f); },
                kWhite);
    // Shoulders: the top of a rounded box, cut flat at the bottom.
    canvas.Fill(
        [](float x, float y) {
            return std::max(BoxDistance(x, y, S * 0.22f, S * 0.55f, S * 0.78f, S * 1.05f, S * 0.2f),
                            y - S * 0.86f);
        },
        kWhite);
}

// A robot's head with bars under it for the computer's level: one, two or three of three lit, or
// four for Master. Each is drawn smaller, at the top, leaving the bottom of the icon to its level's name.
void Computer(Canvas& canvas, int level) {
    const bool master = level > 0;
    const float scale = master ? 0.74f : 1.0f;
    // Maps a shape's distance function onto the icon: as drawn, or shrunk towards the top middle.
    const auto place = [master, scale](auto shape) {
        return [=](float x, float y) {
            if (!master)
                return shape(x, y);
            return shape(S * 0.5f + (x - S * 0.5f) / scale, (y - S * 0.01f) / scale) * scale;
        };
    };
    canvas.Fill(place([](float x, float y) {
                    return SegmentDistance(x, y, S * 0.5f, S * 0.12f, S * 0.5f, S * 0.24f, S * 0.025f);
                }),
                kWhite);
    canvas.Fill(place([](float x, float y) { return CircleDistance(x, y, S * 0.5f, S * 0.11f, S * 0.045f); }),
                kWhite);
    canvas.Fill(place([](float x, float y) {
                    return BoxDistance(x, y, S * 0.22f, S * 0.24f, S * 0.78f, S * 0.62f, S * 0.1f);
                }),
                kWhite);
    const Rgba eye{0.15f, 0.2f, 0.3f, 1.0f};
    for (float ex : {S * 0.38f, S * 0.62f})
        canvas.Fill(place([ex](float x, float y) { return CircleDistance(x, y, ex, S * 0.42f, S * 0.065f); }),
                    eye);
    const int bars = std::max(level, 3);
    // Four bars fit under the head as three do, a little narrower and closer.
    const float pitch = bars == 3 ? 0.2f : 0.16f;
    const float half = bars == 3 ? 0.07f : 0.055f;
    const float first = 0.5f - pitch * static_cast<float>(bars - 1) / 2.0f;
    for (int i = 0; i < bars; ++i) {
        const float bx = S * (first + pitch * static_cast<float>(i));
        const Rgba colour = i < level ? kGold : Rgba{1.0f, 1.0f, 1.0f, 0.3f};
        canvas.Fill(place([bx, half](float x, float y) {
                        return BoxDistance(x, y, bx - S * half, S * 0.72f, bx + S * half, S * 0.86f,
                                           S * 0.03f);
                    }),
                    colour);
    }
}

void Easy(Canvas& canvas) {
    Computer(canvas, 1);
}
void Normal(Canvas& canvas) {
    Computer(canvas, 2);
}
void Hard(Canvas& canvas) {
    Computer(canvas, 3);
}
void Master(Canvas& canvas) {
    Computer(canvas, 4);
}

void Settings(Canvas& canvas) {
    const float c = S * 0.5f;
    // The distance to the wheel's edge steps with the angle, faster than a point moves, so the tiles
    // are passed over by the circle through the teeth's tips, which holds the wheel.
    canvas.FillBounded([c](float x, float y) { return CircleDistance(x, y, c, c, S * 0.39f); },
                       [c](float x, float y) {
                           const float angle = std::atan2(y - c, x - c);
                           // Eight teeth: the radius steps out in a smoothed square wave around the wheel.
                           const float wave = std::clamp(std::cos(angle * 8.0f) * 3.0f, -1.0f, 1.0f);
                           const float radius = S * (0.33f + 0.06f * wave);
                           const float outer = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) - radius;
                           const float hole = S * 0.13f - std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
                           return std::max(outer, hole);
                       },
                       kWhite);
}

void Store(Canvas& canvas) {
    canvas.Fill(
        [](float x, float y) {
            const float handle = std::fabs(CircleDistance(x, y, S * 0.5f, S * 0.36f, S * 0.15f)) - S * 0.035f;
            // Cut off where the bag begins (the bag covers the cut).
            return std::max(handle, y - S * 0.36f);
        },
        kWhite);
    const std::vector<float> bag = {S * 0.2f,  S * 0.36f, S * 0.8f,  S * 0.36f,
                                    S * 0.86f, S * 0.88f, S * 0.14f, S * 0.88f};
    canvas.Fill([bag](float x, float y) { return PolygonDistance(x, y, bag) - S * 0.02f; }, kWhite);
}

void HouseBoard(Canvas& canvas) {
    const Rgba dark{0.21f, 0.36f, 0.07f, 1.0f};
    const Rgba light{0.9f, 0.9f, 0.9f, 1.0f};
    canvas.Fill(
        [](float x, float y) { return BoxDistance(x, y, S * 0.1f, S * 0.1f, S * 0.9f, S * 0.9f, S * 0.06f); },
        [=](float x, float y) {
            // Four squares of 0.2S fill the board each way. A point at x = 0.35S, y = 0.15S is in
            // column 1, row 0, an odd sum and so dark; the top-left square is light. The cast
            // rounds towards zero, so a point just off the top or left edge still counts as row or
            // column 0.
            const int col = static_cast<int>((x - S * 0.1f) / (S * 0.2f));
            const int row = static_cast<int>((y - S * 0.1f) / (S * 0.2f));
            return (col + row) % 2 == 1 ? dark : light;
        });
}

// Paints the shadow, the body and then a darker ring at 0.7 of the radius. The order matters, and
// because each disc brings its own shadow, that shadow also falls on discs painted before it.
void Disc(Canvas& canvas, float cx, float cy, float r, const Rgba& colour) {
    canvas.Fill([=](float x, float y) { return CircleDistance(x, y, cx + 2.0f, cy + 3.0f, r); },
                Rgba{0, 0, 0, 0.4f}, 5.0f);
    canvas.Fill([=](float x, float y) { return CircleDistance(x, y, cx, cy, r); }, colour);
    canvas.Fill([=](float x, float y) { return std::fabs(CircleDistance(x, y, cx, cy, r * 0.7f)) - 1.5f; },
                Scaled(colour, 0.6f));
}

// The discs overlap, their centres being less than 0.4S apart, so the order of the calls decides
// which lies on top.
void HousePieces(Canvas& canvas) {
    Disc(canvas, S * 0.32f, S * 0.36f, S * 0.2f, {0.12f, 0.32f, 0.78f, 1.0f});
    Disc(canvas, S * 0.68f, S * 0.40f, S * 0.2f, {0.93f, 0.72f, 0.18f, 1.0f});
    Disc(canvas, S * 0.5f, S * 0.66f, S * 0.2f, {0.10f, 0.50f, 0.26f, 1.0f});
}

void HouseCoins(Canvas& canvas) {
    for (int i = 0; i < 3; ++i) {
        // Stacks from the bottom up, with centres at 0.72S, 0.56S and 0.40S, so each coin covers
        // most of the one below it.
        const float cy = S * (0.72f - 0.16f * static_cast<float>(i));
        Disc(canvas, S * 0.5f, cy, S * 0.26f, kGold);
    }
}

void HouseHard(Canvas& canvas) {
    // The outline is painted first, grown by 0.02S in a darker gold; the crown at its true size
    // then covers all but a thin rim.
    const std::vector<float> crown = CrownOutline(S * 0.5f, S * 0.52f, S * 0.72f);
    canvas.Fill([crown](float x, float y) { return PolygonDistance(x, y, crown) - S * 0.02f; },
                Scaled(kGold, 0.5f));
    canvas.Fill([crown](float x, float y) { return PolygonDistance(x, y, crown); }, kGold);
}

}  // namespace

// The drawings are local to this file, so these names are the way to reach them. A name already in
// the set keeps its earlier drawing, as emplace does not overwrite.
void AddMenuIcons(IconSet& icons) {
    icons.emplace("human", Human);
    icons.emplace("computer-easy", Easy);
    icons.emplace("computer-normal", Normal);
    icons.emplace("computer-hard", Hard);
    icons.emplace("computer-master", Master);
    icons.emplace("settings", Settings);
    icons.emplace("store", Store);
    icons.emplace("house-board", HouseBoard);
    icons.emplace("house-pieces", HousePieces);
    icons.emplace("house-coins", HouseCoins);
    icons.emplace("house-hard", HouseHard);
}

}  // namespace checkers::art
