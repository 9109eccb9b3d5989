#pragma once

#include <cstdint>

#include "rules/Types.h"

namespace checkers {

// One move of one piece along one diagonal: a step, a slide, or a capture of exactly one piece.
class Movement {
  public:
    Movement() = default;
    Movement(std::int32_t fromI, std::int32_t fromJ, std::int32_t toI, std::int32_t toJ, bool isKing)
        : _fromI(fromI), _fromJ(fromJ), _toI(toI), _toJ(toJ), _isKing(isKing) {}

    // Whether an opponent piece of side stands on the path, from square included, landing excluded.
    // Asked on the grid before the move, it tells a capture from a plain move.
    bool IsKill(const BoardGrid& grid, Side side) const;
    // Whether move lands on the crowning row of side. It looks only at its argument.
    static bool BecomeAKing(const Movement& move, Side side);

    bool operator==(const Movement&) const = default;

    std::int32_t _fromI = 0;
    std::int32_t _fromJ = 0;
    std::int32_t _toI = 0;
    std::int32_t _toJ = 0;
    bool _isKing = false;
    bool _canContinueKill = false;
};

}  // namespace checkers
