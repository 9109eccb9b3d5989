#pragma once

// A small painter for the game's pictures: shapes are given as signed distance functions (negative
// inside, in pixels), so every edge gets an exact one-pixel anti-aliased ramp without supersampling.
// Painting is "over" compositing in premultiplied floats; Finish hands out straight-alpha RGBA bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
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

    // Covers the pixels inside `shape` (a callable of (x, y) giving the signed distance) in `colour`
    // (an Rgba, or a callable of (x, y) giving one); `softness` widens the edge ramp (a blurred shadow)
    // beyond one pixel. FillIn visits only the box [left, right) x [top, bottom). They are templates so
    // the shape and the colour are inlined into the loop over the pixels.
    template <class Shape, class Colour>
    void Fill(const Shape& shape, const Colour& colour, float softness = 1.0f) {
        Paint(0, 0, width_, height_, shape, shape, colour, softness);
    }
    template <class Shape, class Colour>
    void FillIn(int left, int top, int right, int bottom, const Shape& shape, const Colour& colour,
                float softness = 1.0f) {
        Paint(left, top, right, bottom, shape, shape, colour, softness);
    }
    // For a shape that is not a true distance (a wheel whose radius steps with the angle): `bound` is
    // a true distance to a region that holds the whole shape, and no smaller than the shape's own
    // value outside it; the tiles are passed over by the bound.
    template <class Bound, class Shape, class Colour>
    void FillBounded(const Bound& bound, const Shape& shape, const Colour& colour, float softness = 1.0f) {
        Paint(0, 0, width_, height_, bound, shape, colour, softness);
    }

    // Straight (not premultiplied) RGBA bytes, row by row from the top.
    std::vector<std::uint8_t> Finish() const;

  private:
    static constexpr int kTile = 8;

    template <class Bound, class Shape, class Colour>
    void Paint(int left, int top, int right, int bottom, const Bound& bound, const Shape& shape,
               const Colour& colour, float softness);
    // The box of a fill, clamped to the canvas.
    void Clamp(int& left, int& top, int& right, int& bottom) const;
    // Puts `c` over the pixel at (px, py) with `cover` (0 to 1) of it covered.
    void Blend(int px, int py, const Rgba& c, float cover) {
        const float a = std::clamp(c.a, 0.0f, 1.0f) * cover;
        float* p = &pixels_[(static_cast<std::size_t>(py) * width_ + px) * 4];
        p[0] = c.r * a + p[0] * (1.0f - a);
        p[1] = c.g * a + p[1] * (1.0f - a);
        p[2] = c.b * a + p[2] * (1.0f - a);
        p[3] = a + p[3] * (1.0f - a);
    }

    int width_;
    int height_;
    bool skipTiles_;
    std::vector<float> pixels_;  // premultiplied r, g, b, a
};

template <class Bound, class Shape, class Colour>
void Canvas::Paint(int left, int top, int right, int bottom, const Bound& bound, const Shape& shape,
                   const Colour& colour, float softness) {
    Clamp(left, top, right, bottom);
    const float ramp = std::max(softness, 1.0f);
    for (int tileY = top; tileY < bottom; tileY += kTile) {
        const int tileBottom = std::min(tileY + kTile, bottom);
        for (int tileX = left; tileX < right; tileX += kTile) {
            const int tileRight = std::min(tileX + kTile, right);
            if (skipTiles_) {
                // A distance changes by at most the distance moved, so a shape whose bound is further
                // from a tile's middle than the tile's half diagonal and half a ramp covers none of it.
                const float halfW = static_cast<float>(tileRight - tileX) * 0.5f;
                const float halfH = static_cast<float>(tileBottom - tileY) * 0.5f;
                const float d = bound(static_cast<float>(tileX) + halfW, static_cast<float>(tileY) + halfH);
                if (d - std::sqrt(halfW * halfW + halfH * halfH) >= 0.5f * ramp)
                    continue;
            }
            for (int py = tileY; py < tileBottom; ++py) {
                for (int px = tileX; px < tileRight; ++px) {
                    const float x = static_cast<float>(px) + 0.5f;
                    const float y = static_cast<float>(py) + 0.5f;
                    // Full cover half a ramp inside the edge, none half a ramp outside it.
                    const float cover = std::clamp(0.5f - shape(x, y) / ramp, 0.0f, 1.0f);
                    if (cover <= 0.0f)
                        continue;
                    if constexpr (std::is_same_v<Colour, Rgba>)
                        Blend(px, py, colour, cover);
                    else
                        Blend(px, py, colour(x, y), cover);
                }
            }
        }
    }
}

}  // namespace checkers::art
