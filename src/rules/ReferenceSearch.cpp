/*
 * Finds the best moves by plain negamax on the grid, trying every move with no pruning and no
 * table. CollectBestMoves plays each root move on its own copy of the board and has NegaMax value
 * what follows, down to the static score.
 */
#include "rules/ReferenceSearch.h"

#include <limits>
#include <vector>

#include "rules/Search.h"

namespace checkers {

std::int32_t ReferenceSearch::NegaMax(Side side, const BoardGrid& grid, std::int32_t depth,
                                      const RuleSettings& rules, RulesLog& log) {
    const std::vector<Movement> moves = BoardTemplate::EvalMoves(grid, side, rules, log);
    if (depth <= 0 || moves.empty()) {
        return BoardTemplate::BoardScore(grid, side, rules);
    }
    std::int32_t best = std::numeric_limits<std::int32_t>::min();
    for (const Movement& move : moves) {
        BoardGrid copy = BoardTemplate::CopyBoard(grid);
        BoardTemplate::ApplyMove(copy, move, side);
        // The value is turned over only when the turn passes; a chain that goes on keeps side,
        // sign and depth.
        const std::int32_t value = SameSideMovesAgain(move, move.IsKill(grid, side), copy, side, rules)
                                       ? NegaMax(side, copy, depth, rules, log)
                                       : -NegaMax(BoardTemplate::Opposite(side), copy, depth - 1, rules, log);
        if (value > best) {
            best = value;
        }
    }
    return best;
}

BoardTemplate::BestMoves ReferenceSearch::CollectBestMoves(Side side, const TileGridView& tiles,
                                                           const RuleSettings& rules, RulesLog& log) {
    const BoardGrid grid = BoardTemplate::CloneBoard(tiles, log);
    const std::vector<Movement> moves = BoardTemplate::EvalMoves(grid, side, rules, log);
    BoardTemplate::BestMoves best;
    best.value = std::numeric_limits<std::int32_t>::min();
    for (const Movement& move : moves) {
        BoardGrid copy = BoardTemplate::CloneBoard(tiles, log);
        // Whether a move is a capture is judged on the board before it was played, so that board
        // is kept.
        const BoardGrid before = copy;
        BoardTemplate::ApplyMove(copy, move, side);
        // The root move costs no depth: with rules.depth = 3, three more turns follow it before
        // scoring.
        const std::int32_t value =
            SameSideMovesAgain(move, move.IsKill(before, side), copy, side, rules)
                ? NegaMax(side, copy, rules.depth, rules, log)
                : -NegaMax(BoardTemplate::Opposite(side), copy, rules.depth, rules, log);
        // Values 3, 5, 5 leave the second and third moves, in the order they were listed. Without
        // any move the list stays empty and the value stays at the minimum.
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
