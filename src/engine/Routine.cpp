#include "engine/Routine.h"

#include <algorithm>
#include <cmath>

namespace checkers {

namespace {
// Longer waits than this (about 31 years) are clamped so the microsecond count cannot overflow.
constexpr double kLongestWaitSeconds = 1e9;
}  // namespace

WaitSeconds::WaitSeconds(float seconds) : micros_(0) {
    // Rounding to whole microseconds makes a float wait such as 0.8f exactly 800000 us, a whole number of
    // fixed steps, instead of one step more for the float's tiny excess.
    const double s = static_cast<double>(seconds);
    if (std::isfinite(s) && s > 0.0)
        micros_ = std::llround(std::min(s, kLongestWaitSeconds) * 1e6);
}

}  // namespace checkers
