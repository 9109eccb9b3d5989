/*
 * Scores a position for one side as material plus danger, each taken as own minus opponent's. The
 * packed functions work on whole sets of squares at once, while BoardScore adds up a grid square
 * by square. PlainMoveBound keeps the figures of one position so that the score after a move can
 * be bounded without playing it.
 */
#include "rules/Evaluation.h"

namespace checkers {

namespace {

using namespace squares;

// The pieces of side own that stand in danger, with the other side's pieces as the ones that
// may jump them.
SquareSet InDanger(const PackedBoard& board, int own, const RuleSettings& rules) {
    const SquareSet theirs = board.pieces[1 - own];
    // Men of the other side jump forwards only, unless backward captures are on; their forward
    // row step is +1 for Top (own == 0 means the jumpers are Top's).
    const SquareSet upJumpers = rules.KillBackwards() || own == 0 ? theirs : theirs & board.kings;
    const SquareSet downJumpers = rules.KillBackwards() || own == 1 ? theirs : theirs & board.kings;
    // Each line pairs a jumper on one side of a piece with an empty square directly opposite. A
    // jumper on row 3, column 3 endangers a piece on row 4, column 4 when row 5, column 5 is
    // empty.
    const SquareSet danger = (Shift(upJumpers, kUpRight) & Shift(board.empty, kDownLeft)) |
                             (Shift(upJumpers, kUpLeft) & Shift(board.empty, kDownRight)) |
                             (Shift(downJumpers, kDownLeft) & Shift(board.empty, kUpRight)) |
                             (Shift(downJumpers, kDownRight) & Shift(board.empty, kUpLeft));
    // Edge pieces are left out because there is no square beyond them to land on.
    return danger & board.pieces[own] & kInner;
}

// Kings get no edge bonus. With kingPoints 35, a king, an inner man and a man on the edge make 35
// + 40 + 10 = 85.
std::int32_t Material(const PackedBoard& board, int own, std::int32_t kingPoints) {
    const SquareSet mine = board.pieces[own];
    const SquareSet men = mine & ~board.kings;
    return kingPoints * Count(mine & board.kings) + BoardTemplate::_NORMALPOINTS * Count(men) +
           BoardTemplate::_EDGEPOINTS * Count(men & kEdge);
}

}  // namespace

std::int32_t BoardTemplate::BoardScore(const BoardGrid& grid, Side side, const RuleSettings& rules) {
    std::int32_t score = 0;
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            score += SquareScore(grid, i, j, side, rules);
        }
    }
    return score;
}

bool BoardTemplate::CanBeKilled(const BoardGrid& grid, std::int32_t i, std::int32_t j, Side /*side*/,
                                const RuleSettings& rules) {
    return InDanger(grid, i, j, rules);
}

std::int32_t MaterialScore(const PackedBoard& board, Side side, const RuleSettings& rules) {
    const int own = side == Side::PlayerBottom ? 0 : 1;
    const std::int32_t king = KingPoints(rules);
    return Material(board, own, king) - Material(board, 1 - own, king);
}

// The weight is negative, so own pieces in danger lower the score: two own against one of the
// opponent's gives -10 * (2 - 1) = -10.
std::int32_t DangerScore(const PackedBoard& board, Side side, const RuleSettings& rules) {
    const int own = side == Side::PlayerBottom ? 0 : 1;
    return BoardTemplate::_DANGERPOINTS *
           (Count(InDanger(board, own, rules)) - Count(InDanger(board, 1 - own, rules)));
}

PlainMoveBound::PlainMoveBound(const PackedBoard& board, Side side, const RuleSettings& rules) {
    const int own = side == Side::PlayerBottom ? 0 : 1;
    ownInDanger_ = InDanger(board, own, rules);
    const SquareSet opponentsInDanger = InDanger(board, 1 - own, rules);
    opponentsSafe_ = board.pieces[1 - own] & kInner & ~opponentsInDanger;
    material_ = Material(board, own, KingPoints(rules)) - Material(board, 1 - own, KingPoints(rules));
    rules_ = rules;
    now_ = material_ + BoardTemplate::_DANGERPOINTS * (Count(ownInDanger_) - Count(opponentsInDanger));
}

// An upper limit on the score after a move that captures nothing; board and side must be those
// given to the constructor. It credits each danger the move could lift or create and ignores what
// it could cost. With now_ 0, no material gain, one piece saved and two endangered, the result is
// 0 + 10 * 3 = 30.
std::int32_t PlainMoveBound::After(const PackedBoard& board, PackedMove move, Side side) const {
    const SquareSet from = Only(move.from);
    // The moved piece may escape, and by filling its new square it may block the landing behind an
    // own neighbour.
    const int saved = ((ownInDanger_ & from) != 0 ? 1 : 0) + Count(ownInDanger_ & Neighbors(move.to));
    // An opponent's piece can become endangered beside the new square, where a jumper now stands,
    // or beside the old one, now empty to land on.
    const int endangered = Count(opponentsSafe_ & (Neighbors(move.to) | Neighbors(move.from)));
    return now_ + MaterialGain(board, move, side, rules_) -
           BoardTemplate::_DANGERPOINTS * (saved + endangered);
}

std::int32_t Evaluate(const PackedBoard& board, Side side, const RuleSettings& rules) {
    return MaterialScore(board, side, rules) + DangerScore(board, side, rules);
}

}  // namespace checkers
