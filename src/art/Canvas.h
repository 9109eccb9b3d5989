#pragma once

// A small painter for the game's pictures: shapes are given as signed distance functions (negative
// inside, in pixels), so every edge gets an exact one-pixel anti-aliased ramp without supersampling.
// Painting is "over" compositing in premultiplied floats; Finish hands out straight-alpha RGBA bytes.

#include <cstdint>
#include <functional>
#include <vector>

namespace checkers::art {

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba Scaled(const Rgba& c, float factor);  // brighter above 1, darker below (alpha kept)
Rgba WithAlpha(const Rgba& c, float alpha);

using Distance = std::function<float(float x, float y)>;
using Shade = std::function<Rgba(float x, float y)>;

// Signed distances, in pixels.
float CircleDistance(float x, float y, float cx, float cy, float radius);
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by, float halfWidth);
float BoxDistance(float x, float y, float left, float top, float right, float bottom, float corner);
// A closed polygon of `xy` pairs (any winding, convex or not), by the even-odd rule.
float PolygonDistance(float x, float y, const std::vector<float>& xy);

class Canvas {
  public:
    // How a fill finds its pixels. The shapes are true distances (they change by no more than the
    // distance moved), so a fill looks at the middle of each small tile first and passes over a tile
    // the shape cannot reach. Every pixel is for checking that this leaves each picture as it was.
    enum class Visit { SkipEmptyTiles, EveryPixel };

    Canvas(int width, int height, Visit visit = Visit::SkipEmptyTiles);

    int width() const { return width_; }
    int height() const { return height_; }

    // Covers the pixels inside `shape`; `softness` widens the edge ramp (a blurred shadow) beyond one
    // pixel. Only the box [left, right) x [top, bottom) is visited.
    void Fill(const Distance& shape, const Shade& shade, float softness = 1.0f);
    void Fill(const Distance& shape, const Rgba& colour, float softness = 1.0f);
    void FillIn(int left, int top, int right, int bottom, const Distance& shape, const Shade& shade,
                float softness = 1.0f);
    // For a shape that is not a true distance (a wheel whose radius steps with the angle): `bound` is
    // a true distance to a region that holds the whole shape, and no smaller than the shape's own
    // value outside it; the tiles are passed over by the bound.
    void FillBounded(const Distance& bound, const Distance& shape, const Rgba& colour, float softness = 1.0f);

    // Straight (not premultiplied) RGBA bytes, row by row from the top.
    std::vector<std::uint8_t> Finish() const;

  private:
    static constexpr int kTile = 8;

    void Paint(int left, int top, int right, int bottom, const Distance& bound, const Distance& shape,
               const Shade& shade, float softness);

    int width_;
    int height_;
    bool skipTiles_;
    std::vector<float> pixels_;  // premultiplied r, g, b, a
};

}  // namespace checkers::art
