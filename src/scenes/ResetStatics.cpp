/*
 * Goes through a fixed list of classes and has each put back its own static state. Nothing is
 * registered or found by itself, so a class that gains static state carries it into the next run
 * until its call is added here.
 */
#include "ads/AdsManager.h"
#include "economy/CoinManager.h"
#include "economy/ShopManager.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "match/OnlinePlay.h"
#include "menu/OnlineMenu.h"
#include "menu/UIManagerMenu.h"
#include "scenes/Scenes.h"
#include "settings/Settings.h"
#include "texts/TranslateGame.h"
#include "ui/UIManagerGame.h"

namespace checkers {

// Every class with static state has its line here.
void ResetGameStatics() {
    Settings::ResetStatics();
    CoinManager::ResetStatics();
    AdsManager::ResetStatics();
    UIManagerMenu::ResetStatics();
    OnlineMenu::ResetStatics();
    ShopManager::ResetStatics();
    TranslateGame::ResetStatics();
    Board::ResetStatics();
    MyUtils::ResetStatics();
    MyGameManager::ResetStatics();
    OnlinePlay::ResetStatics();
    UIManagerGame::ResetStatics();
}

}  // namespace checkers
