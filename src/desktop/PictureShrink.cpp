/*
 * Works through the target pixel by pixel: each one covers a w/tw by h/th rectangle of the source,
 * and the source pixels under it are summed by the share of each that lies inside. The sums are
 * then divided back into one straight-alpha pixel.
 */
#include "desktop/PictureShrink.h"

#include <algorithm>
#include <cmath>

namespace checkers {

std::vector<std::uint8_t> ShrinkRgba(std::span<const std::uint8_t> rgba, int w, int h, int tw, int th) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(tw) * th * 4, 0);
    const float sx = static_cast<float>(w) / static_cast<float>(tw);
    const float sy = static_cast<float>(h) / static_cast<float>(th);
    for (int ty = 0; ty < th; ++ty) {
        const float y0 = ty * sy;
        const float y1 = y0 + sy;
        for (int tx = 0; tx < tw; ++tx) {
            const float x0 = tx * sx;
            const float x1 = x0 + sx;
            float r = 0, g = 0, b = 0, a = 0, area = 0;
            // The limit of h (and of w below) keeps float rounding in y1 from reaching a row past
            // the source.
            for (int y = static_cast<int>(y0); y < std::min(static_cast<int>(std::ceil(y1)), h); ++y) {
                const float wy = std::min(y1, y + 1.0f) - std::max(y0, static_cast<float>(y));
                for (int x = static_cast<int>(x0); x < std::min(static_cast<int>(std::ceil(x1)), w); ++x) {
                    // Shrinking 5 pixels to 2 gives sx = 2.5: target 0 takes source 0 and 1 whole
                    // and half of 2, and target 1 takes the other half of 2, then 3 and 4.
                    const float wx = std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x));
                    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                    const float weight = wx * wy;
                    const float alpha = p[3] * weight;
                    r += p[0] * alpha;
                    g += p[1] * alpha;
                    b += p[2] * alpha;
                    a += alpha;
                    area += weight;
                }
            }
            std::uint8_t* q = &out[(static_cast<std::size_t>(ty) * tw + tx) * 4];
            // With no alpha under it the pixel stays at the zeros `out` began with, which also
            // avoids dividing by zero.
            if (a > 0.0f) {
                q[0] = static_cast<std::uint8_t>(std::clamp(r / a + 0.5f, 0.0f, 255.0f));
                q[1] = static_cast<std::uint8_t>(std::clamp(g / a + 0.5f, 0.0f, 255.0f));
                q[2] = static_cast<std::uint8_t>(std::clamp(b / a + 0.5f, 0.0f, 255.0f));
                q[3] = static_cast<std::uint8_t>(std::clamp(a / area + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    return out;
}

}  // namespace checkers
