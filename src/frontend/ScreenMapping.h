#pragma once

// The one place where window pixels meet layout units. The layout is a portrait or landscape screen at
// least kShortSide units on its short side and at least kLongSide on its long one: a phone's shape
// keeps the short side at kShortSide and grows the long one, a squarer shape (a tablet, a full-screen
// monitor) keeps the long side at kLongSide and grows the short one. So a scene laid out for
// kShortSide x kLongSide fits every window, with room to spare in one direction only. High-DPI
// windows have more pixels per window point, which only changes pixelsPerUnit.

#include "engine/Geometry.h"

namespace checkers {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelRect&) const = default;
};

class ScreenMapping {
  public:
    static constexpr float kShortSide = 1080.0f;
    static constexpr float kLongSide = 1920.0f;

    ScreenMapping() = default;
    // `points` is the window's size as the window system gives positions (mouse events), `pixels` the
    // size of what is drawn (larger on a high-DPI screen). A zero size is taken as 1.
    ScreenMapping(int pointsWide, int pointsHigh, int pixelsWide, int pixelsHigh);

    Vec2 layoutSize() const { return layout_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // A window position (mouse) in layout units.
    Vec2 PointToLayout(float x, float y) const;
    // A touch position given as fractions of the window.
    Vec2 FractionToLayout(float fx, float fy) const;
    // Back to window points, for tools that click on the window from outside.
    Vec2 LayoutToPoint(Vec2 at) const;
    // The pixels a layout rectangle covers. Edges are rounded one by one, so rectangles that share an
    // edge in layout units share it in pixels too: a board's squares leave no seams and never overlap.
    PixelRect ToPixels(const Rect& rect) const;

  private:
    Vec2 layout_{kShortSide, kLongSide};
    float pixelsPerUnit_ = 1.0f;
    float pixelsPerPoint_ = 1.0f;
};

}  // namespace checkers
