#pragma once

#include <array>
#include <cstdint>

#include "rules/Types.h"

namespace checkers {

// The playing area of a grid packed four bits a square, so two positions have the same key
// exactly when they are the same position: the search's table of values can then never mix up two
// positions, which a hash alone could.
struct PositionKey {
    std::array<std::uint64_t, 4> words{};

    static PositionKey Of(const BoardGrid& grid) {
        PositionKey key;
        for (std::int32_t i = 1; i <= 8; ++i) {
            for (std::int32_t j = 1; j <= 8; ++j) {
                key.Set(i, j, grid[i][j]);
            }
        }
        return key;
    }

    // Square values run from -1 to 4, stored as 0 to 5.
    void Set(std::int32_t i, std::int32_t j, std::int32_t value) {
        const int cell = (i - 1) * 8 + (j - 1);
        const int shift = (cell % 16) * 4;
        std::uint64_t& word = words[static_cast<std::size_t>(cell / 16)];
        word = (word & ~(std::uint64_t{0xF} << shift)) | (static_cast<std::uint64_t>(value + 1) << shift);
    }

    std::uint64_t Hash() const {
        std::uint64_t h = words[0] * 0x9e3779b97f4a7c15ULL;
        h ^= (words[1] + (h >> 29)) * 0xbf58476d1ce4e5b9ULL;
        h ^= (words[2] + (h >> 31)) * 0x94d049bb133111ebULL;
        h ^= (words[3] + (h >> 27)) * 0x9e3779b97f4a7c15ULL;
        return h ^ (h >> 32);
    }

    bool operator==(const PositionKey&) const = default;
};

}  // namespace checkers
