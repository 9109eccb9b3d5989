/*
 * Holds the painter's colour arithmetic, signed distances and pixel store. The distance functions
 * keep no state; the header's fill templates turn such a value at each pixel's middle into cover
 * and blend the colour into pixels_. Those templates call Clamp first, so their loops index only
 * pixels that exist. Finish reads pixels_ without changing it, so painting can go on afterwards.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace checkers::art {

// t is not clamped: 0 gives a, 1 gives b, and values beyond them run past either colour.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Scaled(const Rgba& c, float factor) {
    auto f = [factor](float v) { return std::clamp(v * factor, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Rgba WithAlpha(const Rgba& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

namespace {

// Plain square roots: std::hypot's care for overflow costs several times as much, and these are pixels.
float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace

float CircleDistance(float x, float y, float cx, float cy, float radius) {
    return Length(x - cx, y - cy) - radius;
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float px = x - ax;
    const float py = y - ay;
    const float dx = bx - ax;
    const float dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    // The nearest point's place along the segment, held to 0..1 so the ends come out round; a
    // segment of no length becomes a circle about (ax, ay).
    const float t = length2 > 0.0f ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return Length(px - dx * t, py - dy * t) - halfWidth;
}

float BoxDistance(float x, float y, float left, float top, float right, float bottom, float corner) {
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    // Measured from the box shrunk by corner, which is taken off again at the end. For a box 0 to
    // 10 with corner 2, the point (12, 5) gives qx 4, qy -3 and a distance of 4 - 2 = 2.
    const float qx = std::fabs(x - cx) - ((right - left) * 0.5f - corner);
    const float qy = std::fabs(y - cy) - ((bottom - top) * 0.5f - corner);
    const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

float PolygonDistance(float x, float y, const std::vector<float>& xy) {
    const std::size_t n = xy.size() / 2;
    float best2 = 1e30f;  // squared, so there is one square root per pixel and not one per edge
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = xy[2 * i];
        const float yi = xy[2 * i + 1];
        const float xj = xy[2 * j];
        const float yj = xy[2 * j + 1];
        const float dx = xj - xi;
        const float dy = yj - yi;
        const float px = x - xi;
        const float py = y - yi;
        const float length2 = dx * dx + dy * dy;
        const float t = length2 > 0.0f ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0.0f;
        const float ex = px - dx * t;
        const float ey = py - dy * t;
        best2 = std::min(best2, ex * ex + ey * ey);
        // Flips for each edge crossed by a ray going right. The uneven comparison counts a corner
        // shared by two edges once, and keeps dy from being zero in the division.
        if ((yi > y) != (yj > y) && x < dx * (y - yi) / dy + xi)
            inside = !inside;
    }
    const float best = std::sqrt(best2);
    return inside ? -best : best;
}

Canvas::Canvas(int width, int height, Visit visit)
    : width_(width),
      height_(height),
      skipTiles_(visit == Visit::SkipEmptyTiles),
      pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::Clamp(int& left, int& top, int& right, int& bottom) const {
    left = std::clamp(left, 0, width_);
    right = std::clamp(right, 0, width_);
    top = std::clamp(top, 0, height_);
    bottom = std::clamp(bottom, 0, height_);
}

std::vector<std::uint8_t> Canvas::Finish() const {
    std::vector<std::uint8_t> out(pixels_.size());
    // Rounded to the nearest byte (a half up); a plain conversion, not lround's library call per byte.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const float a = pixels_[i + 3];
        // Red at half alpha is held as 0.5 and 0.5 and comes out as 255 and 128; an unpainted
        // pixel has alpha 0 and stays all zeros.
        const float unmultiply = a > 0.0f ? 1.0f / a : 0.0f;
        out[i] = byte(pixels_[i] * unmultiply);
        out[i + 1] = byte(pixels_[i + 1] * unmultiply);
        out[i + 2] = byte(pixels_[i + 2] * unmultiply);
        out[i + 3] = byte(a);
    }
    return out;
}

}  // namespace checkers::art
