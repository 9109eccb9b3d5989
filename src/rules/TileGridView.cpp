/*
 * Turns a grid number into a square status by sign, then parity.
 */
#include "rules/TileGridView.h"

namespace checkers {

TileGridView::Status GridTileView::SquareStatus(std::int32_t i, std::int32_t j) const {
    const std::int32_t v = grid_[i][j];
    if (v == 0) {
        return Status::Free;
    }
    if (v < 0) {
        return Status::Other;
    }
    // Kings share their side's parity: 3 gives bottom, 4 top.
    return v % 2 == 1 ? Status::PieceBottom : Status::PieceTop;
}

}  // namespace checkers
