/*
 * Answers the rules engine's questions from the live tiles and pieces, where a missing tile reads
 * as Other and a missing piece as no king.
 */
#include "match/TileGridAdapter.h"

#include "engine/GameObject.h"
#include "match/Board.h"
#include "match/Piece.h"

namespace checkers {

TileGridView::Status MatchTileView::SquareStatus(std::int32_t i, std::int32_t j) const {
    const Tile* tile = Board::TileAt(i, j);
    if (tile == nullptr)
        return Status::Other;
    switch (tile->status) {
        case Tile::Status::Free:
            return Status::Free;
        case Tile::Status::PieceBottom:
            return Status::PieceBottom;
        case Tile::Status::PieceTop:
            return Status::PieceTop;
        // Highlight, HighlightKill, Died and Unused all read as Other, so a marked square is not
        // reported as Free although it is empty.
        default:
            return Status::Other;
    }
}

bool MatchTileView::HasPiece(std::int32_t i, std::int32_t j) const {
    const Tile* tile = Board::TileAt(i, j);
    return tile != nullptr && tile->object().childCount() > 0;
}

bool MatchTileView::PieceIsKing(std::int32_t i, std::int32_t j) const {
    const Piece* piece = Board::PieceAt(i, j);
    return piece != nullptr && piece->isKing;
}

}  // namespace checkers
