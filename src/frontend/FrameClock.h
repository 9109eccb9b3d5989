#pragma once

// How much engine time a frame moves on, and how long the loop may sleep before the next one.

#include <cstdint>
#include <optional>

namespace checkers {

class FrameClock {
  public:
    // A stalled frame (a dragged window, a suspended laptop) moves the game on by at most this much,
    // so it does not fire every waiting routine at once.
    static constexpr double kMaxFrameSeconds = 0.25;
    // With nothing due, the loop still looks in this often for work posted by other threads.
    static constexpr int kIdleWaitMillis = 200;
    // Even when the engine is due now, the loop sleeps this long: the clock moves in fixed steps, so
    // waking sooner than that would only find the step not yet complete and spin.
    static constexpr int kShortestWaitMillis = 4;

    // `rate` scales real time (1 for play; developers may speed a run up).
    explicit FrameClock(double rate = 1.0) : rate_(rate > 0.0 ? rate : 1.0) {}

    // The engine seconds to advance for the real time now (in microseconds of any steady clock).
    double Tick(std::int64_t nowMicros);

    // How long to sleep, in milliseconds, when the engine is next due `dueInMicros` of engine time from
    // now (nothing when no wake is due).
    int WaitMillis(std::optional<std::int64_t> dueInMicros) const;

  private:
    double rate_;
    std::optional<std::int64_t> last_;
};

}  // namespace checkers
