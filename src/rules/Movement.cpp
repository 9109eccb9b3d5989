/*
 * Walks a move's diagonal looking for an opponent and compares its landing row, leaving the grid
 * unchanged.
 */
#include "rules/Movement.h"

#include "rules/Generate.h"

namespace checkers {

bool Movement::IsKill(const BoardGrid& grid, Side side) const {
    if (_fromI == _toI) {
        return false;
    }
    const std::int32_t di = _fromI <= _toI ? 1 : -1;
    const std::int32_t dj = _fromJ <= _toJ ? 1 : -1;
    // Only i ends the walk, so the move must be truly diagonal or j drifts off its path.
    for (std::int32_t i = _fromI, j = _fromJ; i != _toI; i += di, j += dj) {
        if (generate::IsOpponent(grid[i][j], side)) {
            return true;
        }
    }
    return false;
}

bool Movement::BecomeAKing(const Movement& move, Side side) {
    return move._toI == (side == Side::PlayerTop ? 8 : 1);
}

}  // namespace checkers
