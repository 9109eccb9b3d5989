#pragma once

// The static evaluation, BoardScore, in the two forms the engine needs: square by square on a
// grid, and over the packed position for the search. Both are built from the same terms:
// material, men on the edge, and pieces in danger.

#include <cstdint>

#include "rules/BoardTemplate.h"
#include "rules/Generate.h"
#include "rules/PackedBoard.h"
#include "rules/Types.h"

namespace checkers {

// The danger test of CanBeKilled: some opponent piece stands diagonally next to the piece on
// [i, j], the square across from it is empty, and the opponent may jump that way. Whose turn it is
// does not matter, so the score of one side is always minus that of the other.
inline bool InDanger(const BoardGrid& grid, std::int32_t i, std::int32_t j, const RuleSettings& rules) {
    if (i < 2 || i > 7 || j < 2 || j > 7) {
        return false;
    }
    const std::int32_t v = grid[i][j];
    if (v < 1) {
        return false;
    }
    const Side owner = v % 2 == 1 ? Side::PlayerBottom : Side::PlayerTop;
    // The row step of a jump that the jumper makes forwards.
    const std::int32_t jumperForward = -generate::Forward(owner);
    for (int r = 0; r < 4; ++r) {
        const std::int32_t di = generate::kRayI[r];
        const std::int32_t dj = generate::kRayJ[r];
        const std::int32_t jumper = grid[i - di][j - dj];
        if (generate::IsOpponent(jumper, owner) && grid[i + di][j + dj] == 0 &&
            (jumper > 2 || di == jumperForward || rules.KillBackwards())) {
            return true;
        }
    }
    return false;
}

// What a king is worth. Where kings fly under a federation's rules they command whole diagonals and
// decide most endings, so there one is worth two and a half men; elsewhere (and under every setting
// of the custom switches, whose searches are measured as they are) the classic weight.
inline std::int32_t KingPoints(const RuleSettings& rules) {
    return rules.Named() && rules.FlyingKings() ? 50 : BoardTemplate::_KINGPOINTS;
}

// The part of BoardScore (grid, side) that the square [i, j] adds; 0 for a square without a piece.
// It reads only the square and its four diagonal neighbours.
inline std::int32_t SquareScore(const BoardGrid& grid, std::int32_t i, std::int32_t j, Side side,
                                const RuleSettings& rules) {
    const std::int32_t v = grid[i][j];
    if (v < 1) {
        return 0;
    }
    std::int32_t score = BoardTemplate::_NORMALPOINTS;
    if (v > 2) {
        score = KingPoints(rules);
    } else if (i == 1 || i == 8 || j == 1 || j == 8) {
        score += BoardTemplate::_EDGEPOINTS;
    }
    if (InDanger(grid, i, j, rules)) {
        score += BoardTemplate::_DANGERPOINTS;
    }
    return generate::IsOwn(v, side) ? score : -score;
}

// BoardScore of the packed position for side, and its two parts: what the pieces are worth
// where they stand, and what the pieces in danger cost.
std::int32_t Evaluate(const PackedBoard& board, Side side, const RuleSettings& rules);
std::int32_t MaterialScore(const PackedBoard& board, Side side, const RuleSettings& rules);
std::int32_t DangerScore(const PackedBoard& board, Side side, const RuleSettings& rules);

// A cheap upper bound of Evaluate after a plain move of side, the side to move on board. Such a
// move changes who is in danger only next to the squares it leaves and enters: an own piece can
// be saved only by moving it or by filling the square it would be jumped onto, and an opponent
// piece can come into danger only next to those two squares.
class PlainMoveBound {
  public:
    PlainMoveBound(const PackedBoard& board, Side side, const RuleSettings& rules);

    std::int32_t Now() const { return now_; }
    std::int32_t MaterialNow() const { return material_; }
    SquareSet OwnInDanger() const { return ownInDanger_; }
    SquareSet OpponentsSafe() const { return opponentsSafe_; }
    std::int32_t After(const PackedBoard& board, PackedMove move, Side side) const;

  private:
    std::int32_t now_ = 0;
    std::int32_t material_ = 0;
    SquareSet ownInDanger_ = 0;
    SquareSet opponentsSafe_ = 0;  // opponent pieces that could be jumped but are not in danger
    RuleSettings rules_;
};

// What a plain move changes in MaterialScore for the side that makes it: only a man's move
// changes it, when the man reaches or leaves the edge or is crowned.
inline std::int32_t MaterialGain(const PackedBoard& board, PackedMove move, Side side,
                                 const RuleSettings& rules) {
    const SquareSet from = squares::Only(move.from);
    if ((board.kings & from) != 0) {
        return 0;
    }
    const SquareSet to = squares::Only(move.to);
    const std::int32_t before = (from & squares::kEdge) != 0 ? BoardTemplate::_EDGEPOINTS : 0;
    if ((to & CrowningRow(side)) != 0) {
        return KingPoints(rules) - BoardTemplate::_NORMALPOINTS - before;
    }
    return ((to & squares::kEdge) != 0 ? BoardTemplate::_EDGEPOINTS : 0) - before;
}

}  // namespace checkers
