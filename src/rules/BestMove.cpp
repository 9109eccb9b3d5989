/*
 * Chooses the computer's move for a side from the squares as the tiles show them. The tiles become
 * a grid, the grid becomes a list of root moves each carrying the position it leads to, and a
 * Searcher returns the ones that share the best value. A generator made from the caller's seed
 * then picks one of them. Master settings bypass all of this and take the single answer of
 * MasterMove. The public entry points differ in what they pass on: a stop, a match history, a node
 * count or a route.
 */
#include <string_view>
#include <vector>

#include "rules/BoardTemplate.h"
#include "rules/Draw.h"
#include "rules/MasterSearch.h"
#include "rules/MoveRules.h"
#include "rules/RulesLog.h"
#include "rules/Search.h"

namespace checkers {

namespace {

// Under a named variant: every move of side whole, each route of a capture apart.
std::vector<Searcher::RootMove> WholeRootMoves(const BoardGrid& grid, Side side, const RuleSettings& rules) {
    const PackedBoard board = PackedBoard::FromGrid(grid);
    // A capture sequence is already complete in each entry, so the last field is false: the same
    // side does not move again after it.
    std::vector<Searcher::RootMove> root;
    for (const RoutedMove& routed : RoutedMoves(board, side, rules)) {
        const PackedMove move = routed.move;
        // Read from the position before the move, so a man that is crowned by this move is still
        // recorded as a man.
        const bool king = (board.kings & squares::Only(move.from)) != 0;
        Searcher::RootMove entry{Movement(squares::RowOf(move.from), squares::ColumnOf(move.from),
                                          squares::RowOf(move.to), squares::ColumnOf(move.to), king),
                                 Play(board, move, side).ToGrid(), false};
        for (const std::uint8_t landing : routed.landings) {
            entry.route.push_back({squares::RowOf(landing), squares::ColumnOf(landing)});
        }
        root.push_back(std::move(entry));
    }
    return root;
}

}  // namespace

// Named variants get whole capture sequences as root moves; otherwise a capture is a single jump
// and the search is told whether the same side goes on. An empty root list is passed to the search
// as it is, and callers check for an empty result.
BoardTemplate::BestMoves FindBestMoves(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                       RulesLog& log, std::optional<Square> chainFrom, std::uint64_t* nodes,
                                       const SearchStop* stop, const MatchHistory* match) {
    using B = BoardTemplate;
    WatchedRulesLog watched(log);
    const BoardGrid grid = B::CloneBoard(tiles, watched);
    std::vector<Searcher::RootMove> root;
    if (rules.Named()) {
        root = WholeRootMoves(grid, side, rules);
    }
    // Empty under a named variant, so the loop below adds nothing to the root built above.
    // EvalMoves writes to log and not to watched, so its flying king lines do not cause the
    // squares to be read again.
    const std::vector<Movement> moves =
        rules.Named() ? std::vector<Movement>{}
                      : ChainMoves(B::EvalMoves(grid, side, rules, log), grid, side, chainFrom);
    root.reserve(moves.size());
    for (const Movement& move : moves) {
        // Each move starts again from the squares, as the computer's turn always has. The squares
        // do not change meanwhile, so when reading them wrote no line, the first reading serves.
        const BoardGrid before = watched.Wrote() ? B::CloneBoard(tiles, log) : grid;
        BoardGrid after = before;
        B::ApplyMove(after, move, side);
        root.push_back(
            {move, after, SameSideMovesAgain(move, move.IsKill(before, side), after, side, rules)});
    }
    Searcher searcher(rules, stop);
    // Draws are watched only at the start of a turn and when the history ends at this very
    // position with this side to move; a history of another position would give wrong repetitions.
    if (match != nullptr && !chainFrom && match->StandsAt(PackedBoard::FromGrid(grid), side)) {
        searcher.WatchDraws(*match);
    }
    B::BestMoves best = searcher.BestAtRoot(side, root, rules.depth);
    if (nodes != nullptr) {
        *nodes = searcher.Nodes();
    }
    return best;
}

BoardTemplate::BestMoves BoardTemplate::CollectBestMoves(Side side, const TileGridView& tiles,
                                                         const RuleSettings& rules, RulesLog& log,
                                                         std::optional<Square> chainFrom,
                                                         const MatchHistory* match) {
    return FindBestMoves(side, tiles, rules, log, chainFrom, nullptr, nullptr, match);
}

Movement BoardTemplate::GetBestMove(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                    std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom) {
    return StoppableBestMove(side, tiles, rules, seed, log, chainFrom, nullptr);
}

Movement StoppableBestMove(Side side, const TileGridView& tiles, const RuleSettings& rules,
                           std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom,
                           const SearchStop* stop, const MatchHistory* match) {
    return StoppableBestChoice(side, tiles, rules, seed, log, chainFrom, stop, match).move;
}

ChosenMove StoppableBestChoice(Side side, const TileGridView& tiles, const RuleSettings& rules,
                               std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom,
                               const SearchStop* stop, const MatchHistory* match) {
    if (rules.Master()) {
        // Master plays its one best move: no draw, so a position always gets the same answer.
        const BoardGrid grid = BoardTemplate::CloneBoard(tiles, log);
        MasterAnswer answer = MasterMove(side, grid, rules, chainFrom, match, stop);
        return {answer.move, std::move(answer.route)};
    }
    MoveDraw draw(seed);
    BoardTemplate::BestMoves best = FindBestMoves(side, tiles, rules, log, chainFrom, nullptr, stop, match);
    if (best.moves.empty()) {
        return {};
    }
    // Index needs a count above zero, which the check for an empty list ensures. With three equal
    // moves the pick is 0, 1 or 2, and the same seed gives the same one.
    const std::size_t pick = draw.Index(best.moves.size());
    // Under a named variant every move has its route beside it.
    if (best.routes.size() == best.moves.size()) {
        return {best.moves[pick], std::move(best.routes[pick])};
    }
    return best.moves[pick];
}

}  // namespace checkers
