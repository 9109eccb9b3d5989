#pragma once

// The position as the search keeps it: a few sets of squares, one bit a square, so a move is a
// handful of bit operations and a whole position copies in four words. Bit (i - 1) * 8 + (j - 1)
// stands for square [i, j].

#include <bit>
#include <cstdint>

#include "rules/Types.h"

namespace checkers {

using SquareSet = std::uint64_t;

namespace squares {

constexpr int BitOf(std::int32_t i, std::int32_t j) {
    return (i - 1) * 8 + (j - 1);
}
constexpr std::int32_t RowOf(int bit) {
    return bit / 8 + 1;
}
constexpr std::int32_t ColumnOf(int bit) {
    return bit % 8 + 1;
}
constexpr SquareSet Only(int bit) {
    return SquareSet{1} << bit;
}

inline constexpr SquareSet kColumn1 = 0x0101010101010101ULL;
inline constexpr SquareSet kColumn8 = kColumn1 << 7;
inline constexpr SquareSet kRow1 = 0xffULL;
inline constexpr SquareSet kRow8 = kRow1 << 56;
inline constexpr SquareSet kEdge = kColumn1 | kColumn8 | kRow1 | kRow8;
// Rows and columns 2 to 7: the squares where a piece can be jumped.
inline constexpr SquareSet kInner = ~kEdge;

// The four diagonals, in the order a flying king's rays are walked: (+1, +1), (+1, -1),
// (-1, -1), (-1, +1) as row and column steps. "Up" in these names means towards higher row
// numbers (row 8), "right" towards higher columns: on the board row 1 is the top edge, so "up"
// here goes down the screen.
enum Direction : int { kUpRight = 0, kUpLeft = 1, kDownLeft = 2, kDownRight = 3 };
constexpr Direction Reverse(int d) {
    return static_cast<Direction>((d + 2) % 4);
}
// Whether a step in direction d goes towards higher rows.
constexpr bool RowUp(int d) {
    return d < 2;
}
// The directions whose row step is row (+1 or -1).
constexpr bool RowStepIs(int d, std::int32_t row) {
    return RowUp(d) == (row > 0);
}

// The change of bit number of one step in each direction, for a step that stays on the board.
inline constexpr int kStep[4] = {9, 7, -9, -7};

// Every square of set moved one step in direction d; squares that would leave the board go.
constexpr SquareSet Shift(SquareSet set, int d) {
    switch (d) {
        case kUpRight:
            return (set & ~kColumn8) << 9;
        case kUpLeft:
            return (set & ~kColumn1) << 7;
        case kDownLeft:
            return (set & ~kColumn1) >> 9;
        default:
            return (set & ~kColumn8) >> 7;
    }
}

// The diagonal neighbours of each square.
inline constexpr auto kNeighbors = [] {
    struct Table {
        SquareSet of[64];
    } table{};
    for (int bit = 0; bit < 64; ++bit) {
        for (int d = 0; d < 4; ++d) {
            table.of[bit] |= Shift(Only(bit), d);
        }
    }
    return table;
}();
constexpr SquareSet Neighbors(int bit) {
    return kNeighbors.of[bit];
}

// For each square: the squares along each of its four rays, and the two diagonals through it,
// the square itself left out.
inline constexpr auto kLines = [] {
    struct Table {
        SquareSet ray[64][4];
        SquareSet rising[64];   // the (+1, +1) diagonal
        SquareSet falling[64];  // the (+1, -1) diagonal
    } table{};
    for (int bit = 0; bit < 64; ++bit) {
        for (int d = 0; d < 4; ++d) {
            for (SquareSet s = Shift(Only(bit), d); s != 0; s = Shift(s, d)) {
                table.ray[bit][d] |= s;
            }
        }
        table.rising[bit] = table.ray[bit][kUpRight] | table.ray[bit][kDownLeft];
        table.falling[bit] = table.ray[bit][kUpLeft] | table.ray[bit][kDownRight];
    }
    return table;
}();
constexpr SquareSet Ray(int bit, int d) {
    return kLines.ray[bit][d];
}

// The squares seen from bit along line, a diagonal through it, both ways: the empty ones up to
// and with the first occupied one. Mirroring the rows turns the far side into a near one, so
// one subtraction finds the first blocker on either side.
inline SquareSet LineReach(int bit, SquareSet occupied, SquareSet line) {
    SquareSet forward = occupied & line;
    SquareSet reverse = __builtin_bswap64(forward);
    forward -= Only(bit);
    reverse -= __builtin_bswap64(Only(bit));
    forward ^= __builtin_bswap64(reverse);
    return forward & line;
}

// The squares a flying king on bit sees along its diagonals.
inline SquareSet DiagonalReach(int bit, SquareSet occupied) {
    return LineReach(bit, occupied, kLines.rising[bit]) | LineReach(bit, occupied, kLines.falling[bit]);
}

// The lowest square of a set that is not empty.
inline int First(SquareSet set) {
    return std::countr_zero(set);
}

// The number of squares in a set. Without a count instruction in the target's base set the
// standard one becomes a library call; a few shifts and masks inline are faster than that.
inline int Count(SquareSet set) {
#if defined(__POPCNT__) || defined(__aarch64__) || defined(__ARM_NEON) || defined(__wasm__)
    return std::popcount(set);
#else
    set -= (set >> 1) & 0x5555555555555555ULL;
    set = (set & 0x3333333333333333ULL) + ((set >> 2) & 0x3333333333333333ULL);
    set = (set + (set >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((set * 0x0101010101010101ULL) >> 56);
#endif
}

}  // namespace squares

struct PackedBoard {
    SquareSet pieces[2] = {0, 0};  // of PlayerBottom, of PlayerTop
    SquareSet kings = 0;
    SquareSet empty = 0;  // squares holding 0; frame, light and unreadable squares are in no set

    static PackedBoard FromGrid(const BoardGrid& grid);
    // The grid FromGrid reads back: a dark square in no set is unplayable (-1), as it was read.
    BoardGrid ToGrid() const;

    SquareSet Own(Side side) const { return pieces[side == Side::PlayerBottom ? 0 : 1]; }
    SquareSet Opponent(Side side) const { return pieces[side == Side::PlayerBottom ? 1 : 0]; }

    bool operator==(const PackedBoard&) const = default;
};

namespace squares {

// The 32 dark squares as the bits of a 32-bit set: square bit b is dark bit b / 2 (each row holds
// four dark squares, every second bit).
constexpr std::uint32_t DarkBit(int bit) {
    return std::uint32_t{1} << (bit / 2);
}
// The squares of a set of dark bits.
inline SquareSet FromDark(std::uint32_t dark) {
    SquareSet set = 0;
    for (; dark != 0; dark &= dark - 1) {
        const int k = std::countr_zero(dark);
        // Row 1 (k 0 to 3) holds the odd bits, row 2 the even ones, and so on.
        set |= Only(2 * k + ((k / 4) % 2 == 0 ? 1 : 0));
    }
    return set;
}

}  // namespace squares

// One move as the search makes it: squares as bit numbers, taken kNone for a plain move. It has
// no default values, so a list of them costs nothing to set up; from == to marks no move.
// Under a named variant a move is a whole capture sequence: taken is the first piece it takes,
// more the others (as dark bits), and crowned says that the man became a king on the way.
struct PackedMove {
    static constexpr std::uint8_t kNone = 64;

    std::uint8_t from;
    std::uint8_t to;
    std::uint8_t taken;
    std::uint8_t crowned;
    std::uint32_t more;

    bool operator==(const PackedMove&) const = default;
};

// The row side's men are crowned on.
constexpr SquareSet CrowningRow(Side side) {
    return side == Side::PlayerTop ? squares::kRow8 : squares::kRow1;
}

// board after side makes move, as ApplyMove makes it on a grid: the piece lands (crowned when a
// man reaches its crowning row), the taken pieces go.
inline PackedBoard Play(PackedBoard board, PackedMove move, Side side) {
    const SquareSet from = squares::Only(move.from);
    const SquareSet to = squares::Only(move.to);
    const int own = side == Side::PlayerBottom ? 0 : 1;
    // A whole capture can bring a king back to its own square: then nothing moves but the taken.
    board.pieces[own] ^= from ^ to;
    board.empty ^= from ^ to;
    if ((board.kings & from) != 0 || (to & CrowningRow(side)) != 0 || move.crowned != 0) {
        board.kings = (board.kings & ~from) | to;
    }
    if (move.taken != PackedMove::kNone) {
        SquareSet taken = squares::Only(move.taken);
        if (move.more != 0) {
            taken |= squares::FromDark(move.more);
        }
        board.pieces[1 - own] &= ~taken;
        board.kings &= ~taken;
        board.empty |= taken;
    }
    return board;
}

}  // namespace checkers
