#include "rules/SearchTable.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace checkers {

namespace {

// A few thousand slots serve the easy levels. The hardest king endgames at the hard level meet
// up to a few tens of thousands of positions, and a table of 2^16 slots measured faster there
// than 2^18: the bigger one misses the cache more often than it saves a search. Deeper searches
// may grow it further.
constexpr std::size_t kFewestSlots = std::size_t{1} << 12;
constexpr std::size_t kMostSlots = std::size_t{1} << 18;

// Tables given back, kept for the next searches. Two are enough for the main thread and one
// worker; a third is freed. The pool is never destroyed, so a search that ends while the program
// exits still has somewhere to give its table back to.
struct Pool {
    std::mutex mutex;
    std::vector<std::unique_ptr<SearchTable>> tables;
};
constexpr std::size_t kPooledTables = 2;

Pool& ThePool() {
    static Pool* const pool = new Pool;
    return *pool;
}

}  // namespace

SearchTable::Lease::Lease() {
    Pool& pool = ThePool();
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.tables.empty()) {
            table_ = std::move(pool.tables.back());
            pool.tables.pop_back();
        }
    }
    if (!table_) {
        table_ = std::make_unique<SearchTable>();
    }
}

SearchTable::Lease::~Lease() {
    Pool& pool = ThePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.tables.size() < kPooledTables) {
        pool.tables.push_back(std::move(table_));
    }
}

void SearchTable::NewSearch(std::size_t slots) {
    std::size_t wanted = kFewestSlots;
    while (wanted < slots && wanted < kMostSlots) {
        wanted *= 2;
    }
    if (wanted > size_) {
        slots_.reset(static_cast<Entry*>(std::calloc(wanted, sizeof(Entry))));
        if (!slots_) {
            throw std::bad_alloc();
        }
        size_ = wanted;
        mask_ = wanted - 1;
        generation_ = 0;
    }
    // Generation 0 is what an unused slot holds; after a wrap the old stamps must go.
    if (++generation_ == 0) {
        std::memset(static_cast<void*>(slots_.get()), 0, size_ * sizeof(Entry));
        generation_ = 1;
    }
}

}  // namespace checkers
