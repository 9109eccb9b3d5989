#include "rules/MasterSearch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <span>

#include "rules/BoardTemplate.h"
#include "rules/PackedMoves.h"
#include "rules/SearchTable.h"

namespace checkers {

namespace {

using namespace squares;

// --- Search ----------------------------------------------------------------------------------------------

constexpr std::int32_t kInfinity = kMasterWin + 1;
constexpr int kMaxPly = 120;
constexpr int kMaxDepth = 60;
constexpr int kLookEvery = 1024;
// The table Master asks for: big enough for a budget's positions, small enough for a phone.
constexpr std::size_t kTableSlots = std::size_t{1} << 18;

// Whether side has any move at all, capture or not.
bool HasAnyMove(const PackedBoard& board, Side side, const RuleSettings& rules) {
    const SquareSet own = board.Own(side);
    const SquareSet men = own & ~board.kings;
    const SquareSet kings = own & board.kings;
    const std::int32_t forward = side == Side::PlayerTop ? 1 : -1;
    for (int d = 0; d < 4; ++d) {
        SquareSet movers = kings;
        if (RowStepIs(d, forward)) {
            movers |= men;
        }
        if ((Shift(movers, d) & board.empty) != 0) {
            return true;
        }
    }
    return HasCapture(board, side, rules);
}

// A won or lost value counts the plies from the root; the table keeps it counted from the node.
std::int32_t ToTable(std::int32_t value, int ply) {
    if (value >= kMasterWinFloor) {
        return value + ply;
    }
    if (value <= -kMasterWinFloor) {
        return value - ply;
    }
    return value;
}
std::int32_t FromTable(std::int32_t value, int ply) {
    if (value >= kMasterWinFloor) {
        return value - ply;
    }
    if (value <= -kMasterWinFloor) {
        return value + ply;
    }
    return value;
}

// The root's moves for the next iteration: the best first, the rest as they scored; ties keep their
// order.
void BestFirst(std::vector<PackedMove>& moves, std::vector<std::int32_t>& scores, PackedMove bestMove) {
    std::vector<std::size_t> order(moves.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (moves[a] == bestMove || moves[b] == bestMove) {
            return moves[a] == bestMove && !(moves[b] == bestMove);
        }
        return scores[a] > scores[b];
    });
    std::vector<PackedMove> sorted;
    std::vector<std::int32_t> sortedScores;
    for (const std::size_t k : order) {
        sorted.push_back(moves[k]);
        sortedScores.push_back(scores[k]);
    }
    moves = std::move(sorted);
    scores = std::move(sortedScores);
}

Movement ToMovement(const PackedBoard& board, PackedMove move) {
    return Movement(RowOf(move.from), ColumnOf(move.from), RowOf(move.to), ColumnOf(move.to),
                    (board.kings & Only(move.from)) != 0);
}

class MasterSearcher {
  public:
    MasterSearcher(const RuleSettings& rules, const MatchHistory* match, const SearchStop* stop,
                   const MasterLimits& limits)
        : rules_(rules), table_(*lease_), stop_(stop), limits_(limits), history_(2 * 64 * 64, 0) {
        table_.NewSearch(kTableSlots);
        start_ = std::chrono::steady_clock::now();
        if (match != nullptr) {
            // Only positions since the last turn that was not quiet can come back; the last of
            // them is the root itself.
            const std::span<const MatchHistory::Entry> since = match->Reversible();
            for (std::size_t n = 0; n + 1 < since.size(); ++n) {
                past_.push_back(since[n].position);
            }
            quietAtRoot_ = match->Current().quietTurns;
        }
    }

    MasterAnswer Run(const PackedBoard& board, Side side, int chain);

  private:
    std::int32_t Search(const PackedBoard& board, Side side, int depth, std::int32_t alpha, std::int32_t beta,
                        int chain, int ply, std::int32_t quiet);
    bool OutOfBudget();
    // Whether the position at ply, quiet turns after the last capture or man's move, is drawn by
    // repetition: its third time in the match, or its second within the search's own line.
    bool Repeated(const PackedBoard& board, Side side, int ply, std::int32_t quiet) const;
    // A move that cut off: a killer of its ply when it takes nothing, and more history for its side.
    void Reward(PackedMove move, int own, int depth, int ply);
    void Order(const MoveList& list, int own, PackedMove known, int ply, const PackedBoard& board,
               std::int64_t* keys) const;

    RuleSettings rules_;
    SearchTable::Lease lease_;
    SearchTable& table_;
    const SearchStop* stop_;
    MasterLimits limits_;
    std::chrono::steady_clock::time_point start_;
    std::uint64_t nodes_ = 0;
    int untilLook_ = 1;
    bool stopped_ = false;
    std::vector<SeenPosition> past_;
    std::int32_t quietAtRoot_ = 0;
    // The line being searched: the position entered at each ply.
    std::array<SeenPosition, kMaxPly + 1> line_{};
    std::array<std::array<PackedMove, 2>, kMaxPly + 1> killers_{};
    std::vector<std::uint32_t> history_;
};

bool MasterSearcher::OutOfBudget() {
    if (--untilLook_ > 0) {
        return stopped_;
    }
    untilLook_ = kLookEvery;
    if (nodes_ >= limits_.nodes || (stop_ != nullptr && stop_->load(std::memory_order_relaxed))) {
        stopped_ = true;
    } else {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        stopped_ = elapsed >= limits_.seconds;
    }
    return stopped_;
}

bool MasterSearcher::Repeated(const PackedBoard& board, Side side, int ply, std::int32_t quiet) const {
    int seen = 0;
    // The same side is to move every second turn back, as far as the quiet run goes.
    for (std::int32_t back = 2; back <= quiet; back += 2) {
        const int at = ply - back;
        if (at < 0 && static_cast<std::size_t>(-at) > past_.size()) {
            break;
        }
        const SeenPosition& earlier = at >= 0 ? line_[static_cast<std::size_t>(at)]
                                              : past_[past_.size() - static_cast<std::size_t>(-at)];
        if (earlier.toMove == side && earlier.board == board) {
            // Met before within the line searched: the side that let it come back can do so again.
            if (at > 0) {
                return true;
            }
            if (++seen == 2) {
                return true;
            }
        }
    }
    return false;
}

void MasterSearcher::Order(const MoveList& list, int own, PackedMove known, int ply, const PackedBoard& board,
                           std::int64_t* keys) const {
    const auto& killers = killers_[static_cast<std::size_t>(std::min(ply, kMaxPly))];
    for (std::size_t n = 0; n < list.count; ++n) {
        const PackedMove move = list.moves[n];
        if (move == known) {
            keys[n] = std::numeric_limits<std::int64_t>::max();
            continue;
        }
        std::int64_t key = history_[HistorySlot(own, move)];
        if (move == killers[0] || move == killers[1]) {
            key += std::int64_t{1} << 40;
        }
        if (list.captures && (board.kings & Only(move.taken)) != 0) {
            key += std::int64_t{1} << 41;
        }
        keys[n] = key;
    }
}

void MasterSearcher::Reward(PackedMove move, int own, int depth, int ply) {
    if (move.taken == PackedMove::kNone) {
        auto& killers = killers_[static_cast<std::size_t>(std::min(ply, kMaxPly))];
        if (!(killers[0] == move)) {
            killers[1] = killers[0];
            killers[0] = move;
        }
    }
    history_[HistorySlot(own, move)] += static_cast<std::uint32_t>(depth * depth + 1);
}

std::int32_t MasterSearcher::Search(const PackedBoard& board, Side side, int depth, std::int32_t alpha,
                                    std::int32_t beta, int chain, int ply, std::int32_t quiet) {
    ++nodes_;
    if (OutOfBudget()) {
        return 0;
    }
    if (chain < 0) {
        line_[static_cast<std::size_t>(ply)] = {board, side};
        if (ply > 0 &&
            (quiet >= MatchHistory::QuietTurnsForDraw(rules_.variant) || Repeated(board, side, ply, quiet))) {
            return 0;
        }
    }
    // Nothing beats a win right now, nor loses worse than a loss right now.
    alpha = std::max(alpha, -kMasterWin + ply);
    beta = std::min(beta, kMasterWin - ply);
    if (alpha >= beta) {
        return alpha;
    }
    const int own = side == Side::PlayerBottom ? 0 : 1;
    if (ply >= kMaxPly) {
        return MasterEvaluate(board, side, rules_);
    }
    // At the horizon only an exchange under way is searched on: a side to move that must capture.
    if (depth <= 0 && chain < 0 && !HasCapture(board, side, rules_)) {
        if (!HasAnyMove(board, side, rules_)) {
            return -kMasterWin + ply;
        }
        return MasterEvaluate(board, side, rules_);
    }
    depth = std::max(depth, 0);

    SearchTable::Entry& entry = table_.Slot(board, side, chain);
    PackedMove known{0, 0, 0, 0, 0};
    if (table_.Current(entry) && entry.Holds(board, side, chain)) {
        const std::int32_t value = FromTable(entry.value, ply);
        if (entry.depth >= depth && ply > 0 && SearchTable::Settles(entry.bound, value, alpha, beta)) {
            return value;
        }
        known = entry.move;
    }

    MoveList list;
    GenerateMoves(board, side, rules_, chain, Records::kDistinct, list);
    if (list.count == 0) {
        // Blocked, or no piece left: lost.
        return -kMasterWin + ply;
    }
    std::int64_t keys[MoveList::kCapacity];
    Order(list, own, known, ply, board, keys);

    const Side opponent = BoardTemplate::Opposite(side);
    const std::int32_t alphaAtStart = alpha;
    std::int32_t best = -kInfinity;
    PackedMove bestMove = list.moves[0];
    for (std::size_t n = 0; n < list.count; ++n) {
        BringBestForward(list, keys, n);
        const PackedMove move = list.moves[n];
        const PackedBoard after = Play(board, move, side);
        const bool reversible = QuietMove(board, move);
        const std::int32_t nextQuiet = reversible ? quiet + 1 : 0;
        std::int32_t value = 0;
        if (list.captures && ChainGoesOn(board, move, after, side, rules_)) {
            value = Search(after, side, depth, alpha, beta, move.to, ply + 1, 0);
        } else if (n == 0) {
            value = -Search(after, opponent, depth - 1, -beta, -alpha, -1, ply + 1, nextQuiet);
        } else {
            value = -Search(after, opponent, depth - 1, -alpha - 1, -alpha, -1, ply + 1, nextQuiet);
            if (value > alpha && value < beta) {
                value = -Search(after, opponent, depth - 1, -beta, -alpha, -1, ply + 1, nextQuiet);
            }
        }
        if (stopped_) {
            return 0;
        }
        if (TakeValue(value, move, best, bestMove, alpha, beta)) {
            Reward(move, own, depth, ply);
            break;
        }
    }
    table_.Keep(entry, board, side, chain, depth, ToTable(best, ply),
                SearchTable::BoundOf(best, alphaAtStart, beta), bestMove);
    return best;
}

MasterAnswer MasterSearcher::Run(const PackedBoard& board, Side side, int chain) {
    MasterAnswer answer;
    MoveList list;
    GenerateMoves(board, side, rules_, chain, Records::kDistinct, list);
    if (list.count == 0) {
        return answer;
    }
    answer.found = true;
    answer.move = ToMovement(board, list.moves[0]);
    answer.packed = list.moves[0];
    // A forced move needs no thought.
    if (list.count == 1) {
        return answer;
    }
    const Side opponent = BoardTemplate::Opposite(side);
    line_[0] = {board, side};
    // The root's moves, best first: each iteration starts with the best of the one before, the
    // others in the order of their last values.
    std::vector<PackedMove> moves(list.moves, list.moves + list.count);
    std::vector<std::int32_t> scores(moves.size(), 0);
    for (int depth = 1; depth <= kMaxDepth; ++depth) {
        std::int32_t alpha = -kInfinity;
        PackedMove bestMove = moves[0];
        bool complete = true;
        for (std::size_t n = 0; n < moves.size(); ++n) {
            const PackedMove move = moves[n];
            const PackedBoard after = Play(board, move, side);
            const bool reversible = QuietMove(board, move);
            const std::int32_t nextQuiet = reversible ? quietAtRoot_ + 1 : 0;
            std::int32_t value = 0;
            if (list.captures && ChainGoesOn(board, move, after, side, rules_)) {
                value = Search(after, side, depth, alpha, kInfinity, move.to, 1, 0);
            } else if (n == 0) {
                value = -Search(after, opponent, depth - 1, -kInfinity, -alpha, -1, 1, nextQuiet);
            } else {
                value = -Search(after, opponent, depth - 1, -alpha - 1, -alpha, -1, 1, nextQuiet);
                if (value > alpha && !stopped_) {
                    value = -Search(after, opponent, depth - 1, -kInfinity, -alpha, -1, 1, nextQuiet);
                }
            }
            if (stopped_) {
                complete = false;
                break;
            }
            scores[n] = n == 0 || value > alpha ? value : -kInfinity + static_cast<std::int32_t>(n);
            if (n == 0 || value > alpha) {
                alpha = value;
                bestMove = move;
            }
        }
        // A move of an unfinished iteration is taken only when it beat the best of the one before
        // in full, which the first move searched is.
        if (complete || !(bestMove == moves[0])) {
            answer.move = ToMovement(board, bestMove);
            answer.packed = bestMove;
            answer.value = alpha;
            if (complete) {
                answer.depth = depth;
            }
        }
        if (!complete) {
            break;
        }
        BestFirst(moves, scores, bestMove);
        // A win found is the quickest there is within this depth; a loss the slowest.
        if (alpha >= kMasterWinFloor && kMasterWin - alpha <= depth) {
            break;
        }
        if (alpha <= -kMasterWinFloor && kMasterWin + alpha <= depth) {
            break;
        }
    }
    answer.nodes = nodes_;
    return answer;
}

}  // namespace

MasterAnswer MasterMove(Side side, const BoardGrid& grid, const RuleSettings& rules,
                        std::optional<Square> chainFrom, const MatchHistory* match, const SearchStop* stop,
                        const MasterLimits& limits) {
    const PackedBoard board = PackedBoard::FromGrid(grid);
    // A match that has not reached this position, or a chain under way, tells nothing of the
    // draws ahead: the chain captures, so nothing before it can come back.
    const bool followsMatch = match != nullptr && !chainFrom && match->StandsAt(board, side);
    MasterSearcher searcher(rules, followsMatch ? match : nullptr, stop, limits);
    const int chain = chainFrom ? BitOf(chainFrom->i, chainFrom->j) : -1;
    MasterAnswer answer = searcher.Run(board, side, chain);
    if (answer.found && rules.Named()) {
        // The search keeps what a move does; the first route that does it is the one shown.
        const PackedMove chosen = answer.packed;
        for (const RoutedMove& routed : RoutedMoves(board, side, rules)) {
            if (routed.move == chosen) {
                for (const std::uint8_t landing : routed.landings) {
                    answer.route.push_back({RowOf(landing), ColumnOf(landing)});
                }
                break;
            }
        }
    }
    return answer;
}

}  // namespace checkers
