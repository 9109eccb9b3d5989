#include "ui/UIManagerGame.h"

#include <string>

#include "ads/AdsManager.h"
#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/MyGameManager.h"
#include "platform/Log.h"
#include "settings/PreferenceKeys.h"
#include "settings/Settings.h"
#include "texts/Language.h"

namespace checkers {

constinit Ref<UIManagerGame> UIManagerGame::instance;

void UIManagerGame::ResetStatics() {
    instance = nullptr;
}

namespace {

void Interstitial() {
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowInterstitial();
}

}  // namespace

void UIManagerGame::OnCreate() {
    // A registration left by an earlier match scene reads as null by now; a live one is replaced.
    ReplaceRegistered(instance, *this);
}

void UIManagerGame::OnStart() {
    SetShown(winPanel, false);
    SetShown(_rateUsPanel, false);
    SetShown(_leavePanel, false);
    UpdateCoins();
}

void UIManagerGame::OnFixedStep() {
    if (_currentCoins != CoinManager::_myCoins)
        UpdateCoins();
}

void UIManagerGame::UpdateTurnIcon() {
    Image* icon = turnPiece.get();
    if (icon == nullptr)
        return;
    icon->picture = Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom ? Settings::_bottomPiece
                                                                                  : Settings::_topPiece;
}

void UIManagerGame::UpdateTipText(const std::string& text) {
    SetText(tip, text);
}

void UIManagerGame::UpdateWinPanel(const std::string& text) {
    if (CoinManager* wallet = CoinManager::instance.get())
        wallet->IncrementCoin(Settings::prizePerMatch);
    else
        log().Error("No wallet to pay the match prize into");
    UpdateCoins();
    SetShown(_leavePanel, false);
    SetShown(winPanel, true);
    SetText(winPanelText, text);
    if (platform().prefs.GetInt(Prefs::FirstTime.name, Prefs::FirstTime.fallback) == 1)
        Interstitial();
}

void UIManagerGame::UpdateCoins() {
    SetText(_coins, std::to_string(CoinManager::_myCoins));
    _currentCoins = CoinManager::_myCoins;
}

void UIManagerGame::GoToScene(int index) {
    engine().LoadScene(index);
}

void UIManagerGame::ShowAd() {
    Interstitial();
}

void UIManagerGame::RequestToGoBack() {
    const Panel* end = winPanel.get();
    const MyGameManager* game = MyGameManager::instance.get();
    // Nothing is lost before the first move or after the end: no question then.
    const bool underWay = (end == nullptr || !end->shown()) && game != nullptr && game->MatchUnderWay();
    if (!underWay) {
        LeaveMatch();
        return;
    }
    const Panel* ask = _leavePanel.get();
    SetShown(_leavePanel, ask == nullptr || !ask->shown());
}

void UIManagerGame::LeaveMatch() {
    engine().LoadScene("menu");
}

void UIManagerGame::StayInMatch() {
    SetShown(_leavePanel, false);
}

void UIManagerGame::AdsAfterMatch() {
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowRewardVideo();
    _currentCoins = CoinManager::_myCoins;
}

void UIManagerGame::CloseAdsAfterMatchButton() {
    SetShown(_adsAfterMatch, false);
}

void UIManagerGame::ReturnToMenuAfterGame() {
    if (platform().prefs.GetInt(Prefs::FirstTime.name, Prefs::FirstTime.fallback) != 0) {
        GoToScene(0);
        return;
    }
    platform().prefs.SetInt(Prefs::FirstTime.name, 1);
    SetShown(_rateUsPanel, true);
    SetShown(_question1, true);
    SetShown(_question2, false);
}

void UIManagerGame::EnjoyTheGame() {
    SetShown(_question1, false);
    SetShown(_question2, true);
}

void UIManagerGame::NoThanks() {
    Interstitial();
}

void UIManagerGame::RateUs() {
    platform().device.OpenLink(Settings::ratingPageLink);
}

}  // namespace checkers
