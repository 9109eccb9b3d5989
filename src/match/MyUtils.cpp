/*
 * Answers questions about the side to move by reading the shared Settings at each call, so a
 * change of turn or rule shows in the very next answer.
 */
#include "match/MyUtils.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "settings/Settings.h"

namespace checkers {

constinit Ref<MyUtils> MyUtils::instance;

void MyUtils::ResetStatics() {
    instance = nullptr;
}

void MyUtils::OnCreate() {
    // The static reference is set before the object is made to outlive its scene.
    ReplaceRegistered(instance, *this);
    object().SetSurvivesLoads(true);
}

bool MyUtils::isCurrentlyPlayerHuman() {
    const Settings::WhoIsPlaying who = Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom
                                           ? Settings::_PlayerBottom
                                           : Settings::_PlayerTop;
    return who == Settings::WhoIsPlaying::Human;
}

bool MyUtils::KingsFly() {
    return Settings::_CanKingMoveMultipleTiles == Settings::CanKingMoveMultipleTiles::Yes;
}

Tile::Status MyUtils::GetTarget() {
    // With PlayerBottom to move the target is PieceTop; any other turn value gives PieceBottom.
    return Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom ? Tile::Status::PieceTop
                                                                         : Tile::Status::PieceBottom;
}

}  // namespace checkers
