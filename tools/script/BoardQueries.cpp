/*
 * Reads the live match board into plain text and object pointers for scripts. BoardLines and
 * ColorLines share one walk over Board::_tiles and differ in the function that turns a square into
 * a character. The calls change nothing, and each reads the state at that moment, so an answer is
 * outdated once the match moves on.
 */
#include "script/BoardQueries.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/Piece.h"
#include "match/Tile.h"
#include "settings/Settings.h"

namespace checkers {
namespace {

// The piece standing on a square: its first child, when that is a piece.
GameObject* PieceObject(const GameObject& square) {
    GameObject* first = square.child(0);
    return first != nullptr && first->alive() && first->GetComponent<Piece>() != nullptr ? first : nullptr;
}

// The side comes from the tile's status and the rank from the piece standing on it, so a PieceTop
// tile without a piece object still shows as t.
char Entry(const GameObject& square) {
    const Tile* tile = square.GetComponent<Tile>();
    if (tile == nullptr)
        return '?';
    const GameObject* standing = PieceObject(square);
    const Piece* piece = standing != nullptr ? standing->GetComponent<Piece>() : nullptr;
    const bool king = piece != nullptr && piece->isKing;
    switch (tile->status) {
        case Tile::Status::Unused:
            return 'x';
        case Tile::Status::Free:
            return '.';
        case Tile::Status::PieceBottom:
            return king ? 'B' : 'b';
        case Tile::Status::PieceTop:
            return king ? 'T' : 't';
        case Tile::Status::Highlight:
            return 'h';
        case Tile::Status::HighlightKill:
            return 'k';
        case Tile::Status::Died:
            break;
    }
    // No square is ever left in this state; show it plainly if one is.
    return '?';
}

// Colours are compared exactly and the first match wins, so the order decides if two of the
// settings hold the same colour.
char ColorEntry(const GameObject& square) {
    const Tile* tile = square.GetComponent<Tile>();
    const Image* image = square.GetComponent<Image>();
    if (tile == nullptr || image == nullptr)
        return '?';
    if (tile->status == Tile::Status::Unused)
        return 'x';
    const Color c = image->color;
    if (c == Settings::_colorforHighlight)
        return 's';
    if (c == MyGameManager::LastMoveColor())
        return 'l';
    if (c == MyGameManager::MustCaptureColor())
        return 'c';
    if (c == Settings::_normalColor)
        return '.';
    if (c == Color{1.0f, 0.0f, 0.0f, 1.0f})
        return 'r';
    return '?';
}

// Walks rows and columns 1 to 8, so index 0 of the grid is not read. Each line is 15 characters: 8
// entries and 7 blanks.
template <class Show>
std::vector<std::string> Lines(Show show) {
    std::vector<std::string> lines;
    bool anySquare = false;
    for (int row = 1; row <= 8; ++row) {
        std::string line;
        for (int column = 1; column <= 8; ++column) {
            const GameObject* square = Board::_tiles[row][column].get();
            anySquare = anySquare || square != nullptr;
            if (column > 1)
                line += ' ';
            // A missing square becomes a blank entry, which keeps the later columns in place.
            line += square != nullptr ? show(*square) : ' ';
        }
        lines.push_back(line);
    }
    // Eight blank lines would look like a board, so a grid without a single square gives an empty
    // list instead.
    if (!anySquare)
        lines.clear();
    return lines;
}

}  // namespace

std::vector<std::string> BoardLines() {
    return Lines(Entry);
}

std::vector<std::string> ColorLines() {
    return Lines(ColorEntry);
}

GameObject* PieceOn(int row, int column) {
    // The range is checked before the grid is indexed, so callers may pass any numbers.
    if (row < 1 || row > 8 || column < 1 || column > 8)
        return nullptr;
    const GameObject* square = Board::_tiles[row][column].get();
    return square != nullptr ? PieceObject(*square) : nullptr;
}

std::string SideToMove() {
    return Settings::_CurrentTurn == Settings::CurrentTurn::PlayerTop ? "PlayerTop" : "PlayerBottom";
}

}  // namespace checkers
