#include "rules/Search.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "rules/Evaluation.h"

namespace checkers {

namespace {

constexpr std::int64_t kKiller = std::int64_t{1} << 31;
constexpr std::int64_t kTakesKing = std::int64_t{1} << 32;

int Index(Side side) {
    return side == Side::PlayerBottom ? 0 : 1;
}

// The table size asked for a search to depth: 2^(8 + 2 depth) slots, 2^16 at the hard level,
// a size chosen by measurement (see SearchTable.cpp).
std::size_t TableSlotsFor(std::int32_t depth) {
    if (depth <= 1) {
        return 0;
    }
    return std::size_t{1} << std::min<std::int32_t>(8 + 2 * depth, 24);
}

// Whether move, a plain move that was legal in some position, is one of side's moves on board
// when side has no capture: its piece stands on from, and to is a step forward for a man, a step
// for a short king and a square in sight for a flying king.
bool PlainMoveOpen(const PackedBoard& board, Side side, PackedMove move, const RuleSettings& rules) {
    using namespace squares;
    if (move.from == move.to || (board.Own(side) & Only(move.from)) == 0 ||
        (board.empty & Only(move.to)) == 0) {
        return false;
    }
    if ((board.kings & Only(move.from)) == 0) {
        const std::int32_t forward = side == Side::PlayerTop ? 1 : -1;
        return (Neighbors(move.from) & Only(move.to)) != 0 && RowOf(move.to) - RowOf(move.from) == forward;
    }
    const SquareSet reach =
        rules.FlyingKings() ? DiagonalReach(move.from, ~board.empty) : Neighbors(move.from);
    return (reach & Only(move.to)) != 0;
}

int ChainOf(std::optional<Square> square) {
    return square ? squares::BitOf(square->i, square->j) : -1;
}

}  // namespace

Searcher::Searcher(const RuleSettings& rules, const SearchStop* stop)
    : rules_(rules), table_(*lease_), stop_(stop), history_(2 * 64 * 64, 0) {}

void Searcher::WatchDraws(const MatchHistory& history) {
    const std::span<const MatchHistory::Entry> since = history.Reversible();
    line_.clear();
    for (const MatchHistory::Entry& entry : since) {
        line_.push_back(entry.position);
    }
    rootAt_ = line_.size() - 1;
    quietAtRoot_ = history.Current().quietTurns;
    watching_ = true;
}

bool Searcher::DrawnAt(const PackedBoard& after, Side next) const {
    // line_ holds the root and the quiet turns made since it; this turn is one more.
    const int quiet = quietAtRoot_ + static_cast<int>(line_.size() - rootAt_);
    if (quiet >= MatchHistory::QuietTurnsForDraw(rules_.variant)) {
        return true;
    }
    const SeenPosition now{after, next};
    return std::count(line_.begin(), line_.end(), now) + 1 >= MatchHistory::kRepetitionsForDraw;
}

template <class SearchAfter>
std::int32_t Searcher::Turn(const PackedBoard& before, const PackedBoard& after, Side next,
                            SearchAfter&& search) {
    if (!onLine_) {
        return search();
    }
    if (!QuietTurn(before, after)) {
        // Nothing after a capture or a man's move can stand where the match stood before it.
        onLine_ = false;
        const std::int32_t value = search();
        onLine_ = true;
        return value;
    }
    if (DrawnAt(after, next)) {
        return 0;
    }
    line_.push_back({after, next});
    const std::int32_t value = search();
    line_.pop_back();
    return value;
}

void Searcher::Prepare(std::int32_t depth) {
    if (!prepared_) {
        table_.NewSearch(TableSlotsFor(depth));
        prepared_ = true;
    }
}

std::int32_t Searcher::NegaMax(Side side, const BoardGrid& grid, std::int32_t depth,
                               std::optional<Square> chainFrom) {
    return Search(side, grid, depth, -kInfinity, kInfinity, chainFrom);
}

std::int32_t Searcher::Search(Side side, const BoardGrid& grid, std::int32_t depth, std::int32_t alpha,
                              std::int32_t beta, std::optional<Square> chainFrom) {
    Prepare(depth);
    return Search(PackedBoard::FromGrid(grid), side, depth, alpha, beta, ChainOf(chainFrom), 0);
}

void Searcher::Order(const PackedBoard& board, const MoveList& list, Side side, PackedMove known, int ply,
                     std::int64_t* keys) const {
    // Captures of kings first, then the moves that cut off elsewhere. Ordering by what a move
    // gains at once measured worse than this on the worst cases, and so did null windows inside
    // the tree (the root uses them).
    const auto& killers = killers_[static_cast<std::size_t>(std::min(ply, kMaxPly - 1))];
    for (std::size_t n = 0; n < list.count; ++n) {
        const PackedMove move = list.moves[n];
        if (move == known) {
            keys[n] = std::numeric_limits<std::int64_t>::max();
            continue;
        }
        std::int64_t key = std::min<std::int64_t>(history_[HistorySlot(Index(side), move)], kKiller - 1);
        if (move == killers[0] || move == killers[1]) {
            key += kKiller;
        }
        if (list.captures && (board.kings & squares::Only(move.taken)) != 0) {
            key += kTakesKing;
        }
        keys[n] = key;
    }
}

void Searcher::Reward(PackedMove move, Side side, std::int32_t depth, int ply) {
    auto& killers = killers_[static_cast<std::size_t>(std::min(ply, kMaxPly - 1))];
    if (move.taken == PackedMove::kNone && !(killers[0] == move)) {
        killers[1] = killers[0];
        killers[0] = move;
    }
    history_[HistorySlot(Index(side), move)] += static_cast<std::uint32_t>(depth * depth);
}

std::int32_t Searcher::Search(const PackedBoard& board, Side side, std::int32_t depth, std::int32_t alpha,
                              std::int32_t beta, int chain, int ply) {
    ++nodes_;
    if (stop_ != nullptr && --untilLook_ == 0) {
        untilLook_ = kLookEvery;
        stopped_ = stopped_ || stop_->load(std::memory_order_relaxed);
    }
    if (stopped_) {
        return 0;
    }
    if (depth <= 0) {
        return Evaluate(board, side, rules_);
    }
    const bool onLine = onLine_;
    // The value depends on the exact depth, so only an entry for this very depth answers; one of
    // another depth still knows a good first move. In the middle of a chain only one piece moves,
    // so the chain's square is part of the key.
    SearchTable::Entry& entry = table_.Slot(board, side, chain);
    PackedMove known{0, 0, 0, 0, 0};
    if (!onLine && table_.Current(entry) && entry.Holds(board, side, chain)) {
        if (entry.depth == depth && SearchTable::Settles(entry.bound, entry.value, alpha, beta)) {
            return entry.value;
        }
        known = entry.move;
    }
    const std::int32_t alphaAtStart = alpha;
    std::int32_t best = kNoValue;
    PackedMove bestMove{0, 0, 0, 0, 0};
    const auto store = [&] {
        if (onLine) {
            return best;
        }
        table_.Keep(entry, board, side, chain, depth, best, SearchTable::BoundOf(best, alphaAtStart, beta),
                    bestMove);
        return best;
    };

    if (!onLine && depth == 1 && chain < 0 && !HasCapture(board, side, rules_)) {
        bool anyMove = false;
        best = LastPlainPly(board, side, alpha, beta, known, bestMove, anyMove);
        if (!anyMove) {
            return Evaluate(board, side, rules_);
        }
        return store();
    }

    const Side opponent = BoardTemplate::Opposite(side);
    // Most nodes cut off with their first move, and that is mostly the plain move that cut off
    // a sibling. Tried before any list is made, it saves making one.
    PackedMove early{0, 0, 0, 0, 0};
    if (!onLine && chain < 0) {
        const PackedMove& killer = killers_[static_cast<std::size_t>(std::min(ply, kMaxPly - 1))][0];
        const PackedMove candidate = known.from != known.to ? known : killer;
        if (candidate.taken == PackedMove::kNone && PlainMoveOpen(board, side, candidate, rules_) &&
            !HasCapture(board, side, rules_)) {
            early = candidate;
            best = -Search(Play(board, early, side), opponent, depth - 1, -beta, -alpha, -1, ply + 1);
            if (stopped_) {
                return 0;
            }
            bestMove = early;
            if (best > alpha) {
                alpha = best;
                if (alpha >= beta) {
                    Reward(early, side, depth, ply);
                    return store();
                }
            }
        }
    }

    MoveList list;
    GenerateMoves(board, side, rules_, chain, Records::kDistinct, list);
    if (list.count == 0) {
        return Evaluate(board, side, rules_);
    }
    // A forced move needs no order.
    std::int64_t keys[MoveList::kCapacity];
    const bool choice = list.count > 1;
    if (choice) {
        Order(board, list, side, known, ply, keys);
    }

    for (std::size_t n = 0; n < list.count; ++n) {
        if (choice) {
            BringBestForward(list, keys, n);
        }
        const PackedMove move = list.moves[n];
        if (move == early) {
            continue;
        }
        const PackedBoard after = Play(board, move, side);

        std::int32_t value = 0;
        if (list.captures && ChainGoesOn(board, move, after, side, rules_)) {
            // The same side again, at the same depth, and the value is not turned over.
            value = Turn(board, after, side,
                         [&] { return Search(after, side, depth, alpha, beta, move.to, ply + 1); });
        } else if (depth == 1) {
            value = Turn(board, after, opponent, [&] {
                ++nodes_;
                return Evaluate(after, side, rules_);
            });
        } else {
            value = Turn(board, after, opponent,
                         [&] { return -Search(after, opponent, depth - 1, -beta, -alpha, -1, ply + 1); });
        }
        // A stopped search leaves the table as it is: nothing it found since is true.
        if (stopped_) {
            return 0;
        }
        if (TakeValue(value, move, best, bestMove, alpha, beta)) {
            Reward(move, side, depth, ply);
            break;
        }
    }
    return store();
}

BoardTemplate::BestMoves Searcher::MovesOfValue(const std::vector<RootMove>& moves,
                                                const std::vector<std::int32_t>& value, std::int32_t best) {
    BoardTemplate::BestMoves result;
    result.value = best;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        if (value[k] == best && best != kNoValue) {
            result.moves.push_back(moves[k].move);
            if (!moves[k].route.empty()) {
                result.routes.push_back(moves[k].route);
            }
        }
    }
    return result;
}

BoardTemplate::BestMoves Searcher::BestAtRoot(Side side, const std::vector<RootMove>& moves,
                                              std::int32_t depth) {
    Prepare(depth);
    const Side opponent = BoardTemplate::Opposite(side);
    const std::size_t count = moves.size();

    // Search the promising moves first; the list is rebuilt in generation order at the end.
    std::vector<PackedBoard> packed(count);
    std::vector<std::int32_t> promise(count);
    for (std::size_t k = 0; k < count; ++k) {
        packed[k] = PackedBoard::FromGrid(moves[k].after);
        promise[k] = Evaluate(packed[k], side, rules_);
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return promise[a] > promise[b]; });

    // The root stands on the watched line when there is one.
    const PackedBoard rootBoard = watching_ ? line_[rootAt_].board : PackedBoard{};
    onLine_ = watching_;

    // Exact values of the moves that reached the best so far; the others cannot be among the best.
    std::vector<std::int32_t> value(count, kNoValue);
    std::vector<bool> searched(count, false);
    std::int32_t best = kNoValue;
    for (const std::size_t k : order) {
        if (stopped_) {
            break;
        }
        const auto twin = std::find_if(order.begin(), order.end(), [&](std::size_t other) {
            return searched[other] && moves[other].move == moves[k].move &&
                   moves[other].after == moves[k].after;
        });
        if (twin != order.end()) {
            // The same record twice gives the same position, so the same value; so do two routes
            // of a whole capture that take the same pieces.
            value[k] = value[*twin];
            searched[k] = true;
            continue;
        }
        const RootMove& root = moves[k];
        const PackedBoard& after = packed[k];
        const int chain = squares::BitOf(root.move._toI, root.move._toJ);
        const auto valueIn = [&](std::int32_t alpha, std::int32_t beta) {
            if (root.sameSideAgain) {
                return Turn(rootBoard, after, side,
                            [&] { return Search(after, side, depth, alpha, beta, chain, 1); });
            }
            return Turn(rootBoard, after, opponent,
                        [&] { return -Search(after, opponent, depth, -beta, -alpha, -1, 1); });
        };
        searched[k] = true;
        if (best == kNoValue) {
            value[k] = valueIn(-kInfinity, kInfinity);
            best = value[k];
            continue;
        }
        // A move's value matters only when it reaches the best so far, and ties are common. Two
        // null-window questions tell below, equal and above apart: is it at least the best, and
        // if so, is it more? A null window proves a move worse more cheaply than a window around
        // the best, which also asks for the exact value of replies that tie. Only a move
        // that beats the best is searched for its exact value.
        if (valueIn(best - 1, best) <= best - 1) {
            continue;
        }
        const std::int32_t v = valueIn(best, best + 1);
        value[k] = v <= best ? best : valueIn(best, kInfinity);
        best = value[k];
    }

    return MovesOfValue(moves, value, best);
}

}  // namespace checkers
