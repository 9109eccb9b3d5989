#pragma once

// Making a move on a grid so that it can be taken back: ApplyMove is built on this, and so is
// any search that works on grids in place.

#include <cstdint>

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
// the piece a capture takes. i is 0 when there is none, and for a move that is no diagonal (no
// move of the rules, which a damaged record could still name), whose path would leave the board.
struct PathSquare {
    std::int32_t i;
    std::int32_t j;
};
inline PathSquare FirstOpponentOnPath(const BoardGrid& grid, const Movement& move, Side side) {
    const std::int32_t rows = move._toI - move._fromI;
    const std::int32_t columns = move._toJ - move._fromJ;
    if (rows == 0 || (rows != columns && rows != -columns)) {
        return {0, 0};
    }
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
// Undoes move, made by ApplyTracked on this grid (whose landing square was empty) with answer undo.
void TakeBack(BoardGrid& grid, const Movement& move, const MoveUndo& undo);

}  // namespace checkers
