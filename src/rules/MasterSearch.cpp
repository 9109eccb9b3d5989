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

// --- Evaluation ------------------------------------------------------------------------------------------
//
// Every term earned its place in games against Hard at small budgets, where a weaker term shows
// (checkers-master-bench --match --nodes 2000, and 5000), and the endgame terms in the won endings
// (--endings). A bonus for men's advancement lost points under every rule switch and is left out.

// A man is 100. A king that flies is worth far more than one that steps: it controls whole
// diagonals and a man cannot hold it off.
constexpr std::int32_t kMan = 100;
constexpr std::int32_t kShortKing = 140;
constexpr std::int32_t kFlyingKing = 250;
// A man left on its own back row keeps the other side's men from crowning there.
constexpr std::int32_t kBackGuard = 5;
constexpr std::int32_t kKingCentre = 5;
constexpr std::int32_t kKingStep = 2;      // each square a king can go to
constexpr std::int32_t kKingStuck = 25;    // a king that cannot move at all
constexpr std::int32_t kRunawayBase = 56;  // a man nobody can stop, less 7 for each row still to go
constexpr std::int32_t kTrade = 4;         // for the side ahead, each piece off the board
constexpr std::int32_t kChase = 4;         // a king of the side ahead, each square from the nearest prey
constexpr std::int32_t kLongDiagonal = 40;
constexpr std::int32_t kDoubleCorner = 16;

constexpr SquareSet RowMask(std::int32_t row) {
    return kRow1 << (8 * (row - 1));
}

// The dark squares of rows and columns 3 to 6.
constexpr SquareSet kCentre = [] {
    SquareSet set = 0;
    for (std::int32_t i = 3; i <= 6; ++i) {
        for (std::int32_t j = 3; j <= 6; ++j) {
            if ((i + j) % 2 == 1) {
                set |= Only(BitOf(i, j));
            }
        }
    }
    return set;
}();

// The diagonal from [1, 8] to [8, 1], the only one through both single corners: a lone flying
// king on it cannot be caught.
constexpr SquareSet kMainDiagonal = [] {
    SquareSet set = 0;
    for (std::int32_t i = 1; i <= 8; ++i) {
        set |= Only(BitOf(i, 9 - i));
    }
    return set;
}();

// The two squares of each double corner, where a lone king that steps is hardest to drive out.
constexpr SquareSet kDoubleCorners =
    Only(BitOf(1, 2)) | Only(BitOf(2, 1)) | Only(BitOf(8, 7)) | Only(BitOf(7, 8));

// For each side (0 Bottom, 1 Top) and square, the squares ahead of a man there that a piece must
// stand on to stop it in time: the rows ahead, widening by one column a row, and one more.
constexpr auto kCone = [] {
    struct Table {
        SquareSet of[2][64];
    } table{};
    for (int c = 0; c < 2; ++c) {
        const std::int32_t forward = c == 0 ? -1 : 1;
        for (int bit = 0; bit < 64; ++bit) {
            const std::int32_t i = RowOf(bit);
            const std::int32_t j = ColumnOf(bit);
            for (std::int32_t r = 1; r <= 7; ++r) {
                const std::int32_t row = i + forward * r;
                if (row < 1 || row > 8) {
                    break;
                }
                for (std::int32_t col = j - r - 1; col <= j + r + 1; ++col) {
                    if (col >= 1 && col <= 8) {
                        table.of[c][bit] |= Only(BitOf(row, col));
                    }
                }
            }
        }
    }
    return table;
}();

std::int32_t Distance(int a, int b) {
    return std::max(std::abs(RowOf(a) - RowOf(b)), std::abs(ColumnOf(a) - ColumnOf(b)));
}

// Rows a man of c still has to go to be crowned.
std::int32_t RowsToGo(int c, int bit) {
    return c == 0 ? RowOf(bit) - 1 : 8 - RowOf(bit);
}

struct SideCount {
    int men = 0;
    int kings = 0;
    std::int32_t material = 0;
};

SideCount CountOf(const PackedBoard& board, int c, std::int32_t kingValue) {
    SideCount count;
    count.kings = Count(board.pieces[c] & board.kings);
    count.men = Count(board.pieces[c] & ~board.kings);
    count.material = kMan * count.men + kingValue * count.kings;
    return count;
}

// What c's pieces are worth where they stand, apart from material and the endgame terms.
std::int32_t Placement(const PackedBoard& board, int c, const RuleSettings& rules) {
    const SquareSet own = board.pieces[c];
    const SquareSet men = own & ~board.kings;
    const SquareSet theirs = board.pieces[1 - c];
    const SquareSet theirKings = theirs & board.kings;
    std::int32_t score = 0;
    if ((theirs & ~board.kings) != 0) {
        score += kBackGuard * Count(men & RowMask(c == 0 ? 8 : 1));
    }
    // Runaways: a man with no piece of the other side in its way, and no king near enough.
    for (SquareSet m = men; m != 0; m &= m - 1) {
        const int bit = First(m);
        if ((kCone.of[c][bit] & theirs) != 0) {
            continue;
        }
        const std::int32_t togo = RowsToGo(c, bit);
        bool caught = rules.FlyingKings() && theirKings != 0;
        for (SquareSet k = theirKings; k != 0 && !caught; k &= k - 1) {
            caught = Distance(First(k), bit) <= togo + 1;
        }
        if (!caught) {
            score += kRunawayBase - 7 * togo;
        }
    }
    for (SquareSet k = own & board.kings; k != 0; k &= k - 1) {
        const int bit = First(k);
        const SquareSet reach =
            (rules.FlyingKings() ? DiagonalReach(bit, ~board.empty) : Neighbors(bit)) & board.empty;
        const int steps = Count(reach);
        score += kKingStep * steps - (steps == 0 ? kKingStuck : 0);
        if ((kCentre & Only(bit)) != 0) {
            score += kKingCentre;
        }
    }
    return score;
}

// The endgame terms for the side ahead, c: trade down, hunt the other side's kings, and keep a
// lone flying king off the one diagonal where it is safe.
std::int32_t Hunt(const PackedBoard& board, int c, const SideCount& weak, const RuleSettings& rules) {
    const SquareSet kings = board.pieces[c] & board.kings;
    const SquareSet prey = board.pieces[1 - c] & board.kings;
    std::int32_t score = 0;
    if (weak.men == 0 && prey != 0 && kings != 0) {
        for (SquareSet k = kings; k != 0; k &= k - 1) {
            std::int32_t nearest = 8;
            for (SquareSet p = prey; p != 0; p &= p - 1) {
                nearest = std::min(nearest, Distance(First(k), First(p)));
            }
            score -= kChase * nearest;
        }
        if (rules.FlyingKings()) {
            score -= kLongDiagonal * Count(prey & kMainDiagonal);
            score += (kings & kMainDiagonal) != 0 ? kLongDiagonal / 2 : 0;
        } else {
            score -= kDoubleCorner * Count(prey & kDoubleCorners);
        }
    }
    return score;
}

}  // namespace

std::int32_t MasterEvaluate(const PackedBoard& board, Side side, const RuleSettings& rules) {
    const int own = side == Side::PlayerBottom ? 0 : 1;
    const std::int32_t kingValue = rules.FlyingKings() ? kFlyingKing : kShortKing;
    const SideCount mine = CountOf(board, own, kingValue);
    const SideCount theirs = CountOf(board, 1 - own, kingValue);
    const int total = mine.men + mine.kings + theirs.men + theirs.kings;
    std::int32_t score =
        mine.material - theirs.material + Placement(board, own, rules) - Placement(board, 1 - own, rules);
    if (mine.material > theirs.material) {
        score += kTrade * (24 - total) + Hunt(board, own, theirs, rules);
    } else if (theirs.material > mine.material) {
        score -= kTrade * (24 - total) + Hunt(board, 1 - own, mine, rules);
    }
    return score;
}

namespace {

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
        if (entry.depth >= depth && ply > 0 &&
            (entry.bound == SearchTable::kExact || (entry.bound == SearchTable::kLower && value >= beta) ||
             (entry.bound == SearchTable::kUpper && value <= alpha))) {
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
            if (move.taken == PackedMove::kNone) {
                auto& killers = killers_[static_cast<std::size_t>(std::min(ply, kMaxPly))];
                if (!(killers[0] == move)) {
                    killers[1] = killers[0];
                    killers[0] = move;
                }
            }
            history_[HistorySlot(own, move)] += static_cast<std::uint32_t>(depth * depth + 1);
            break;
        }
    }
    entry.board = board;
    entry.side = static_cast<std::uint8_t>(side);
    entry.chain = static_cast<std::int8_t>(chain);
    entry.depth = static_cast<std::uint8_t>(depth);
    entry.value = ToTable(best, ply);
    entry.bound = best <= alphaAtStart ? SearchTable::kUpper
                                       : (best >= beta ? SearchTable::kLower : SearchTable::kExact);
    entry.move = bestMove;
    table_.Stamp(entry);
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
        // Best first, the rest as they scored; ties keep their order.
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
