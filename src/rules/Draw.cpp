#include "rules/Draw.h"

namespace checkers {

// splitmix64: every seed, 0 included, gives a well mixed sequence.
std::uint64_t MoveDraw::Next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::size_t MoveDraw::Index(std::size_t count) {
    const std::uint64_t n = count;
    // 2^64 mod n: drawing again below it leaves a range whose size n divides.
    const std::uint64_t skip = (0 - n) % n;
    for (;;) {
        const std::uint64_t x = Next();
        if (x >= skip) {
            return static_cast<std::size_t>(x % n);
        }
    }
}

}  // namespace checkers
