#include "match/MatchNarration.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/MyGameManager.h"
#include "match/Piece.h"
#include "match/Tile.h"
#include "platform/Platform.h"
#include "rules/Notation.h"
#include "texts/Language.h"
#include "texts/ReaderTexts.h"

namespace checkers {

std::string SquareWords(const GameObject& object) {
    const Tile* tile = object.GetComponent<Tile>();
    if (tile == nullptr)
        return {};
    // Asked as the screen is read, so the words follow the game's language as the screen's texts do.
    const ReaderTexts& said = ReaderTextsIn(ChooseLanguage(object.engine().platform().device));
    const std::int32_t number = SquareNumber(tile->id / 10, tile->id % 10);
    if (number == 0 || tile->status == Tile::Status::Unused)
        return said.lightSquare;
    const MyGameManager* game = MyGameManager::instance.get();
    // In the square names of the game played, as the move list writes them.
    const SquareNames names =
        game != nullptr ? SquareNamesOf(game->CurrentMatch().Rules().moves.variant) : SquareNames::kNumbers;
    std::string words = SquareName(number, names) + ", ";
    const GameObject* first = object.child(0);
    const Piece* piece = first != nullptr ? first->GetComponent<Piece>() : nullptr;
    if (piece != nullptr &&
        (tile->status == Tile::Status::PieceBottom || tile->status == Tile::Status::PieceTop)) {
        // Bottom is White, as game files have it.
        const bool white = tile->status == Tile::Status::PieceBottom;
        words += piece->isKing ? (white ? said.whiteKing : said.blackKing)
                               : (white ? said.whiteMan : said.blackMan);
        if (game != nullptr && game->IsSelected(tile->id))
            words += ", " + (piece->isKing ? said.kingSelected : said.manSelected);
    } else {
        words += said.empty;
        if (tile->status == Tile::Status::Highlight || tile->status == Tile::Status::HighlightKill)
            words += ", " + said.moveHere;
    }
    return words;
}

}  // namespace checkers
