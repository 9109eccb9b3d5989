#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/Types.h"

namespace checkers {

// A position in the draughts FEN form: "W:W21,22,K30:B1,2" names the side to move, then the
// squares of each side, K for a king; a range "1-12" names several squares at once. Squares are
// numbered 1 to 32 along the rows from the top edge: square n lies on row (n - 1) / 4 + 1, and
// on column 2k + 2 of an odd row or 2k + 1 of an even row, k = (n - 1) mod 4. "B" is the side that
// starts at the top, "W" the one that starts at the bottom.
struct Position {
    BoardGrid grid;
    Side toMove;

    bool operator==(const Position&) const = default;
};

// The start of a match, Bottom to move.
Position StartPosition();

// How a variant's players write the squares. Our own numbers (below) are what the engine keeps; the
// others are names of the same squares.
enum class SquareNames {
    kNumbers,    // 1 to 32 from the top edge, as English checkers and Pool write them
    kMirrored,   // 1 to 32 from the first player's right, on the board Spanish, Portuguese and Italian
                 // players set with its bottom left corner light: 1 is square 29 of ours, 32 square 4
    kAlgebraic,  // a1 to h8 from the first player's left corner, a1 dark (Russian, Brazilian, Czech)
};
SquareNames SquareNamesOf(Variant variant);
// The name of our square n, 1 to 32.
std::string SquareName(std::int32_t n, SquareNames names);
// "1 to 32" or "a1 to h8": how a message says what names are read.
std::string_view SquareNamesRange(SquareNames names);

// The position text describes, or nothing, with the reason in error. Any placement of pieces is
// read, so tests can build what they need; see ReachableInPlay. The letters may be in lower case and
// blanks may stand between the parts, as untidy files have them. names says how its squares are
// written; ranges ("5-8") are read for numbers only.
std::optional<Position> ParseFen(std::string_view text, std::string& error,
                                 SquareNames names = SquareNames::kNumbers);

// Whether a game can reach grid: at most 12 pieces a side, and no man on the row where it would
// have been crowned. When not, error says why.
bool ReachableInPlay(const BoardGrid& grid, std::string& error);

// The text of a position; only the pieces on the 32 playing squares are written.
std::string FormatFen(const BoardGrid& grid, Side toMove, SquareNames names = SquareNames::kNumbers);

// Reads the name of a square at the start of text and takes it off: our number, or 0 with the reason
// in error.
std::int32_t ReadSquareName(std::string_view& text, SquareNames names, std::string& error);

// Row and column of square n, 1 to 32.
struct SquareAt {
    std::int32_t i;
    std::int32_t j;
};
SquareAt SquareOf(std::int32_t n);

}  // namespace checkers
