#pragma once

// Positions and rectangles in layout units. The screen's origin is its top-left corner and y grows
// downwards, so a grid filled "from the top-left" fills in reading order.

namespace checkers {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Vec2&) const = default;
};

struct Rect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // top edge
    float width = 0.0f;
    float height = 0.0f;

    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open, so a point on the line between two neighbouring cells belongs to exactly one of them.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// Where an object's rectangle sits in its parent's: the anchors are fractions of the parent's rectangle
// (0,0 its top-left, 1,1 its bottom-right) and the offsets are added to the corners they pull on, in
// layout units. Stretching anchors make one layout fit a tall phone and a wide tablet alike.
struct RectLayout {
    Vec2 anchorMin{0.0f, 0.0f};
    Vec2 anchorMax{1.0f, 1.0f};
    Vec2 offsetMin{0.0f, 0.0f};
    Vec2 offsetMax{0.0f, 0.0f};

    // Fills the parent's rectangle.
    static RectLayout Stretch() { return {}; }
    // A box of a fixed size centred on one point of the parent (anchor as a fraction of the parent).
    static RectLayout Fixed(Vec2 anchor, Vec2 size) {
        return {anchor, anchor, {-size.x * 0.5f, -size.y * 0.5f}, {size.x * 0.5f, size.y * 0.5f}};
    }

    Rect Resolve(const Rect& parent) const {
        const float left = parent.x + parent.width * anchorMin.x + offsetMin.x;
        const float top = parent.y + parent.height * anchorMin.y + offsetMin.y;
        const float right = parent.x + parent.width * anchorMax.x + offsetMax.x;
        const float bottom = parent.y + parent.height * anchorMax.y + offsetMax.y;
        return {left, top, right - left, bottom - top};
    }
};

}  // namespace checkers
