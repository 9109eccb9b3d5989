/*
 * Builds the opening position of a match and answers lookups into it. OnStart colours the
 * templates, sizes the grid cells, clones the 64 squares and then stands the men on them. That
 * order matters: clones take their look from the templates, and each man becomes a child of a
 * square that must already exist. The static grid _tiles links the set-up to TileAt and PieceAt,
 * which other code uses to reach squares by row and column.
 */
#include "match/Board.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "match/OnlinePlay.h"
#include "match/Piece.h"
#include "settings/Settings.h"
#include "ui/UIManagerGame.h"

namespace checkers {

Board::TileGrid Board::_tiles;

void Board::ResetStatics() {
    for (auto& row : _tiles)
        row.fill(nullptr);
}

// The array is 10 by 10, so indexes 0 and 9 exist in memory but are refused here like any other
// place off the board. Callers can probe past the edge and get null.
Tile* Board::TileAt(std::int32_t i, std::int32_t j) {
    if (i < 1 || i > 8 || j < 1 || j > 8)
        return nullptr;
    GameObject* square = _tiles[i][j].get();
    return square != nullptr ? square->GetComponent<Tile>() : nullptr;
}

// Looks only at the square's first child; if that has no Piece component the square reads as
// empty.
Piece* Board::PieceAt(std::int32_t i, std::int32_t j) {
    const Tile* tile = TileAt(i, j);
    GameObject* standing = tile != nullptr ? tile->object().child(0) : nullptr;
    return standing != nullptr ? standing->GetComponent<Piece>() : nullptr;
}

void Board::OnStart() {
    if (!blackTile || !whiteTile || !pieceBottom || !pieceTop) {
        log().Error("The board lacks its square or piece templates");
        return;
    }
    // Painted on the template, before any square is cloned from it, so one write colours all the
    // dark squares.
    if (Image* dark = blackTile->GetComponent<Image>())
        dark->color = Settings::_blackTileColor;
    if (Image* light = whiteTile->GetComponent<Image>())
        light->color = Settings::_whiteTileColor;
    Piece::GiveTheme(pieceBottom, Settings::_bottomKing, Settings::_bottomPiece);
    Piece::GiveTheme(pieceTop, Settings::_topKing, Settings::_topPiece);

    SetupTileSize();
    FillBoardWithTiles();
    if (const Tile* first = TileAt(1, 1))
        log().Plain("wow..." + std::to_string(first->id));
    FillBottomPlayerPieces();
    FillTopPlayerPieces();
    if (UIManagerGame* screen = UIManagerGame::instance.get())
        screen->UpdateTurnIcon();
}

void Board::SetupTileSize() {
    GridLayout* grid = object().GetComponent<GridLayout>();
    if (grid == nullptr)
        return;
    const Rect area = object().ScreenRect();
    const float m = area.width > area.height ? area.height : area.width;
    // One eighth of the smaller side after padding: an 800 by 1280 area with padding 16 gives (800
    // - 16) / 8 = 98.
    const float cell = (m - padding) * 0.125f;
    grid->cellSize = {cell, cell};
}

void Board::FillBoardWithTiles() {
    // Spanish, Portuguese and Italian draughts are played on the mirrored board, the bottom-left
    // corner a light square: the squares are laid out right to left. Each keeps its place in the
    // match's grid, so only the screen turns over.
    const Settings::Variant variant = Settings::_Variant;
    const bool mirrored = variant == Settings::Variant::Spanish || variant == Settings::Variant::Portuguese ||
                          variant == Settings::Variant::Italian;
    // Online the person playing Top sees the board turned round, their own men at the bottom.
    const OnlineSession* online = OnlinePlay::InMatch() ? OnlinePlay::Session() : nullptr;
    const bool turned = online != nullptr && online->MySide() == Side::PlayerTop;
    for (int row = 1; row <= 8; ++row) {
        const int i = turned ? 9 - row : row;
        for (int column = 1; column <= 8; ++column) {
            // Turning the board flips rows and columns, mirroring flips columns only, so with both
            // the columns flip back. The first square laid out is 1-1 normally, 1-8 mirrored, 8-8
            // turned and 8-1 with both.
            const int j = mirrored != turned ? 9 - column : column;
            // Colour follows the match's coordinates, not the screen place, so 8-1 (sum 9) is dark
            // in every layout.
            const bool light = (i + j) % 2 == 0;
            GameObject& square = engine().Instantiate(light ? *whiteTile : *blackTile, &object());
            // Stored before the Tile check, so a square without a Tile still fills its slot while
            // TileAt reports null for it.
            _tiles[i][j] = square;
            Tile* tile = square.GetComponent<Tile>();
            if (tile == nullptr) {
                log().Error("A square template lacks its Tile");
                continue;
            }
            if (light)
                tile->status = Tile::Status::Unused;
            // Row and column as two digits: row 6, column 3 is 63. Pieces copy this number as
            // myPosition, and BoardView searches by it.
            tile->id = 10 * i + j;
            square.SetName("tile" + std::to_string(i) + "-" + std::to_string(j));
        }
    }
}

void Board::FillBottomPlayerPieces() {
    FillPieces(pieceBottom, 6, 8, Tile::Status::PieceBottom);
}

void Board::FillTopPlayerPieces() {
    FillPieces(pieceTop, 1, 3, Tile::Status::PieceTop);
}

// Men go on dark squares only, those with an odd sum: row 6 takes columns 1, 3, 5 and 7, so three
// rows make twelve men. The square's status and the man's position are set together to keep the
// two in step.
void Board::FillPieces(const Ref<Piece>& piece, int firstRow, int lastRow, Tile::Status status) {
    for (int i = firstRow; i <= lastRow; ++i) {
        for (int j = 1; j <= 8; ++j) {
            if ((i + j) % 2 == 0)
                continue;
            Tile* tile = TileAt(i, j);
            if (tile == nullptr)
                continue;
            Piece& made = engine().Instantiate(*piece, &tile->object());
            made.myPosition = tile->id;
            tile->status = status;
        }
    }
}

}  // namespace checkers
