#include <vector>

#include "rules/BoardTemplate.h"
#include "rules/Draw.h"
#include "rules/Search.h"

namespace checkers {

BoardTemplate::BestMoves FindBestMoves(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                       RulesLog& log, std::optional<Square> chainFrom, std::uint64_t* nodes) {
    using B = BoardTemplate;
    const BoardGrid grid = B::CloneBoard(tiles, log);
    const std::vector<Movement> moves =
        ChainMoves(B::EvalMoves(grid, side, rules, log), grid, side, chainFrom);
    std::vector<Searcher::RootMove> root;
    root.reserve(moves.size());
    for (const Movement& move : moves) {
        // Each move starts again from the squares, as the computer's turn always has.
        const BoardGrid before = B::CloneBoard(tiles, log);
        BoardGrid after = before;
        B::ApplyMove(after, move, side);
        root.push_back(
            {move, after, SameSideMovesAgain(move, move.IsKill(before, side), after, side, rules)});
    }
    Searcher searcher(rules);
    B::BestMoves best = searcher.BestAtRoot(side, root, rules.depth);
    if (nodes != nullptr) {
        *nodes = searcher.Nodes();
    }
    return best;
}

BoardTemplate::BestMoves BoardTemplate::CollectBestMoves(Side side, const TileGridView& tiles,
                                                         const RuleSettings& rules, RulesLog& log,
                                                         std::optional<Square> chainFrom) {
    return FindBestMoves(side, tiles, rules, log, chainFrom);
}

Movement BoardTemplate::GetBestMove(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                    std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom) {
    MoveDraw draw(seed);
    const BestMoves best = CollectBestMoves(side, tiles, rules, log, chainFrom);
    if (best.moves.empty()) {
        return Movement();
    }
    return best.moves[draw.Index(best.moves.size())];
}

}  // namespace checkers
