#pragma once

#include <cstddef>
#include <cstdint>

namespace checkers {

// The draw among equally good moves: a small generator of our own, so one seed picks the same
// move on every device and with every standard library.
class MoveDraw {
  public:
    explicit MoveDraw(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // A uniform index from 0 to count - 1, without the bias of a plain modulo; count must be > 0.
    std::size_t Index(std::size_t count);

  private:
    std::uint64_t state_;
};

}  // namespace checkers
