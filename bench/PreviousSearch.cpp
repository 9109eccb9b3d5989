#include "PreviousSearch.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>

#include "rules/Generate.h"

namespace checkers {

namespace {

// Window ends. Scores stay far inside, and the negated ends never overflow.
constexpr std::int32_t kInfinity = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kNoValue = std::numeric_limits<std::int32_t>::min();

constexpr std::size_t kInitialMoveStack = 512;
constexpr std::size_t kTableSize = std::size_t{1} << 12;
enum Bound : std::uint8_t { kExact, kLower, kUpper };

constexpr std::uint64_t Bit(std::int32_t i, std::int32_t j) {
    return std::uint64_t{1} << ((i - 1) * 8 + (j - 1));
}

// For each playing square: itself and its diagonal neighbours on the board. A square's part of
// the score reads only these.
constexpr std::array<std::uint64_t, 64> kAround = [] {
    std::array<std::uint64_t, 64> around{};
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            std::uint64_t mask = Bit(i, j);
            for (const std::int32_t di : {-1, 1}) {
                for (const std::int32_t dj : {-1, 1}) {
                    if (generate::InArea(i + di, j + dj)) {
                        mask |= Bit(i + di, j + dj);
                    }
                }
            }
            around[static_cast<std::size_t>((i - 1) * 8 + (j - 1))] = mask;
        }
    }
    return around;
}();

std::uint64_t Around(std::int32_t i, std::int32_t j) {
    return kAround[static_cast<std::size_t>((i - 1) * 8 + (j - 1))];
}

std::size_t Index(Side side) {
    return side == Side::PlayerBottom ? 0 : 1;
}

int BitOf(std::int32_t i, std::int32_t j) {
    return (i - 1) * 8 + (j - 1);
}

// The chain rule as this search shipped with it: any landing on the crowning row ends the chain,
// a king's as well as a man's. Kept so the comparison stays with the search as it was.
bool ChainRuleAsShipped(const Movement& move, bool captured, const BoardGrid& after, Side side,
                        const RuleSettings& rules) {
    return captured && !Movement::BecomeAKing(move, side) &&
           BoardTemplate::CanKillAgain(move, after, side, rules);
}

int ChainOf(std::optional<Square> square) {
    return square ? BitOf(square->i, square->j) : -1;
}

// Writes a node's moves on top of the search's move stack. Plain moves are dropped as soon as a
// capture turns up, since the list then holds captures only.
template <bool kAllRecords>
struct StackSink {
    static constexpr bool kSkipFlyingKingJumps = !kAllRecords;

    std::vector<Movement>& moves;
    std::size_t base;
    std::size_t top;
    bool capture = false;

    bool WantsQuiet() const { return !capture; }
    void Quiet(const Movement& move) { Push(move); }
    void Capture(const Movement& move) {
        if (!capture) {
            capture = true;
            top = base;
        }
        Push(move);
    }
    void FlyingKingDone() {}
    void Push(const Movement& move) {
        if (top == moves.size()) {
            moves.resize(moves.size() * 2);
        }
        moves[top++] = move;
    }
};

std::uint16_t Pack(const Movement& move) {
    return static_cast<std::uint16_t>(((move._fromI * 9 + move._fromJ) * 9 + move._toI) * 9 + move._toJ);
}

// A plain move back from its packed squares: such a move goes as a king exactly when its piece is one.
Movement UnpackPlain(std::uint16_t packed, const BoardGrid& grid) {
    const std::int32_t toJ = packed % 9;
    const std::int32_t toI = packed / 9 % 9;
    const std::int32_t fromJ = packed / 81 % 9;
    const std::int32_t fromI = packed / 729;
    return Movement(fromI, fromJ, toI, toJ, grid[fromI][fromJ] > 2);
}

}  // namespace

PreviousSearcher::PreviousSearcher(const RuleSettings& rules)
    : rules_(rules), moves_(kInitialMoveStack), keys_(kInitialMoveStack) {}

void PreviousSearcher::Start(const BoardGrid& grid, std::int32_t depth) {
    // Shallow searches meet too few positions twice to pay for the table.
    if (depth >= 2 && table_.empty()) {
        table_.resize(kTableSize);
    }
    work_ = grid;
    key_ = PositionKey::Of(grid);
    pieces_ = {0, 0};
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if (grid[i][j] >= 1) {
                pieces_[grid[i][j] % 2 == 1 ? 0 : 1] |= Bit(i, j);
            }
        }
    }
}

template <bool kAllRecords>
bool PreviousSearcher::Generate(Side side, int chain) {
    StackSink<kAllRecords> sink{moves_, top_, top_};
    // Lowest square first is row by row, column by column: the order of the full scan.
    const std::uint64_t movers = chain < 0 ? pieces_[Index(side)] : std::uint64_t{1} << chain;
    for (std::uint64_t own = movers; own != 0; own &= own - 1) {
        const int square = std::countr_zero(own);
        generate::PieceMoves(work_, square / 8 + 1, square % 8 + 1, side, rules_, sink);
    }
    top_ = sink.top;
    if (keys_.size() < moves_.size()) {
        keys_.resize(moves_.size());
    }
    return sink.capture;
}

MoveUndo PreviousSearcher::Make(const Movement& move, Side side, PathSquare taken) {
    const MoveUndo undo = ApplyTracked(work_, move, side, taken);
    key_.Set(move._fromI, move._fromJ, work_[move._fromI][move._fromJ]);
    key_.Set(move._toI, move._toJ, work_[move._toI][move._toJ]);
    pieces_[Index(side)] ^= Bit(move._fromI, move._fromJ) | Bit(move._toI, move._toJ);
    if (undo.capturedI != 0) {
        key_.Set(undo.capturedI, undo.capturedJ, BoardTemplate::_FREEPOSITION);
        pieces_[1 - Index(side)] ^= Bit(undo.capturedI, undo.capturedJ);
    }
    return undo;
}

void PreviousSearcher::Unmake(const Movement& move, Side side, const MoveUndo& undo) {
    TakeBack(work_, move, undo);
    key_.Set(move._fromI, move._fromJ, undo.fromValue);
    key_.Set(move._toI, move._toJ, BoardTemplate::_FREEPOSITION);
    pieces_[Index(side)] ^= Bit(move._fromI, move._fromJ) | Bit(move._toI, move._toJ);
    if (undo.capturedI != 0) {
        key_.Set(undo.capturedI, undo.capturedJ, undo.capturedValue);
        pieces_[1 - Index(side)] ^= Bit(undo.capturedI, undo.capturedJ);
    }
}

std::int32_t PreviousSearcher::PartsOf(std::uint64_t squares, Side side) const {
    std::int32_t total = 0;
    for (; squares != 0; squares &= squares - 1) {
        const int square = std::countr_zero(squares);
        total += SquareScore(work_, square / 8 + 1, square % 8 + 1, side, rules_);
    }
    return total;
}

std::int32_t PreviousSearcher::Gain(const Movement& move, Side side, PathSquare taken) {
    // Only the parts of the pieces on and next to the squares the move touches can change.
    std::uint64_t near = Around(move._fromI, move._fromJ) | Around(move._toI, move._toJ);
    if (taken.i != 0) {
        near |= Around(taken.i, taken.j);
    }
    const std::int32_t before = PartsOf(near & (pieces_[0] | pieces_[1]), side);
    const MoveUndo undo = ApplyTracked(work_, move, side, taken);
    std::uint64_t piecesAfter =
        (pieces_[0] | pieces_[1]) ^ Bit(move._fromI, move._fromJ) ^ Bit(move._toI, move._toJ);
    if (taken.i != 0) {
        piecesAfter ^= Bit(taken.i, taken.j);
    }
    const std::int32_t after = PartsOf(near & piecesAfter, side);
    TakeBack(work_, move, undo);
    return after - before;
}

PreviousSearcher::Entry* PreviousSearcher::Probe(Side side, std::int32_t depth, int chain) {
    if (table_.empty()) {
        return &spare_;
    }
    const std::uint64_t h = key_.Hash() ^ (static_cast<std::uint64_t>(side) << 7) ^
                            static_cast<std::uint64_t>(depth) ^ (static_cast<std::uint64_t>(chain + 1) << 8);
    return &table_[static_cast<std::size_t>(h & (kTableSize - 1))];
}

std::int32_t PreviousSearcher::NegaMax(Side side, const BoardGrid& grid, std::int32_t depth,
                                       std::optional<Square> chainFrom) {
    return Search(side, grid, depth, -kInfinity, kInfinity, chainFrom);
}

std::int32_t PreviousSearcher::Search(Side side, const BoardGrid& grid, std::int32_t depth,
                                      std::int32_t alpha, std::int32_t beta,
                                      std::optional<Square> chainFrom) {
    Start(grid, depth);
    return Search(side, BoardTemplate::BoardScore(grid, side, rules_), depth, alpha, beta,
                  ChainOf(chainFrom));
}

std::int32_t PreviousSearcher::Search(Side side, std::int32_t score, std::int32_t depth, std::int32_t alpha,
                                      std::int32_t beta, int chain) {
    ++nodes_;
    if (depth <= 0) {
        return score;
    }
    // The value depends on the exact depth, so only an entry for this very depth and side helps;
    // in the middle of a chain only one piece moves, so the chain's square is part of the key.
    Entry* entry = Probe(side, depth, chain);
    const bool known =
        entry->depth == depth && entry->side == side && entry->chain == chain && entry->key == key_;
    if (known && (entry->bound == kExact || (entry->bound == kLower && entry->value >= beta) ||
                  (entry->bound == kUpper && entry->value <= alpha))) {
        return entry->value;
    }
    if (depth == 1 && chain < 0 && !HasCapture(side)) {
        return QuietLastPly(side, score, alpha, beta, *entry, known);
    }

    const std::size_t base = top_;
    const bool captures = Generate<false>(side, chain);
    // In the middle of a chain only captures go on it.
    if (chain >= 0 && !captures) {
        top_ = base;
    }
    const std::size_t end = top_;
    if (end == base) {
        return score;
    }
    // A node's moves are all captures or all plain, so plain moves need no look for a taken piece.
    const auto takenBy = [&](const Movement& move) {
        return captures ? FirstOpponentOnPath(work_, move, side) : PathSquare{0, 0};
    };
    const Side opponent = BoardTemplate::Opposite(side);

    // The move that was best here before goes first. Above the last ply the others follow by
    // what they gain right away: good first moves narrow the window for the rest. On the last ply
    // a move's gain is its whole value, so it is worked out only when the move's turn comes.
    std::size_t first = base;
    if (known) {
        for (std::size_t n = base; n < end; ++n) {
            if (Pack(moves_[n]) == entry->move) {
                std::swap(moves_[base], moves_[n]);
                ++first;
                break;
            }
        }
    }
    const bool lastPly = depth == 1;
    if (!lastPly) {
        for (std::size_t n = base; n < end; ++n) {
            keys_[n] = Gain(moves_[n], side, takenBy(moves_[n]));
        }
    }

    const std::int32_t alphaAtStart = alpha;
    std::int32_t best = kNoValue;
    std::uint16_t bestMove = 0;
    for (std::size_t n = base; n < end; ++n) {
        if (!lastPly && n >= first) {
            std::size_t pick = n;
            for (std::size_t k = n + 1; k < end; ++k) {
                if (keys_[k] > keys_[pick]) {
                    pick = k;
                }
            }
            std::swap(moves_[n], moves_[pick]);
            std::swap(keys_[n], keys_[pick]);
        }
        // The children below may grow the stack, so keep the move itself, not a reference.
        const Movement move = moves_[n];
        const PathSquare taken = takenBy(move);
        const std::int32_t after = score + (lastPly ? Gain(move, side, taken) : keys_[n]);
        const MoveUndo undo = Make(move, side, taken);
        std::int32_t value = 0;
        if (ChainRuleAsShipped(move, undo.capturedI != 0, work_, side, rules_)) {
            value = Search(side, after, depth, alpha, beta, BitOf(move._toI, move._toJ));
        } else if (lastPly) {
            ++nodes_;
            value = after;
        } else {
            value = -Search(opponent, -after, depth - 1, -beta, -alpha, -1);
        }
        Unmake(move, side, undo);
        if (value > best) {
            best = value;
            bestMove = Pack(move);
            if (value > alpha) {
                alpha = value;
                if (alpha >= beta) {
                    break;
                }
            }
        }
    }
    top_ = base;
    Store(*entry, depth, side, chain, best, bestMove, alphaAtStart, beta);
    return best;
}

void PreviousSearcher::Store(Entry& entry, std::int32_t depth, Side side, int chain, std::int32_t best,
                             std::uint16_t bestMove, std::int32_t alphaAtStart, std::int32_t beta) {
    // The slot may have been taken over by a position below; this one is fresher.
    entry.key = key_;
    entry.value = best;
    entry.depth = depth;
    entry.side = side;
    entry.chain = static_cast<std::int8_t>(chain);
    entry.bound = best <= alphaAtStart ? kUpper : (best >= beta ? kLower : kExact);
    entry.move = bestMove;
}

bool PreviousSearcher::HasCapture(Side side) const {
    for (std::uint64_t own = pieces_[Index(side)]; own != 0; own &= own - 1) {
        const int square = std::countr_zero(own);
        if (generate::PieceCanCapture(work_, square / 8 + 1, square % 8 + 1, side, rules_)) {
            return true;
        }
    }
    return false;
}

std::int32_t PreviousSearcher::QuietLastPly(Side side, std::int32_t score, std::int32_t alpha,
                                            std::int32_t beta, Entry& entry, bool known) {
    // Most of the tree is here, and usually the first move or two is enough to cut, so moves are
    // made one piece at a time instead of all at once. The order is the same: the move that was
    // best here before, then the rest as generated.
    const std::int32_t alphaAtStart = alpha;
    std::int32_t best = kNoValue;
    std::uint16_t bestMove = 0;
    const auto cuts = [&](const Movement& move) {
        ++nodes_;
        const std::int32_t value = score + Gain(move, side, PathSquare{0, 0});
        if (value > best) {
            best = value;
            bestMove = Pack(move);
            if (value > alpha) {
                alpha = value;
                return alpha >= beta;
            }
        }
        return false;
    };
    bool cut = known && cuts(UnpackPlain(entry.move, work_));
    const std::size_t base = top_;
    for (std::uint64_t own = pieces_[Index(side)]; own != 0 && !cut; own &= own - 1) {
        const int square = std::countr_zero(own);
        StackSink<false> sink{moves_, base, base};
        generate::PieceMoves(work_, square / 8 + 1, square % 8 + 1, side, rules_, sink);
        for (std::size_t n = base; n < sink.top && !cut; ++n) {
            if (!known || Pack(moves_[n]) != entry.move) {
                cut = cuts(moves_[n]);
            }
        }
    }
    top_ = base;
    if (best == kNoValue) {
        return score;
    }
    Store(entry, 1, side, -1, best, bestMove, alphaAtStart, beta);
    return best;
}

BoardTemplate::BestMoves PreviousSearcher::BestAtRoot(Side side, const std::vector<RootMove>& moves,
                                                      std::int32_t depth) {
    const Side opponent = BoardTemplate::Opposite(side);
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
        const auto valueIn = [&](std::int32_t alpha, std::int32_t beta) {
            return root.sameSideAgain
                       ? Search(side, root.after, depth, alpha, beta, Square{root.move._toI, root.move._toJ})
                       : -Search(opponent, root.after, depth, -beta, -alpha);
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

std::uint64_t PreviousSearcher::Perft(Side side, const BoardGrid& grid, std::int32_t depth) {
    Start(grid, 0);
    return PerftHere(side, depth, -1);
}

std::uint64_t PreviousSearcher::PerftHere(Side side, std::int32_t depth, int chain) {
    if (depth <= 0) {
        return 1;
    }
    const std::size_t base = top_;
    const bool captures = Generate<true>(side, chain);
    const std::size_t end = top_;
    if (end == base) {
        return 0;
    }
    std::uint64_t leaves = 0;
    for (std::size_t n = base; n < end; ++n) {
        const Movement move = moves_[n];
        const MoveUndo undo =
            Make(move, side, captures ? FirstOpponentOnPath(work_, move, side) : PathSquare{0, 0});
        leaves += ChainRuleAsShipped(move, undo.capturedI != 0, work_, side, rules_)
                      ? PerftHere(side, depth, BitOf(move._toI, move._toJ))
                      : PerftHere(BoardTemplate::Opposite(side), depth - 1, -1);
        Unmake(move, side, undo);
    }
    top_ = base;
    return leaves;
}

BoardTemplate::BestMoves PreviousBestMoves(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                           RulesLog& log, std::optional<Square> chainFrom,
                                           std::uint64_t* nodes) {
    using B = BoardTemplate;
    const BoardGrid grid = B::CloneBoard(tiles, log);
    const std::vector<Movement> moves =
        ChainMoves(B::EvalMoves(grid, side, rules, log), grid, side, chainFrom);
    std::vector<PreviousSearcher::RootMove> root;
    root.reserve(moves.size());
    for (const Movement& move : moves) {
        // Each move starts again from the squares, as the computer's turn always has.
        const BoardGrid before = B::CloneBoard(tiles, log);
        BoardGrid after = before;
        B::ApplyMove(after, move, side);
        root.push_back(
            {move, after, ChainRuleAsShipped(move, move.IsKill(before, side), after, side, rules)});
    }
    PreviousSearcher searcher(rules);
    B::BestMoves best = searcher.BestAtRoot(side, root, rules.depth);
    if (nodes != nullptr) {
        *nodes = searcher.Nodes();
    }
    return best;
}

}  // namespace checkers
