#include "rules/Perft.h"

#include "rules/BoardTemplate.h"
#include "rules/PackedMoves.h"

namespace checkers {

namespace {

std::uint64_t Leaves(const PackedBoard& board, Side side, std::int32_t depth, int chain,
                     const RuleSettings& rules) {
    if (depth <= 0) {
        return 1;
    }
    MoveList list;
    GenerateMoves(board, side, rules, chain, Records::kEveryRecord, list);
    if (list.full) {
        // More routes than a list holds: counted from the whole list of them instead.
        std::uint64_t leaves = 0;
        for (const RoutedMove& routed : RoutedMoves(board, side, rules)) {
            leaves +=
                Leaves(Play(board, routed.move, side), BoardTemplate::Opposite(side), depth - 1, -1, rules);
        }
        return leaves;
    }
    // Plain moves one ply from the horizon each end in a leaf.
    if (!list.captures && depth == 1) {
        return list.count;
    }
    const Side opponent = BoardTemplate::Opposite(side);
    std::uint64_t leaves = 0;
    for (std::size_t n = 0; n < list.count; ++n) {
        const PackedMove move = list.moves[n];
        const PackedBoard after = Play(board, move, side);
        leaves += ChainGoesOn(board, move, after, side, rules)
                      ? Leaves(after, side, depth, move.to, rules)
                      : Leaves(after, opponent, depth - 1, -1, rules);
    }
    return leaves;
}

}  // namespace

std::uint64_t Perft(Side side, const BoardGrid& grid, std::int32_t depth, const RuleSettings& rules) {
    return Leaves(PackedBoard::FromGrid(grid), side, depth, -1, rules);
}

}  // namespace checkers
