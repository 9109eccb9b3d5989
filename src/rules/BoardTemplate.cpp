/*
 * Turns the match's tiles into the number grid the rules work on, and writes grids and moves to
 * the log as text. CloneBoard is the way in: it starts from ClearBoard's unplayable grid and fills
 * in the squares the tiles vouch for. Test builds on CloneBoard, swaps the pieces for a fixed set
 * and prints the result through DebugBoard. No state is kept between calls.
 */
#include "rules/BoardTemplate.h"

#include <string>

#include "rules/Generate.h"

namespace checkers {

BoardGrid BoardTemplate::ClearBoard() {
    BoardGrid grid;
    for (auto& row : grid) {
        // Squares are numbered from 1, so row 0 and column 0 are filled too and keep this mark in
        // a cloned board.
        row.fill(_UNUSED);
    }
    return grid;
}

BoardGrid BoardTemplate::CopyBoard(const BoardGrid& grid) {
    return grid;
}

BoardGrid BoardTemplate::CloneBoard(const TileGridView& tiles, RulesLog& log) {
    // Whatever the loop does not write stays _UNUSED, including a square whose status is neither
    // free nor a piece.
    BoardGrid grid = ClearBoard();
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            const TileGridView::Status status = tiles.SquareStatus(i, j);
            if (status == TileGridView::Status::Free) {
                grid[i][j] = _FREEPOSITION;
            } else if (status == TileGridView::Status::PieceBottom ||
                       status == TileGridView::Status::PieceTop) {
                if (!tiles.HasPiece(i, j)) {
                    // The square says it is taken but its piece object is gone: leave the square
                    // unplayable rather than guess what stood there.
                    log.Error("Problem here! it looks like a tile has a piece, but it hasnt!");
                    continue;
                }
                const bool bottom = status == TileGridView::Status::PieceBottom;
                const bool king = tiles.PieceIsKing(i, j);
                // A king's code is its man's code plus 2: a bottom man is 1 and its king 3, a top
                // man 2 and its king 4.
                grid[i][j] =
                    bottom ? (king ? _PIECEBOTTOMKING : _PIECEBOTTOM) : (king ? _PIECETOPKING : _PIECETOP);
            }
        }
    }
    return grid;
}

BoardGrid BoardTemplate::Test(const TileGridView& tiles, RulesLog& log) {
    BoardGrid grid = CloneBoard(tiles, log);
    for (auto& row : grid) {
        for (auto& cell : row) {
            // Takes off every man and king (1 to 4) but leaves _UNUSED (-1) alone, so unplayable
            // squares stay so.
            if (cell >= 1) {
                cell = _FREEPOSITION;
            }
        }
    }
    // Each square set here has an odd i + j (1 + 8 = 9, 4 + 7 = 11), so the pieces all stand on
    // squares of one colour.
    grid[1][8] = _PIECEBOTTOMKING;
    grid[2][1] = _PIECETOP;
    grid[4][1] = _PIECETOP;
    grid[4][5] = _PIECETOP;
    grid[3][8] = _PIECEBOTTOM;
    grid[4][7] = _PIECEBOTTOM;
    grid[6][1] = _PIECEBOTTOM;
    grid[8][1] = _PIECEBOTTOM;
    grid[8][5] = _PIECEBOTTOM;
    log.Warning("AAAAAAAAAAAAAAAAAAAH");
    DebugBoard(grid, log);
    return grid;
}

void BoardTemplate::DebugBoard(const BoardGrid& grid, RulesLog& log) {
    std::string text;
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            text += ' ';
            // Cells holding -1, 0, -1, 2 come out as " x 0 x 2"; the whole board goes to the log
            // as a single warning.
            text += grid[i][j] == _UNUSED ? std::string("x") : std::to_string(grid[i][j]);
        }
        text += "\n";
    }
    log.Warning(text);
}

bool BoardTemplate::isMyPiece(std::int32_t p, Side side) {
    return generate::IsOwn(p, side);
}

void BoardTemplate::DebugMoves(const std::vector<Movement>& list, RulesLog& log) {
    // Saves building the text when the log would not keep it.
    if (!log.Keeps()) {
        return;
    }
    std::string text = "Total Moves: ";
    text += std::to_string(list.size());
    log.Warning(text);
    for (const Movement& move : list) {
        DebugMove(move, log);
    }
}

void BoardTemplate::DebugMove(const Movement& move, RulesLog& log) {
    // Asked again here because this can be called for one move without going through DebugMoves.
    if (!log.Keeps()) {
        return;
    }
    std::string text = "From: (";
    text += std::to_string(move._fromI);
    text += ',';
    text += std::to_string(move._fromJ);
    text += ") To: (";
    text += std::to_string(move._toI);
    text += ',';
    text += std::to_string(move._toJ);
    text += ") isKing:";
    text += move._isKing ? "True" : "False";
    log.Warning(text);
}

}  // namespace checkers
