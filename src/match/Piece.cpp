#include "match/Piece.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "platform/Log.h"
#include "settings/Settings.h"

namespace checkers {

void Piece::FindMove() {
    if (MyGameManager::doubleKill)
        return;
    MyGameManager* game = MyGameManager::instance.get();
    const std::string& tag = object().tag();
    const bool bottomMayMove = tag == kBottomTag &&
                               Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom &&
                               Settings::_PlayerBottom == Settings::WhoIsPlaying::Human;
    const bool topMayMove = tag == kTopTag && Settings::_CurrentTurn == Settings::CurrentTurn::PlayerTop &&
                            Settings::_PlayerTop == Settings::WhoIsPlaying::Human;
    if (!bottomMayMove && !topMayMove) {
        log().Plain("Its not your turn!");
        if (game != nullptr && !MyUtils::isCurrentlyPlayerHuman())
            game->SayComputerIsThinking();
        else if (game != nullptr)
            game->RefuseTap(myPosition);  // the opponent's piece, on a person's turn
        return;
    }
    if (game == nullptr) {
        log().Error("A piece was tapped with no match controller");
        return;
    }
    if (game->IsSelected(myPosition)) {
        game->Deselect();
        return;
    }
    MyGameManager::lastPieceIdClicked = myPosition;
    MyGameManager::lastPieceClickedIsKing = isKing;
    game->CheckMovePositions(myPosition);
    // A piece that cannot move now (blocked, or another must capture) says so on its square.
    if (!game->AnyTargetMarked())
        game->RefuseTap(myPosition);
}

void Piece::OnStart() {
    // A king keeps the rank it was placed with; a man is crowned on its crowning row.
    if (!isKing)
        CheckForKings();
}

void Piece::CheckForKings() {
    const std::string& tag = object().tag();
    const std::int32_t row = MyUtils::evalI(myPosition);
    if (tag == kTopTag)
        isKing = row == 8;
    else if (tag == kBottomTag)
        isKing = row == 1;
    else
        return;
    ShowPicture();
}

void Piece::TakeRank(bool king) {
    isKing = king;
    ShowPicture();
}

void Piece::GiveTheme(const Ref<Piece>& piece, const Picture& king, const Picture& man) {
    if (Piece* p = piece.get()) {
        p->myKing = king;
        p->myNormalPiece = man;
    }
}

void Piece::ShowPicture() {
    if (Image* image = object().GetComponent<Image>())
        image->picture = isKing ? myKing : myNormalPiece;
}

}  // namespace checkers
