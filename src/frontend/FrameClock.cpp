/*
 * Scales time by one rate in both directions: Tick multiplies elapsed real time by it, WaitMillis
 * divides engine time by it.
 */
#include "frontend/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace checkers {

double FrameClock::Tick(std::int64_t nowMicros) {
    // The first call has no earlier reading, so it yields zero.
    const std::int64_t previous = last_.value_or(nowMicros);
    last_ = nowMicros;
    const double real = static_cast<double>(std::max<std::int64_t>(nowMicros - previous, 0)) / 1e6;
    return std::min(real * rate_, kMaxFrameSeconds);
}

int FrameClock::WaitMillis(std::optional<std::int64_t> dueInMicros) const {
    if (!dueInMicros)
        return kIdleWaitMillis;
    // At rate 2, 50000 engine microseconds give 25 ms.
    const double real = static_cast<double>(std::max<std::int64_t>(*dueInMicros, 0)) / 1e3 / rate_;
    return std::clamp(static_cast<int>(std::ceil(real)), kShortestWaitMillis, kIdleWaitMillis);
}

}  // namespace checkers
