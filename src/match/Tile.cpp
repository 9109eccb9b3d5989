/*
 * Passes a tap on a square to the match controller, which does the rest: a marked square plays the
 * selected piece there, any other gets a refusal or the word that the computer is thinking, and a
 * blocked game ignores the tap.
 */
#include "match/Tile.h"

#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "platform/Log.h"
#include "settings/Settings.h"

namespace checkers {

void Tile::CheckMove() {
    MyGameManager* game = MyGameManager::instance.get();
    if (game != nullptr && game->Blocked())
        return;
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
    game->MoveSelectedPieceTo(id);
}

}  // namespace checkers
