#include "rules/Search.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "rules/Evaluation.h"

namespace checkers {

namespace {

// Window ends. Scores stay far inside, and the negated ends never overflow.
constexpr std::int32_t kInfinity = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kNoValue = std::numeric_limits<std::int32_t>::min();

constexpr std::int64_t kKiller = std::int64_t{1} << 31;
constexpr std::int64_t kTakesKing = std::int64_t{1} << 32;

Side Other(Side side) {
    return side == Side::PlayerBottom ? Side::PlayerTop : Side::PlayerBottom;
}

int Index(Side side) {
    return side == Side::PlayerBottom ? 0 : 1;
}

std::size_t HistorySlot(Side side, PackedMove move) {
    return (static_cast<std::size_t>(Index(side)) * 64 + move.from) * 64 + move.to;
}

// About how many positions a search to depth meets in the hardest positions.
std::size_t WorkFor(std::int32_t depth) {
    if (depth <= 1) {
        return 0;
    }
    return std::size_t{1} << std::min<std::int32_t>(10 + 2 * depth, 24);
}

int ChainOf(std::optional<Square> square) {
    return square ? squares::BitOf(square->i, square->j) : -1;
}

}  // namespace

Searcher::Searcher(const RuleSettings& rules)
    : rules_(rules), table_(SearchTable::ForThisThread()), history_(2 * 64 * 64, 0) {}

void Searcher::Prepare(std::int32_t depth) {
    if (!prepared_) {
        table_.NewSearch(WorkFor(depth));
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
    // gains at once measured worse than this on the worst cases, and so did null windows.
    const auto& killers = killers_[static_cast<std::size_t>(std::min(ply, kMaxPly - 1))];
    for (std::size_t n = 0; n < list.count; ++n) {
        const PackedMove move = list.moves[n];
        if (move == known) {
            keys[n] = std::numeric_limits<std::int64_t>::max();
            continue;
        }
        std::int64_t key = std::min<std::int64_t>(history_[HistorySlot(side, move)], kKiller - 1);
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
    history_[HistorySlot(side, move)] += static_cast<std::uint32_t>(depth * depth);
}

std::int32_t Searcher::Search(const PackedBoard& board, Side side, std::int32_t depth, std::int32_t alpha,
                              std::int32_t beta, int chain, int ply) {
    ++nodes_;
    if (depth <= 0) {
        return Evaluate(board, side, rules_);
    }
    // The value depends on the exact depth, so only an entry for this very depth answers; one of
    // another depth still knows a good first move. In the middle of a chain only one piece moves,
    // so the chain's square is part of the key.
    SearchTable::Entry& entry = table_.Slot(board, side, chain);
    PackedMove known{0, 0, 0};
    if (table_.Current(entry) && entry.Holds(board, side, chain)) {
        if (entry.depth == depth && (entry.bound == SearchTable::kExact ||
                                     (entry.bound == SearchTable::kLower && entry.value >= beta) ||
                                     (entry.bound == SearchTable::kUpper && entry.value <= alpha))) {
            return entry.value;
        }
        known = entry.move;
    }

    MoveList list;
    GenerateMoves(board, side, rules_, chain, Records::kDistinct, list);
    if (list.count == 0) {
        return Evaluate(board, side, rules_);
    }
    const Side opponent = Other(side);
    const std::int32_t alphaAtStart = alpha;
    std::int32_t best = kNoValue;
    PackedMove bestMove = list.moves[0];
    const auto store = [&] {
        // The slot may hold another position; this one is fresher.
        entry.board = board;
        entry.side = static_cast<std::uint8_t>(side);
        entry.chain = static_cast<std::int8_t>(chain);
        entry.depth = static_cast<std::uint8_t>(depth);
        entry.value = best;
        entry.bound = best <= alphaAtStart ? SearchTable::kUpper
                                           : (best >= beta ? SearchTable::kLower : SearchTable::kExact);
        entry.move = bestMove;
        table_.Stamp(entry);
        return best;
    };
    if (depth == 1 && !list.captures) {
        // Every move ends in a leaf, whose score is the move's value: ordering costs more than it
        // saves, apart from trying first the move that was best here before.
        for (std::size_t n = 0; n < list.count; ++n) {
            if (list.moves[n] == known) {
                std::swap(list.moves[0], list.moves[n]);
                break;
            }
        }
        // A move whose bound cannot beat what is already known needs no score of its own; the
        // bound then stands for it, so a node that fails low still answers an upper bound.
        const PlainMoveBound bound(board, side, rules_);
        const std::int32_t material = MaterialScore(board, side);
        for (std::size_t n = 0; n < list.count; ++n) {
            const PackedMove move = list.moves[n];
            if (n != 0) {
                const std::int32_t most = bound.After(board, move, side);
                if (most <= std::max(alpha, best)) {
                    best = std::max(best, most);
                    continue;
                }
            }
            ++nodes_;
            const std::int32_t value = material + MaterialGain(board, move, side) +
                                       DangerScore(Play(board, move, side), side, rules_);
            if (value > best) {
                best = value;
                bestMove = list.moves[n];
                if (value >= beta) {
                    break;
                }
            }
        }
        return store();
    }
    std::int64_t keys[MoveList::kCapacity];
    Order(board, list, side, known, ply, keys);

    for (std::size_t n = 0; n < list.count; ++n) {
        std::size_t pick = n;
        for (std::size_t k = n + 1; k < list.count; ++k) {
            if (keys[k] > keys[pick]) {
                pick = k;
            }
        }
        std::swap(list.moves[n], list.moves[pick]);
        std::swap(keys[n], keys[pick]);
        const PackedMove move = list.moves[n];
        const PackedBoard after = Play(board, move, side);

        std::int32_t value = 0;
        if (list.captures && ChainGoesOn(move, after, side, rules_)) {
            // The same side again, at the same depth, and the value is not turned over.
            value = Search(after, side, depth, alpha, beta, move.to, ply + 1);
        } else if (depth == 1) {
            ++nodes_;
            value = Evaluate(after, side, rules_);
        } else {
            value = -Search(after, opponent, depth - 1, -beta, -alpha, -1, ply + 1);
        }
        if (value > best) {
            best = value;
            bestMove = move;
            if (value > alpha) {
                alpha = value;
                if (alpha >= beta) {
                    Reward(move, side, depth, ply);
                    break;
                }
            }
        }
    }

    return store();
}

BoardTemplate::BestMoves Searcher::BestAtRoot(Side side, const std::vector<RootMove>& moves,
                                              std::int32_t depth) {
    Prepare(depth);
    const Side opponent = Other(side);
    const std::size_t count = moves.size();

    // Search the promising moves first; the list is rebuilt in generation order at the end.
    std::vector<std::int32_t> promise(count);
    for (std::size_t k = 0; k < count; ++k) {
        promise[k] = BoardTemplate::BoardScore(moves[k].after, side, rules_);
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return promise[a] > promise[b]; });

    // Exact values of the moves that reached the best so far; the others cannot be among the best.
    std::vector<std::int32_t> value(count, kNoValue);
    std::vector<bool> searched(count, false);
    std::int32_t best = kNoValue;
    for (const std::size_t k : order) {
        const auto twin = std::find_if(order.begin(), order.end(), [&](std::size_t other) {
            return searched[other] && moves[other].move == moves[k].move;
        });
        if (twin != order.end()) {
            // The same record twice gives the same position, so the same value.
            value[k] = value[*twin];
            searched[k] = true;
            continue;
        }
        const RootMove& root = moves[k];
        const PackedBoard after = PackedBoard::FromGrid(root.after);
        const int chain = squares::BitOf(root.move._toI, root.move._toJ);
        const auto valueIn = [&](std::int32_t alpha, std::int32_t beta) {
            return root.sameSideAgain ? Search(after, side, depth, alpha, beta, chain, 1)
                                      : -Search(after, opponent, depth, -beta, -alpha, -1, 1);
        };
        searched[k] = true;
        if (best == kNoValue) {
            value[k] = valueIn(-kInfinity, kInfinity);
            best = value[k];
            continue;
        }
        // A move's value matters only when it reaches the best so far, and ties are common: ask
        // first whether it is below, equal or above, which is cheap, and search for the exact
        // value only of a move that beats the best.
        const std::int32_t v = valueIn(best - 1, best + 1);
        if (v <= best - 1) {
            continue;
        }
        value[k] = v == best ? v : valueIn(best, kInfinity);
        best = value[k];
    }

    BoardTemplate::BestMoves result;
    result.value = best;
    for (std::size_t k = 0; k < count; ++k) {
        if (value[k] == best && best != kNoValue) {
            result.moves.push_back(moves[k].move);
        }
    }
    return result;
}

}  // namespace checkers
