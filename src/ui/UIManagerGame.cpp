#include "ui/UIManagerGame.h"

#include <string>

#include "ads/AdsManager.h"
#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/Log.h"
#include "settings/PreferenceKeys.h"
#include "settings/Settings.h"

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
    if (UIManagerGame* older = instance.get(); older != nullptr && older != this)
        engine().Destroy(older->object());
    instance = this;
}

void UIManagerGame::OnStart() {
    if (auto* winPanelPtr = winPanel.get())
        winPanelPtr->Hide();
    if (auto* rateUsPanelPtr = _rateUsPanel.get())
        rateUsPanelPtr->Hide();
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
    if (auto* tipPtr = tip.get())
        tipPtr->text = text;
}

void UIManagerGame::UpdateWinPanel(const std::string& text) {
    if (CoinManager* wallet = CoinManager::instance.get())
        wallet->IncrementCoin(Settings::prizePerMatch);
    else
        log().Error("No wallet to pay the match prize into");
    UpdateCoins();
    if (auto* winPanelPtr = winPanel.get())
        winPanelPtr->Show();
    if (auto* winPanelTextPtr = winPanelText.get())
        winPanelTextPtr->text = text;
    if (platform().prefs.GetInt(Prefs::FirstTime.name, Prefs::FirstTime.fallback) == 1)
        Interstitial();
}

void UIManagerGame::UpdateCoins() {
    if (auto* coinsPtr = _coins.get())
        coinsPtr->text = std::to_string(CoinManager::_myCoins);
    _currentCoins = CoinManager::_myCoins;
}

void UIManagerGame::GoToScene(int index) {
    engine().LoadScene(index);
}

void UIManagerGame::ShowAd() {
    Interstitial();
}

void UIManagerGame::RequestToGoBack() {
    engine().LoadScene("menu");
}

void UIManagerGame::AdsAfterMatch() {
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowRewardVideo();
    _currentCoins = CoinManager::_myCoins;
}

void UIManagerGame::CloseAdsAfterMatchButton() {
    if (auto* adsAfterMatchPtr = _adsAfterMatch.get())
        adsAfterMatchPtr->Hide();
}

void UIManagerGame::ReturnToMenuAfterGame() {
    if (platform().prefs.GetInt(Prefs::FirstTime.name, Prefs::FirstTime.fallback) != 0) {
        GoToScene(0);
        return;
    }
    platform().prefs.SetInt(Prefs::FirstTime.name, 1);
    if (auto* rateUsPanelPtr = _rateUsPanel.get())
        rateUsPanelPtr->Show();
    if (auto* question1Ptr = _question1.get())
        question1Ptr->Show();
    if (auto* question2Ptr = _question2.get())
        question2Ptr->Hide();
}

void UIManagerGame::EnjoyTheGame() {
    if (auto* question1Ptr = _question1.get())
        question1Ptr->Hide();
    if (auto* question2Ptr = _question2.get())
        question2Ptr->Show();
}

void UIManagerGame::NoThanks() {
    Interstitial();
}

void UIManagerGame::RateUs() {
    platform().device.OpenLink(Settings::ratingPageLink);
}

}  // namespace checkers
