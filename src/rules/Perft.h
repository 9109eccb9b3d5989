#pragma once

#include <cstdint>

#include "rules/Types.h"

namespace checkers {

// Lines of play depth plies deep from grid, side to move: a check on move generation. Every
// record of the move list counts, duplicates included; a capture chain is one ply; a side left
// without a move before the horizon ends its line without a leaf.
std::uint64_t Perft(Side side, const BoardGrid& grid, std::int32_t depth, const RuleSettings& rules);

}  // namespace checkers
