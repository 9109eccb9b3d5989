#include "match/MatchNarration.h"

#include "engine/GameObject.h"
#include "match/MyGameManager.h"
#include "match/Piece.h"
#include "match/Tile.h"
#include "rules/Notation.h"

namespace checkers {

std::string SquareWords(const GameObject& object) {
    const Tile* tile = object.GetComponent<Tile>();
    if (tile == nullptr)
        return {};
    const std::int32_t number = SquareNumber(tile->id / 10, tile->id % 10);
    if (number == 0 || tile->status == Tile::Status::Unused)
        return "light square";
    const MyGameManager* game = MyGameManager::instance.get();
    // In the square names of the game played, as the move list writes them.
    const SquareNames names =
        game != nullptr ? SquareNamesOf(game->CurrentMatch().Rules().moves.variant) : SquareNames::kNumbers;
    std::string words = SquareName(number, names) + ", ";
    const GameObject* first = object.child(0);
    const Piece* piece = first != nullptr ? first->GetComponent<Piece>() : nullptr;
    if (piece != nullptr &&
        (tile->status == Tile::Status::PieceBottom || tile->status == Tile::Status::PieceTop)) {
        const Side side = tile->status == Tile::Status::PieceBottom ? Side::PlayerBottom : Side::PlayerTop;
        std::string name(ColourName(side));
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        words += name + (piece->isKing ? " king" : " man");
        if (game != nullptr && game->IsSelected(tile->id))
            words += ", selected";
    } else {
        words += "empty";
        if (tile->status == Tile::Status::Highlight || tile->status == Tile::Status::HighlightKill)
            words += ", move here";
    }
    return words;
}

}  // namespace checkers
