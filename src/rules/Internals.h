#pragma once

// Pieces of the rules that the search needs finer than the named operations give them. The named
// operations are built from these, so each rule still has one implementation.

#include <cstdint>

#include "rules/BoardTemplate.h"
#include "rules/Generate.h"
#include "rules/Movement.h"
#include "rules/Types.h"

namespace checkers {

// What a move changed, so it can be taken back.
struct MoveUndo {
    std::int32_t fromValue;
    std::int32_t capturedI;  // 0 when nothing was taken
    std::int32_t capturedJ;
    std::int32_t capturedValue;
};

// The first opponent piece of side on the path of move, landing square included, from square not:
// the piece a capture takes. i is 0 when there is none.
struct PathSquare {
    std::int32_t i;
    std::int32_t j;
};
inline PathSquare FirstOpponentOnPath(const BoardGrid& grid, const Movement& move, Side side) {
    const std::int32_t di = move._fromI <= move._toI ? 1 : -1;
    const std::int32_t dj = move._fromJ <= move._toJ ? 1 : -1;
    for (std::int32_t i = move._fromI + di, j = move._fromJ + dj; i != move._toI + di; i += di, j += dj) {
        if (generate::IsOpponent(grid[i][j], side)) {
            return {i, j};
        }
    }
    return {0, 0};
}

// ApplyMove, answering what it changed; taken is FirstOpponentOnPath of the move when the caller
// already knows it.
MoveUndo ApplyTracked(BoardGrid& grid, const Movement& move, Side side);
MoveUndo ApplyTracked(BoardGrid& grid, const Movement& move, Side side, PathSquare taken);
void TakeBack(BoardGrid& grid, const Movement& move, const MoveUndo& undo);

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
        score = BoardTemplate::_KINGPOINTS;
    } else if (i == 1 || i == 8 || j == 1 || j == 8) {
        score += BoardTemplate::_EDGEPOINTS;
    }
    if (InDanger(grid, i, j, rules)) {
        score += BoardTemplate::_DANGERPOINTS;
    }
    return generate::IsOwn(v, side) ? score : -score;
}

}  // namespace checkers
