#include "rules/PackedBoard.h"

namespace checkers {

PackedBoard PackedBoard::FromGrid(const BoardGrid& grid) {
    PackedBoard board;
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            const SquareSet bit = squares::Only(squares::BitOf(i, j));
            const std::int32_t v = grid[i][j];
            if (v == 0) {
                board.empty |= bit;
            } else if (v >= 1) {
                board.pieces[v % 2 == 1 ? 0 : 1] |= bit;
                if (v > 2) {
                    board.kings |= bit;
                }
            }
        }
    }
    return board;
}

}  // namespace checkers
