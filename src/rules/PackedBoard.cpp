/*
 * Converts square by square between the grid and the search's bit sets, visiting only rows and
 * columns 1 to 8.
 */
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
                // Odd values belong to pieces[0], even ones to pieces[1]: 4 sets a bit in
                // pieces[1] and in kings. Negative values reach neither branch and stay in no set.
                board.pieces[v % 2 == 1 ? 0 : 1] |= bit;
                if (v > 2) {
                    board.kings |= bit;
                }
            }
        }
    }
    return board;
}

BoardGrid PackedBoard::ToGrid() const {
    BoardGrid grid;
    for (auto& row : grid) {
        // Squares outside 1 to 8, or in no set, keep this -1, so any negative value comes back as
        // -1.
        row.fill(-1);
    }
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            const SquareSet bit = squares::Only(squares::BitOf(i, j));
            const bool king = (kings & bit) != 0;
            if ((empty & bit) != 0) {
                grid[i][j] = 0;
            } else if ((pieces[0] & bit) != 0) {
                grid[i][j] = king ? 3 : 1;
            } else if ((pieces[1] & bit) != 0) {
                grid[i][j] = king ? 4 : 2;
            }
        }
    }
    return grid;
}

}  // namespace checkers
