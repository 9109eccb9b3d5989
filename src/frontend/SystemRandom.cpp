#include "frontend/SystemRandom.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>

namespace checkers {
namespace {

// The splitmix64 finaliser: a bijection that spreads every input bit over the whole output.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t SystemEntropy() {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        return 0;  // no entropy source: the clock, the process and the counter still differ
    }
}

std::atomic<std::uint64_t> calls{0};

}  // namespace

std::uint64_t SystemRandom::DoDefaultSeed() {
    auto clock = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Each step is a bijection of the value so far, so calls that differ only in the counter
    // cannot meet.
    std::uint64_t seed = Mix(SystemEntropy());
    seed = Mix(seed ^ clock);
    seed = Mix(seed ^ static_cast<std::uint64_t>(getpid()));
    return Mix(seed ^ calls.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace checkers
