// The search's last ply of plain moves, scored exactly or bounded (see LastPlainPly in Search.h).

#include <algorithm>

#include "rules/Evaluation.h"
#include "rules/Search.h"

namespace checkers {

std::int32_t Searcher::LastPlainPly(const PackedBoard& board, Side side, std::int32_t alpha,
                                    std::int32_t beta, PackedMove known, PackedMove& bestMove,
                                    bool& anyMove) {
    using namespace squares;
    // Every move ends in a leaf and captures nothing. Most of them cannot lift the value above
    // what is already known, and the bound of PlainMoveBound shows that far cheaper than a score:
    // only moves next to pieces in danger, or to pieces that could come into danger, need one.
    std::int32_t best = kNoValue;
    bool skipped = false;
    // The move that was best here before often cuts off alone, before any bound is needed.
    if (known.from != known.to) {
        anyMove = true;
        ++nodes_;
        best = Evaluate(Play(board, known, side), side, rules_);
        bestMove = known;
        if (best >= beta) {
            return best;
        }
    }
    const PlainMoveBound bound(board, side, rules_);
    const std::int32_t now = bound.Now();
    const std::int32_t material = bound.MaterialNow();
    // Scores move exactly; answers whether it cuts off.
    const auto score = [&](PackedMove move) {
        ++nodes_;
        const std::int32_t value = material + MaterialGain(board, move, side, rules_) +
                                   DangerScore(Play(board, move, side), side, rules_);
        if (value > best) {
            best = value;
            bestMove = move;
        }
        return value >= beta;
    };
    // Scores move unless its bound shows it cannot matter; answers whether it cuts off.
    const auto consider = [&](PackedMove move) {
        if (move == known) {
            return false;
        }
        anyMove = true;
        const std::int32_t most = bound.After(board, move, side);
        if (most <= std::max(alpha, best)) {
            best = std::max(best, most);
            return false;
        }
        return score(move);
    };
    const SquareSet own = board.Own(side);
    const SquareSet men = own & ~board.kings;
    const SquareSet hot = bound.OwnInDanger() | bound.OpponentsSafe();
    // The empty squares with at least k of these pieces next to them, k = 1 to 4.
    SquareSet near[5] = {~SquareSet{0}, 0, 0, 0, 0};
    {
        const SquareSet a = Shift(hot, kUpRight);
        const SquareSet b = Shift(hot, kUpLeft);
        const SquareSet c = Shift(hot, kDownLeft);
        const SquareSet d = Shift(hot, kDownRight);
        near[1] = a | b | c | d;
        near[2] = (a & b) | (a & c) | (a & d) | (b & c) | (b & d) | (c & d);
        near[3] = (a & b & c) | (a & b & d) | (a & c & d) | (b & c & d);
        near[4] = a & b & c & d;
    }
    const std::int32_t forward = side == Side::PlayerTop ? 1 : -1;
    // Unrolled, so that each step's direction is a constant.
#pragma GCC unroll 4
    for (int d = 0; d < 4; ++d) {
        if (!RowStepIs(d, forward)) {
            continue;
        }
        for (SquareSet to = Shift(men, d) & board.empty; to != 0; to &= to - 1) {
            const int t = First(to);
            if (consider({static_cast<std::uint8_t>(t - kStep[d]), static_cast<std::uint8_t>(t),
                          PackedMove::kNone, 0, 0})) {
                return best;
            }
        }
    }
    for (SquareSet kings = own & board.kings; kings != 0; kings &= kings - 1) {
        const int from = First(kings);
        // A king with no empty square next to it cannot move, flying or not.
        if ((Neighbors(from) & board.empty) == 0) {
            continue;
        }
        anyMove = true;
        // A king gains nothing in material, so its move can beat the cut only with enough
        // pieces in reach of danger next to its squares.
        const std::int32_t cut = std::max(alpha, best);
        const int ownNear = ((bound.OwnInDanger() & Only(from)) != 0 ? 1 : 0) +
                            Count(bound.OpponentsSafe() & Neighbors(from));
        const int wanted = cut < now ? 0 : (cut - now) / -BoardTemplate::_DANGERPOINTS + 1 - ownNear;
        if (wanted > 4) {
            skipped = true;
            continue;
        }
        const SquareSet reach =
            (rules_.FlyingKings() ? DiagonalReach(from, ~board.empty) : Neighbors(from)) & board.empty;
        SquareSet targets = reach;
        if (wanted > 0) {
            targets &= near[wanted];
        }
        skipped = skipped || targets != reach;
        for (; targets != 0; targets &= targets - 1) {
            if (consider({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(First(targets)),
                          PackedMove::kNone, 0, 0})) {
                return best;
            }
        }
    }
    // The moves passed over are worth at most alpha: the value is then at most that.
    if (skipped && best < alpha) {
        best = alpha;
    }
    return best;
}

}  // namespace checkers
