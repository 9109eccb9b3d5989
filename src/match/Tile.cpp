#include "match/Tile.h"

#include <string>

#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "match/Piece.h"
#include "platform/Log.h"
#include "settings/Settings.h"

namespace checkers {

void Tile::CheckMove() {
    if (MyGameManager::drawgame)
        return;
    MyGameManager* game = MyGameManager::instance.get();
    if (status != Status::Highlight && status != Status::HighlightKill) {
        if (game != nullptr && !MyUtils::isCurrentlyPlayerHuman())
            game->SayComputerIsThinking();
        else if (game != nullptr)
            game->RefuseTap(id);  // no target of a selection: nothing to play here
        return;
    }
    if (game == nullptr) {
        log().Error("A square was tapped with no match controller");
        return;
    }
    const std::int32_t d = id;
    const std::int32_t o = MyGameManager::lastPieceIdClicked;
    log().Warning("lastpiececlicked:" + std::to_string(o));

    const std::int32_t oi = MyUtils::evalI(o);
    const std::int32_t oj = MyUtils::evalJ(o);
    const Piece* piece = Board::PieceAt(oi, oj);
    if (piece == nullptr)
        return;
    const bool k = piece->isKing;

    game->MovePiece(MyUtils::evalI(d), MyUtils::evalJ(d), k);
    game->RemovePiece(oi, oj);
    const bool captured = game->CheckKill(oi, oj, d);
    game->StepMade({oi, oj}, {MyUtils::evalI(d), MyUtils::evalJ(d)}, captured, ChainRule::CrownedManGoesOn);
    if (captured) {
        MyGameManager::lastPieceIdClicked = d;
        MyGameManager::lastPieceClickedIsKing = k;
        if (game->MarkFurtherCapture(d, k)) {
            MyGameManager::doubleKill = true;
            MyGameManager::mustKill = true;
            game->RecordChanged();
            return;
        }
        MyGameManager::doubleKill = false;
    }
    game->CleanHighlights(Status::Highlight);
    game->ChangeTurn();
}

}  // namespace checkers
