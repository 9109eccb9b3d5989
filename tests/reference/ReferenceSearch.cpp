/*
 * Scores positions by walking the whole move tree, and gathers the root moves that share the best
 * value. Both functions generate moves, narrow them to the chain if one is under way, play each on
 * its own copy and ask After who moves next. While the same side goes on, the value keeps its sign
 * and the depth stays; when the turn passes, the value is negated.
 */
#include "ReferenceSearch.h"

#include <limits>
#include <vector>

#include "rules/MoveRules.h"

namespace checkers {

namespace {

// Where a move leads: side again with the same piece, or the opponent.
struct Next {
    Side side;
    std::optional<Square> chainFrom;
};
Next After(const Movement& move, const BoardGrid& before, const BoardGrid& after, Side side,
           const RuleSettings& rules) {
    // IsKill needs the grid from before the move, because the captured piece is gone afterwards;
    // whether another capture follows is judged on the grid after it.
    if (SameSideMovesAgain(move, move.IsKill(before, side), after, side, rules)) {
        return {side, Square{move._toI, move._toJ}};
    }
    return {BoardTemplate::Opposite(side), std::nullopt};
}

}  // namespace

std::int32_t ReferenceSearch::NegaMax(Side side, const BoardGrid& grid, std::int32_t depth,
                                      const RuleSettings& rules, RulesLog& log,
                                      std::optional<Square> chainFrom) {
    const std::vector<Movement> moves =
        ChainMoves(BoardTemplate::EvalMoves(grid, side, rules, log), grid, side, chainFrom);
    if (depth <= 0 || moves.empty()) {
        return BoardTemplate::BoardScore(grid, side, rules);
    }
    std::int32_t best = std::numeric_limits<std::int32_t>::min();
    for (const Movement& move : moves) {
        BoardGrid copy = BoardTemplate::CopyBoard(grid);
        BoardTemplate::ApplyMove(copy, move, side);
        const Next next = After(move, grid, copy, side, rules);
        // A whole chain costs one ply: at depth 2 a double jump is still at 2 after its first
        // capture, and the opponent then replies at 1.
        const std::int32_t value = next.side == side ? NegaMax(side, copy, depth, rules, log, next.chainFrom)
                                                     : -NegaMax(next.side, copy, depth - 1, rules, log);
        if (value > best) {
            best = value;
        }
    }
    return best;
}

// The root move itself costs no depth, so with rules.depth 0 the position right after it is
// scored. Without a move, the list is empty and the value stays at the lowest integer.
BoardTemplate::BestMoves ReferenceSearch::CollectBestMoves(Side side, const TileGridView& tiles,
                                                           const RuleSettings& rules, RulesLog& log,
                                                           std::optional<Square> chainFrom) {
    const BoardGrid grid = BoardTemplate::CloneBoard(tiles, log);
    const std::vector<Movement> moves =
        ChainMoves(BoardTemplate::EvalMoves(grid, side, rules, log), grid, side, chainFrom);
    BoardTemplate::BestMoves best;
    best.value = std::numeric_limits<std::int32_t>::min();
    for (const Movement& move : moves) {
        BoardGrid copy = BoardTemplate::CloneBoard(tiles, log);
        const BoardGrid before = copy;
        BoardTemplate::ApplyMove(copy, move, side);
        const Next next = After(move, before, copy, side, rules);
        const std::int32_t value = next.side == side
                                       ? NegaMax(side, copy, rules.depth, rules, log, next.chainFrom)
                                       : -NegaMax(next.side, copy, rules.depth, rules, log);
        // A better value restarts the list and an equal one joins it in generation order: values
        // 3, 5, 5 leave the second and third moves.
        if (value > best.value) {
            best.value = value;
            best.moves.assign(1, move);
        } else if (value == best.value) {
            best.moves.push_back(move);
        }
    }
    return best;
}

}  // namespace checkers
