#pragma once

// The Lobby's limits on how fast a client may go: a token bucket for each connection's messages,
// and one for each address's wrong room codes and seat tokens. Time comes in as milliseconds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace checkers::server {

// `burst` tokens at once, refilled at `perSecond`.
struct Bucket {
    double tokens = 0;
    std::int64_t atMs = 0;

    // Whether a token is there, after the refill since the last call.
    bool Has(double perSecond, double burst, std::int64_t nowMs);
    // Takes one token if there is one.
    bool Take(double perSecond, double burst, std::int64_t nowMs);
};

// Wrong guesses by address. An address whose bucket has filled up again is forgotten at the next
// sweep, so the table holds only the addresses that guessed wrong lately, however many come by.
class GuessLimiter {
  public:
    GuessLimiter(double perMinute, double burst) : perSecond_(perMinute / 60.0), burst_(burst) {}

    bool Allowed(const std::string& address, std::int64_t nowMs);
    void Wrong(const std::string& address, std::int64_t nowMs);
    void Sweep(std::int64_t nowMs);
    std::size_t Addresses() const { return buckets_.size(); }

  private:
    double perSecond_;
    double burst_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace checkers::server
