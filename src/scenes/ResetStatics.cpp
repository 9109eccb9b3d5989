#include "ads/AdsManager.h"
#include "economy/CoinManager.h"
#include "scenes/Scenes.h"
#include "settings/Settings.h"
#include "texts/TranslateGame.h"

namespace checkers {

// Every class with static state has its line here.
void ResetGameStatics() {
    Settings::ResetStatics();
    CoinManager::ResetStatics();
    AdsManager::ResetStatics();
    TranslateGame::ResetStatics();
}

}  // namespace checkers
