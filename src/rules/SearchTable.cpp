#include "rules/SearchTable.h"

#include <algorithm>

namespace checkers {

namespace {

// A few thousand slots serve the easy levels. The hardest king endgames at the hard level meet a
// few hundred thousand positions, but a table of 2^16 slots measured faster there than 2^18:
// the bigger one misses the cache more often than it saves a search. Deeper searches may grow
// it further.
constexpr std::size_t kFewestSlots = std::size_t{1} << 12;
constexpr std::size_t kMostSlots = std::size_t{1} << 18;

}  // namespace

SearchTable& SearchTable::ForThisThread() {
    thread_local SearchTable table;
    return table;
}

void SearchTable::NewSearch(std::size_t work) {
    std::size_t wanted = kFewestSlots;
    while (wanted < work && wanted < kMostSlots) {
        wanted *= 2;
    }
    if (wanted > slots_.size()) {
        slots_.assign(wanted, Entry{});
        mask_ = wanted - 1;
        generation_ = 0;
    }
    // Generation 0 is what a fresh slot holds; after a wrap the old stamps must go.
    if (++generation_ == 0) {
        std::fill(slots_.begin(), slots_.end(), Entry{});
        generation_ = 1;
    }
}

}  // namespace checkers
