/*
 * Converts between window points, pixels and layout units with two factors fixed at construction,
 * pixels per unit and pixels per point; each conversion between points and units is a ratio of the
 * two.
 */
#include "frontend/ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace checkers {

ScreenMapping::ScreenMapping(int pointsWide, int pointsHigh, int pixelsWide, int pixelsHigh) {
    const float pw = static_cast<float>(std::max(pixelsWide, 1));
    const float ph = static_cast<float>(std::max(pixelsHigh, 1));
    // The smaller ratio wins, so both minimum sides fit. 1536 x 2048 pixels give min(1.42, 1.07),
    // hence a layout of 1440 x 1920 units.
    pixelsPerUnit_ = std::min(std::min(pw, ph) / kShortSide, std::max(pw, ph) / kLongSide);
    layout_ = {pw / pixelsPerUnit_, ph / pixelsPerUnit_};
    pixelsPerPoint_ = pw / static_cast<float>(std::max(pointsWide, 1));
    // Points and pixels keep the window's shape; a rounding in one direction only is not worth a
    // second factor.
    (void)pointsHigh;
}

Vec2 ScreenMapping::PointToLayout(float x, float y) const {
    const float perPoint = pixelsPerPoint_ / pixelsPerUnit_;
    return {x * perPoint, y * perPoint};
}

Vec2 ScreenMapping::FractionToLayout(float fx, float fy) const {
    return {fx * layout_.x, fy * layout_.y};
}

Vec2 ScreenMapping::LayoutToPoint(Vec2 at) const {
    const float perUnit = pixelsPerUnit_ / pixelsPerPoint_;
    return {at.x * perUnit, at.y * perUnit};
}

PixelRect ScreenMapping::ToPixels(const Rect& rect) const {
    // At one pixel per unit, spans 0 to 10.4 and 10.4 to 20.8 become 10 and 11 pixels wide and
    // meet at 10.
    auto edge = [this](float v) { return static_cast<int>(std::lround(v * pixelsPerUnit_)); };
    const int left = edge(rect.x);
    const int top = edge(rect.y);
    return {left, top, edge(rect.x + rect.width) - left, edge(rect.y + rect.height) - top};
}

}  // namespace checkers
