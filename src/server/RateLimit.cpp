/*
 * Token buckets with no timer behind them: each look at a bucket works out its refill from the
 * time passed since the last look. Asking costs nothing; only Take spends a token.
 */
#include "server/RateLimit.h"

#include <algorithm>
#include <iterator>

namespace checkers::server {

bool Bucket::Has(double perSecond, double burst, std::int64_t nowMs) {
    // A zero atMs marks a bucket not used yet, so the one Wrong makes on an address's first bad
    // guess starts full.
    if (atMs == 0) {
        tokens = burst;
    } else if (nowMs > atMs) {
        // At 0.5 tokens per second, 3000 ms add 1.5, capped at burst.
        tokens = std::min(burst, tokens + perSecond * static_cast<double>(nowMs - atMs) / 1000.0);
    }
    atMs = std::max(atMs, nowMs);
    return tokens >= 1.0;
}

bool Bucket::Take(double perSecond, double burst, std::int64_t nowMs) {
    if (!Has(perSecond, burst, nowMs)) {
        return false;
    }
    tokens -= 1.0;
    return true;
}

bool GuessLimiter::Allowed(const std::string& address, std::int64_t nowMs) {
    const auto found = buckets_.find(address);
    // An address with no bucket has all its guesses left.
    return found == buckets_.end() || found->second.Has(perSecond_, burst_, nowMs);
}

void GuessLimiter::Wrong(const std::string& address, std::int64_t nowMs) {
    buckets_[address].Take(perSecond_, burst_, nowMs);
}

void GuessLimiter::Sweep(std::int64_t nowMs) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        it->second.Has(perSecond_, burst_, nowMs);
        it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
    }
}

}  // namespace checkers::server
