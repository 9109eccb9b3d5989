#pragma once

// What the search learnt about the positions it met, kept from one choice of move to the next
// so its memory is neither allocated nor cleared per call: each search takes a new generation,
// and an entry of an older generation reads as empty. Entries hold the whole position, so two
// positions are never mixed up, whatever their hashes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "rules/PackedBoard.h"
#include "rules/Types.h"

namespace checkers {

class SearchTable {
  public:
    enum Bound : std::uint8_t { kExact, kLower, kUpper };

    struct Entry {
        PackedBoard board;
        std::int32_t value = 0;
        std::uint16_t generation = 0;
        std::uint8_t depth = 0;
        std::uint8_t side = 0;
        std::int8_t chain = -1;  // the square of the piece that must go on capturing, -1 for none
        std::uint8_t bound = kExact;
        PackedMove move;  // the best or refuting move found here

        bool Holds(const PackedBoard& b, Side s, int c) const {
            return side == static_cast<std::uint8_t>(s) && chain == c && board == b;
        }
    };

    // A table lent to one search for as long as it lives: no two searches ever share one, on
    // whatever threads they run, and a table given back serves the next search, so its memory is
    // neither allocated nor cleared again even when every search runs on a thread of its own.
    class Lease {
      public:
        Lease();
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        SearchTable& operator*() const { return *table_; }

      private:
        std::unique_ptr<SearchTable> table_;
    };

    // Starts a search that asks for about slots entries: a new generation, and more room when
    // the table is smaller than that and not yet at its largest.
    void NewSearch(std::size_t slots);

    // The slot of the position: its entry, one of another position, or an empty one.
    Entry& Slot(const PackedBoard& board, Side side, int chain) { return slots_[Index(board, side, chain)]; }
    bool Current(const Entry& entry) const { return entry.generation == generation_; }
    void Stamp(Entry& entry) const { entry.generation = generation_; }

    // Whether a value kept with the bound settles a search in the window (alpha, beta): an exact value
    // always, a lower bound at or above beta, an upper bound at or below alpha.
    static bool Settles(std::uint8_t bound, std::int32_t value, std::int32_t alpha, std::int32_t beta) {
        return bound == kExact || (bound == kLower && value >= beta) || (bound == kUpper && value <= alpha);
    }
    // What a best value found in the window (alpha, beta) is of the position's value.
    static Bound BoundOf(std::int32_t best, std::int32_t alpha, std::int32_t beta) {
        return best <= alpha ? kUpper : (best >= beta ? kLower : kExact);
    }
    // Keeps what a search found of the position in its slot, over whatever the slot held: this is
    // fresher.
    void Keep(Entry& entry, const PackedBoard& board, Side side, int chain, int depth, std::int32_t value,
              Bound bound, PackedMove move) const {
        entry.board = board;
        entry.side = static_cast<std::uint8_t>(side);
        entry.chain = static_cast<std::int8_t>(chain);
        entry.depth = static_cast<std::uint8_t>(depth);
        entry.value = value;
        entry.bound = bound;
        entry.move = move;
        Stamp(entry);
    }

  private:
    std::size_t Index(const PackedBoard& board, Side side, int chain) const {
        std::uint64_t h = board.pieces[0] * 0x9e3779b97f4a7c15ULL;
        h ^= (board.pieces[1] + (h >> 29)) * 0xbf58476d1ce4e5b9ULL;
        h ^= (board.kings + (h >> 31)) * 0x94d049bb133111ebULL;
        h ^= static_cast<std::uint64_t>(side) * 0x632be59bd9b4e019ULL ^ static_cast<std::uint64_t>(chain + 1)
                                                                            << 40;
        return static_cast<std::size_t>((h ^ (h >> 32)) & mask_);
    }

    // Memory from calloc: an all-zero entry reads as empty (generation 0), and the system hands
    // out zeroed pages only as they are touched, so a thread's first search does not pay for
    // clearing the whole table.
    struct Free {
        void operator()(Entry* entries) const { std::free(entries); }
    };
    std::unique_ptr<Entry[], Free> slots_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
    std::uint16_t generation_ = 0;
};

}  // namespace checkers
