#pragma once

// The Master level: the strongest computer player. Unlike the fixed-depth levels it deepens its
// search one ply at a time until it has spent a budget of positions, so the same position always
// gets the same move, on any device, in any script; a clock only guards against a device far
// slower than any we measured. Captures are searched out past the horizon, a side left without a
// move has lost, and a win sooner is worth more than a win later. It also knows the match's
// history: a position about to be repeated a third time, or a run of quiet turns about to end the
// match, counts as the draw it is.

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/MatchHistory.h"
#include "rules/Movement.h"
#include "rules/PackedBoard.h"
#include "rules/SearchStop.h"
#include "rules/Types.h"

namespace checkers {

struct MasterLimits {
    // Positions the search may visit, the measure of its strength. Chosen so that the worst
    // positions we know are answered in a fifth of a second on a desktop, and so within a second
    // in a phone's browser (see checkers-master-bench --times).
    std::uint64_t nodes = 500'000;
    // The clock's guard for a device far slower than those measured; it ends the search with the
    // move of the last finished iteration.
    double seconds = 1.0;
};

struct MasterAnswer {
    bool found = false;  // false when the side to move has no move
    Movement move;
    // Under a named variant: the squares the move lands on, the last where it stays.
    std::vector<Square> route;
    PackedMove packed{0, 0, 0, 0, 0};  // the move as the search made it
    std::int32_t value = 0;            // for the side to move; beyond kMasterWinFloor a won line
    std::int32_t depth = 0;            // the deepest iteration that finished
    std::uint64_t nodes = 0;
};

// Values at or beyond this are won (or, negated, lost) lines: kMasterWin less the plies to the end.
inline constexpr std::int32_t kMasterWin = 1'000'000;
inline constexpr std::int32_t kMasterWinFloor = kMasterWin - 10'000;

// Master's move for side, the side to move on grid. With chainFrom, side is in the middle of a
// capture chain with the piece on that square. With the match that led to the position (its
// current entry must be this very position), a turn that makes a position stand for the third time
// or makes the 80th quiet turn in a row is a draw; without it, only a position met again within the
// search's own line is. A raised stop ends the search at once with an answer of no use.
MasterAnswer MasterMove(Side side, const BoardGrid& grid, const RuleSettings& rules,
                        std::optional<Square> chainFrom = std::nullopt, const MatchHistory* match = nullptr,
                        const SearchStop* stop = nullptr, const MasterLimits& limits = {});

// Master's static judgement of board for side, side to move (the search's leaves).
std::int32_t MasterEvaluate(const PackedBoard& board, Side side, const RuleSettings& rules);

}  // namespace checkers
