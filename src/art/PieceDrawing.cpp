// The sixteen piece pictures: a bevelled disc with a groove, a soft shadow and a glint, the king with
// a crown. The four themes differ in both sides' colours so each reads at a glance on any board.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Drawings.h"

namespace checkers::art {
namespace {

struct SideColours {
    Rgba body;
    Rgba crown;
};

struct Theme {
    SideColours top;
    SideColours bottom;
};

// Theme 1 classic red and white, 2 black and ivory, 3 blue and gold, 4 green and silver.
const Theme kThemes[4] = {
    {{{0.95f, 0.93f, 0.88f}, {0.85f, 0.62f, 0.10f}}, {{0.78f, 0.10f, 0.10f}, {1.00f, 0.82f, 0.25f}}},
    {{{0.13f, 0.13f, 0.14f}, {0.95f, 0.78f, 0.30f}}, {{0.93f, 0.88f, 0.74f}, {0.55f, 0.38f, 0.12f}}},
    {{{0.93f, 0.72f, 0.18f}, {0.12f, 0.25f, 0.65f}}, {{0.12f, 0.32f, 0.78f}, {1.00f, 0.84f, 0.30f}}},
    {{{0.76f, 0.78f, 0.82f}, {0.10f, 0.45f, 0.24f}}, {{0.10f, 0.50f, 0.26f}, {0.92f, 0.94f, 0.97f}}},
};

}  // namespace

// A crown centred on (cx, cy), `w` wide: a band under three points, as a polygon.
std::vector<float> CrownOutline(float cx, float cy, float w) {
    const float h = w * 0.62f;
    const float left = cx - w * 0.5f;
    const float right = cx + w * 0.5f;
    const float bottom = cy + h * 0.5f;
    const float top = cy - h * 0.5f;
    const float band = bottom - h * 0.28f;
    const float valley = cy + h * 0.02f;
    return {left,           bottom, right, bottom, right,          band,   right + w * 0.04f, top + h * 0.12f,
            cx + w * 0.25f, valley, cx,    top,    cx - w * 0.25f, valley, left - w * 0.04f,  top + h * 0.12f,
            left,           band};
}

std::vector<std::uint8_t> DrawPiece(int theme, PieceKind kind, Canvas::Visit visit) {
    const Theme& colours = kThemes[std::clamp(theme, 1, 4) - 1];
    const bool top = kind == PieceKind::TopMan || kind == PieceKind::TopKing;
    const bool king = kind == PieceKind::TopKing || kind == PieceKind::BottomKing;
    const SideColours& side = top ? colours.top : colours.bottom;

    const float s = static_cast<float>(kPieceSize);
    const float c = s * 0.5f;
    const float r = s * 0.44f;
    Canvas canvas(kPieceSize, kPieceSize, visit);

    // A soft shadow below and to the right, as if lit from the top-left.
    canvas.Fill([=](float x, float y) { return CircleDistance(x, y, c + s * 0.02f, c + s * 0.04f, r); },
                Rgba{0.0f, 0.0f, 0.0f, 0.45f}, s * 0.05f);
    // The body, lighter at the top.
    const Rgba light = Scaled(side.body, 1.15f);
    const Rgba dark = Scaled(side.body, 0.72f);
    canvas.Fill(
        [=](float x, float y) { return CircleDistance(x, y, c, c, r); },
        [=](float, float y) { return Mix(light, dark, std::clamp((y - (c - r)) / (2 * r), 0.0f, 1.0f)); });
    // The rim: a darker band round the edge, then a raised face with its own gradient.
    canvas.Fill(
        [=](float x, float y) { return std::fabs(CircleDistance(x, y, c, c, r - s * 0.015f)) - s * 0.012f; },
        WithAlpha(Scaled(side.body, 0.55f), 0.8f));
    const float face = r * 0.74f;
    canvas.Fill([=](float x, float y) { return std::fabs(CircleDistance(x, y, c, c, face)) - s * 0.014f; },
                WithAlpha(Scaled(side.body, 0.6f), 0.9f));
    canvas.Fill([=](float x, float y) { return CircleDistance(x, y, c, c, face - s * 0.014f); },
                [=](float, float y) {
                    return Mix(Scaled(side.body, 0.92f), Scaled(side.body, 1.1f),
                               std::clamp((y - (c - face)) / (2 * face), 0.0f, 1.0f));
                });
    // A glint on the upper left.
    canvas.Fill(
        [=](float x, float y) { return CircleDistance(x, y, c - r * 0.38f, c - r * 0.42f, r * 0.22f); },
        Rgba{1.0f, 1.0f, 1.0f, 0.28f}, s * 0.08f);

    if (king) {
        const std::vector<float> crown = CrownOutline(c, c + s * 0.01f, face * 1.3f);
        auto shape = [crown](float x, float y) { return PolygonDistance(x, y, crown); };
        const int box0 = static_cast<int>(c - face);
        const int box1 = static_cast<int>(c + face) + 1;
        const Rgba outline = Scaled(side.crown, 0.45f);
        canvas.FillIn(
            box0, box0, box1, box1, [shape, s](float x, float y) { return shape(x, y) - s * 0.018f; },
            [outline](float, float) { return outline; });
        canvas.FillIn(box0, box0, box1, box1, shape, [=](float, float y) {
            return Mix(Scaled(side.crown, 1.2f), Scaled(side.crown, 0.85f),
                       std::clamp((y - (c - face * 0.5f)) / face, 0.0f, 1.0f));
        });
        // Jewels on the three points.
        const float w = face * 1.3f;
        const float h = w * 0.62f;
        const float peak = c + s * 0.01f - h * 0.5f;
        const float points[3][2] = {
            {c - w * 0.54f, peak + h * 0.12f}, {c, peak}, {c + w * 0.54f, peak + h * 0.12f}};
        for (const auto& p : points) {
            const float jx = p[0];
            const float jy = p[1];
            canvas.FillIn(
                box0 - 8, box0 - 8, box1 + 8, box1,
                [=](float x, float y) { return CircleDistance(x, y, jx, jy, s * 0.032f); },
                [outline](float, float) { return outline; });
            canvas.FillIn(
                box0 - 8, box0 - 8, box1 + 8, box1,
                [=](float x, float y) { return CircleDistance(x, y, jx, jy, s * 0.018f); },
                [&side](float, float) { return Scaled(side.crown, 1.25f); });
        }
    }
    return canvas.Finish();
}

}  // namespace checkers::art
