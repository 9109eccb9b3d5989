#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handles.h"
#include "match/Tile.h"

namespace checkers {

class Piece;

// Builds the board when the match scene starts: 64 squares laid out by the grid layout on its object,
// and twelve men a side. The tile grid it fills is the match's one record of the position.
class Board : public Component<Board> {
  public:
    using TileGrid = std::array<std::array<ObjectRef, 10>, 10>;

    ObjectRef blackTile;  // dark square template (Image + Tile + Tappable)
    ObjectRef whiteTile;  // light square template
    Ref<Piece> pieceBottom;
    Ref<Piece> pieceTop;
    float padding = 0.0f;  // taken off the board's smaller side before it is cut into 8 cells

    // [row][column]; only [1..8][1..8] are ever filled. A slot reads null once its square is gone.
    static TileGrid _tiles;
    // The Tile of the square at [i, j] of the playing area, or null (off the board, or no square there).
    static Tile* TileAt(std::int32_t i, std::int32_t j);
    // The piece standing on the square at [i, j], or null (no such square, or no piece on it).
    static Piece* PieceAt(std::int32_t i, std::int32_t j);

    // Sizes the grid cells from the board object's rectangle. The set-up calls it; so does the screen
    // layout when the screen turns.
    void SetupTileSize();

    static void ResetStatics();

  protected:
    void OnStart() override;

  private:
    void FillBoardWithTiles();
    void FillBottomPlayerPieces();
    void FillTopPlayerPieces();
    void FillPieces(const Ref<Piece>& piece, int firstRow, int lastRow, Tile::Status status);
};

}  // namespace checkers
