#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace checkers {

// Area-averaged shrinking of straight-alpha RGBA, `w` x `h` to `tw` x `th`. Colours are weighted by
// alpha, so a transparent edge does not darken the colour beside it.
std::vector<std::uint8_t> ShrinkRgba(std::span<const std::uint8_t> rgba, int w, int h, int tw, int th);

}  // namespace checkers
