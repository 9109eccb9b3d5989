#pragma once

#include "platform/Random.h"

namespace checkers {

// Seeds from the system's entropy, mixed with the clock, the process and a per-process call
// counter: two calls never give the same seed, and neither do two runs, even on a system whose
// entropy source is missing or weak.
class SystemRandom final : public Random {
  private:
    std::uint64_t DoDefaultSeed() override;
};

}  // namespace checkers
