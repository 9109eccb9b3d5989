// The icons: sound on and off, the coin, the lock of a theme not yet bought, and the controls of the
// house ads (close, play), the back arrow and a toggle's check mark. White or gold on transparent, so an
// Image tints them.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Drawings.h"
#include "art/IconSet.h"

namespace checkers::art {
namespace {

constexpr float S = static_cast<float>(kIconSize);
const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A speaker: a box and a cone, facing right, on the left half of the icon.
void Speaker(Canvas& canvas) {
    const std::vector<float> cone = {S * 0.14f, S * 0.38f, S * 0.30f, S * 0.38f, S * 0.50f, S * 0.20f,
                                     S * 0.50f, S * 0.80f, S * 0.30f, S * 0.62f, S * 0.14f, S * 0.62f};
    canvas.Fill([cone](float x, float y) { return PolygonDistance(x, y, cone) - S * 0.02f; }, kWhite);
}

void SoundOn(Canvas& canvas) {
    Speaker(canvas);
    // Two sound waves: rings cut to the right of the cone.
    for (float radius : {S * 0.16f, S * 0.30f}) {
        canvas.Fill(
            [radius](float x, float y) {
                const float ring = std::fabs(CircleDistance(x, y, S * 0.50f, S * 0.5f, radius)) - S * 0.035f;
                // Only the arc within 50 degrees of the horizontal, to the right.
                const float angle = std::atan2(std::fabs(y - S * 0.5f), x - S * 0.50f);
                const float wedge = (angle - 0.87f) * radius;
                return std::max(ring, wedge);
            },
            kWhite);
    }
}

void SoundOff(Canvas& canvas) {
    Speaker(canvas);
    const float cx = S * 0.74f;
    const float cy = S * 0.5f;
    const float d = S * 0.13f;
    canvas.Fill(
        [=](float x, float y) {
            return std::min(SegmentDistance(x, y, cx - d, cy - d, cx + d, cy + d, S * 0.04f),
                            SegmentDistance(x, y, cx - d, cy + d, cx + d, cy - d, S * 0.04f));
        },
        kWhite);
}

void Coin(Canvas& canvas) {
    const float c = S * 0.5f;
    const Rgba gold{1.0f, 0.80f, 0.18f, 1.0f};
    canvas.Fill([=](float x, float y) { return CircleDistance(x, y, c, c, S * 0.46f); }, Scaled(gold, 0.62f));
    canvas.Fill([=](float x, float y) { return CircleDistance(x, y, c, c, S * 0.42f); },
                [=](float, float y) { return Mix(Scaled(gold, 1.15f), Scaled(gold, 0.85f), y / S); });
    canvas.Fill(
        [=](float x, float y) { return std::fabs(CircleDistance(x, y, c, c, S * 0.33f)) - S * 0.018f; },
        Scaled(gold, 0.7f));
    // A five-pointed star in the middle.
    std::vector<float> star;
    for (int i = 0; i < 10; ++i) {
        const float radius = (i % 2 == 0) ? S * 0.22f : S * 0.09f;
        const float angle = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        star.push_back(c + radius * std::cos(angle));
        star.push_back(c + S * 0.01f + radius * std::sin(angle));
    }
    canvas.Fill([star](float x, float y) { return PolygonDistance(x, y, star); }, Scaled(gold, 0.6f));
}

void Lock(Canvas& canvas) {
    const Rgba body{0.98f, 0.85f, 0.30f, 1.0f};
    const Rgba edge = Scaled(body, 0.45f);
    // The shackle, then the body over its feet.
    canvas.Fill(
        [](float x, float y) {
            const float arc = std::fabs(CircleDistance(x, y, S * 0.5f, S * 0.40f, S * 0.19f)) - S * 0.05f;
            return y > S * 0.40f ? std::max(arc, std::fabs(x - S * 0.5f) - S * 0.24f) : arc;
        },
        edge);
    canvas.Fill(
        [](float x, float y) {
            const float arc = std::fabs(CircleDistance(x, y, S * 0.5f, S * 0.40f, S * 0.19f)) - S * 0.03f;
            return arc;
        },
        Rgba{0.85f, 0.86f, 0.90f, 1.0f});
    canvas.Fill(
        [](float x, float y) {
            return BoxDistance(x, y, S * 0.20f, S * 0.46f, S * 0.80f, S * 0.90f, S * 0.07f);
        },
        edge);
    canvas.Fill(
        [](float x, float y) {
            return BoxDistance(x, y, S * 0.23f, S * 0.49f, S * 0.77f, S * 0.87f, S * 0.05f);
        },
        [=](float, float y) {
            return Mix(Scaled(body, 1.1f), Scaled(body, 0.8f), (y - S * 0.5f) / (S * 0.4f));
        });
    canvas.Fill(
        [](float x, float y) {
            return std::min(CircleDistance(x, y, S * 0.5f, S * 0.63f, S * 0.06f),
                            SegmentDistance(x, y, S * 0.5f, S * 0.63f, S * 0.5f, S * 0.76f, S * 0.03f));
        },
        edge);
}

void Close(Canvas& canvas) {
    const float c = S * 0.5f;
    canvas.Fill([=](float x, float y) { return CircleDistance(x, y, c, c, S * 0.46f); },
                Rgba{0.0f, 0.0f, 0.0f, 0.55f});
    canvas.Fill(
        [=](float x, float y) { return std::fabs(CircleDistance(x, y, c, c, S * 0.42f)) - S * 0.025f; },
        kWhite);
    const float d = S * 0.17f;
    canvas.Fill(
        [=](float x, float y) {
            return std::min(SegmentDistance(x, y, c - d, c - d, c + d, c + d, S * 0.045f),
                            SegmentDistance(x, y, c - d, c + d, c + d, c - d, S * 0.045f));
        },
        kWhite);
}

void Play(Canvas& canvas) {
    const float c = S * 0.5f;
    canvas.Fill([=](float x, float y) { return CircleDistance(x, y, c, c, S * 0.46f); },
                Rgba{0.0f, 0.0f, 0.0f, 0.45f});
    const std::vector<float> triangle = {S * 0.40f, S * 0.30f, S * 0.72f, S * 0.5f, S * 0.40f, S * 0.70f};
    canvas.Fill([triangle](float x, float y) { return PolygonDistance(x, y, triangle) - S * 0.02f; }, kWhite);
}

// A chevron pointing up (the move list's earlier moves) or down (its later ones).
void Chevron(Canvas& canvas, bool up) {
    const float tip = up ? S * 0.32f : S * 0.68f;
    const float ends = up ? S * 0.66f : S * 0.34f;
    canvas.Fill(
        [=](float x, float y) {
            return std::min(SegmentDistance(x, y, S * 0.24f, ends, S * 0.5f, tip, S * 0.07f),
                            SegmentDistance(x, y, S * 0.5f, tip, S * 0.76f, ends, S * 0.07f));
        },
        kWhite);
}
void Up(Canvas& canvas) {
    Chevron(canvas, true);
}
void Down(Canvas& canvas) {
    Chevron(canvas, false);
}

void Back(Canvas& canvas) {
    canvas.Fill(
        [](float x, float y) {
            const float shaft = SegmentDistance(x, y, S * 0.24f, S * 0.5f, S * 0.78f, S * 0.5f, S * 0.05f);
            const float upper = SegmentDistance(x, y, S * 0.24f, S * 0.5f, S * 0.46f, S * 0.28f, S * 0.05f);
            const float lower = SegmentDistance(x, y, S * 0.24f, S * 0.5f, S * 0.46f, S * 0.72f, S * 0.05f);
            return std::min({shaft, upper, lower});
        },
        kWhite);
}

// Take a move back: an arrow bending back to the left, over a half ring.
void Undo(Canvas& canvas) {
    canvas.Fill(
        [](float x, float y) {
            // The upper half of a ring, open below, whose left end carries the head.
            const float ring = std::fabs(CircleDistance(x, y, S * 0.55f, S * 0.58f, S * 0.24f)) - S * 0.05f;
            const float arc = std::max(ring, y - S * 0.58f);
            const float tail = SegmentDistance(x, y, S * 0.79f, S * 0.58f, S * 0.72f, S * 0.74f, S * 0.05f);
            const float upper = SegmentDistance(x, y, S * 0.31f, S * 0.62f, S * 0.14f, S * 0.46f, S * 0.05f);
            const float lower = SegmentDistance(x, y, S * 0.31f, S * 0.62f, S * 0.46f, S * 0.45f, S * 0.05f);
            return std::min({arc, tail, upper, lower});
        },
        kWhite);
}

// A white flag on its pole, for giving the match up.
void Flag(Canvas& canvas) {
    canvas.Fill(
        [](float x, float y) {
            const float pole = SegmentDistance(x, y, S * 0.28f, S * 0.14f, S * 0.28f, S * 0.88f, S * 0.045f);
            const std::vector<float> cloth = {S * 0.30f, S * 0.16f, S * 0.80f,
                                              S * 0.30f, S * 0.30f, S * 0.52f};
            return std::min(pole, PolygonDistance(x, y, cloth));
        },
        kWhite);
}

// A light bulb, for a hint: a round glass over a narrower base.
void Hint(Canvas& canvas) {
    canvas.Fill(
        [](float x, float y) {
            const float glass = CircleDistance(x, y, S * 0.5f, S * 0.4f, S * 0.24f);
            const float neck = BoxDistance(x, y, S * 0.38f, S * 0.56f, S * 0.62f, S * 0.72f, S * 0.03f);
            const float base = BoxDistance(x, y, S * 0.41f, S * 0.76f, S * 0.59f, S * 0.86f, S * 0.04f);
            return std::min({glass, neck, base});
        },
        kWhite);
}

// A white box with round corners, a quarter of its side in radius, for the front end to stretch
// by its middle (a nine-slice) under buttons and panels' boxes.
void RoundedBox(Canvas& canvas) {
    canvas.Fill([](float x, float y) { return BoxDistance(x, y, 0.0f, 0.0f, S, S, S * 0.25f); }, kWhite);
}

// A check mark for a toggle that is on.
void Check(Canvas& canvas) {
    canvas.Fill(
        [](float x, float y) {
            return std::min(SegmentDistance(x, y, S * 0.20f, S * 0.52f, S * 0.42f, S * 0.74f, S * 0.075f),
                            SegmentDistance(x, y, S * 0.42f, S * 0.74f, S * 0.82f, S * 0.26f, S * 0.075f));
        },
        kWhite);
}

// The game's own icon: a red and a white piece on a corner of a brown and cream board.
void GameIcon(Canvas& canvas) {
    const Rgba darkSquare{0.7f, 0.4f, 0.21f, 1.0f};
    const Rgba lightSquare{0.98f, 0.9f, 0.7f, 1.0f};
    canvas.Fill(
        [](float x, float y) {
            return BoxDistance(x, y, S * 0.04f, S * 0.04f, S * 0.96f, S * 0.96f, S * 0.14f);
        },
        [=](float x, float y) {
            const int col = static_cast<int>((x - S * 0.04f) / (S * 0.46f));
            const int row = static_cast<int>((y - S * 0.04f) / (S * 0.46f));
            return (col + row) % 2 == 1 ? darkSquare : lightSquare;
        });
    const Rgba red{0.78f, 0.10f, 0.10f, 1.0f};
    const Rgba white{0.95f, 0.93f, 0.88f, 1.0f};
    struct Placed {
        float x, y;
        Rgba colour;
    };
    for (const Placed& p : {Placed{S * 0.27f, S * 0.73f, red}, Placed{S * 0.73f, S * 0.27f, white}}) {
        const float cx = p.x;
        const float cy = p.y;
        canvas.Fill([=](float x, float y) { return CircleDistance(x, y, cx + 2.0f, cy + 3.0f, S * 0.19f); },
                    Rgba{0.0f, 0.0f, 0.0f, 0.4f}, 5.0f);
        canvas.Fill([=](float x, float y) { return CircleDistance(x, y, cx, cy, S * 0.19f); }, p.colour);
        canvas.Fill(
            [=](float x, float y) { return std::fabs(CircleDistance(x, y, cx, cy, S * 0.13f)) - 1.5f; },
            Scaled(p.colour, 0.6f));
    }
}

const IconSet& Icons() {
    static const IconSet icons = [] {
        IconSet set = {
            {"sound-on", SoundOn},
            {"sound-off", SoundOff},
            {"coin", Coin},
            {"lock", Lock},
            {"close", Close},
            {"check", Check},
            {"rounded-box", RoundedBox},
            {"play", Play},
            {"back", Back},
            {"undo", Undo},
            {"flag", Flag},
            {"hint", Hint},
            {"up", Up},
            {"down", Down},
            {"game-icon", GameIcon},
        };
        AddMenuIcons(set);
        return set;
    }();
    return icons;
}

}  // namespace

std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    for (const auto& [name, drawing] : Icons())
        names.push_back(name);
    return names;
}

bool HasIconDrawing(std::string_view name) {
    return Icons().find(name) != Icons().end();
}

std::vector<std::uint8_t> DrawIcon(std::string_view name, Canvas::Visit visit) {
    const auto it = Icons().find(name);
    if (it == Icons().end())
        return {};
    Canvas canvas(kIconSize, kIconSize, visit);
    it->second(canvas);
    return canvas.Finish();
}

}  // namespace checkers::art
