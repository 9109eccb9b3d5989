#pragma once

#include <cstdint>

namespace checkers {

// Seeds for the game's pseudo-random generators. A real device gives a different seed on every
// call and in every run; a test gives fixed ones.
class Random {
  public:
    virtual ~Random() = default;

    std::uint64_t DefaultSeed() { return DoDefaultSeed(); }

  private:
    virtual std::uint64_t DoDefaultSeed() = 0;
};

}  // namespace checkers
