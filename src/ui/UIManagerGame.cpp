/*
 * Runs the match screen: its panels, the coin label, the side to move, the end of a match, and the
 * move list with its save control. It does not know the rules of the game; it asks through the
 * callbacks matchUnderWay, leavingMatch, resignMatch and matchAsPdn, and tests each before calling
 * it. OnCreate registers the instance and its watchers, and OnStart hides the panels and draws the
 * first values. The move list keeps its lines, the first line shown and whether it follows the
 * newest move, and ShowMovePage redraws from these three.
 */
#include "ui/UIManagerGame.h"

#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/Log.h"
#include "settings/PreferenceKeys.h"
#include "settings/Settings.h"
#include "texts/Language.h"
#include "texts/TranslateGame.h"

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
    // The callbacks hold a Ref and not a bare pointer, so a call that comes after this screen is
    // gone finds null and does nothing.
    CoinManager::WatchBalance(object(), [self = Ref<UIManagerGame>(*this)] {
        if (UIManagerGame* screen = self.get())
            screen->UpdateCoins();
    });
    // The banner's offer lives in the menu: it is opened there, once the player has left the match
    // (asked first when a move has been made).
    AdsManager::WatchBannerTaps(object(), [self = Ref<UIManagerGame>(*this)](std::string_view offer) {
        if (UIManagerGame* screen = self.get()) {
            // Stored before the request, which may load the menu at once. It is copied into a
            // string because the view need not outlive the call, and StayInMatch clears it if the
            // player decides to go on.
            AdsManager::_offerToOpen = std::string(offer);
            screen->RequestToGoBack();
        }
    });
}

void UIManagerGame::OnStart() {
    SetShown(winPanel, false);
    SetShown(_rateUsPanel, false);
    SetShown(_leavePanel, false);
    SetShown(_resignPanel, false);
    SetShown(_moveListPanel, false);
    SetShown(_drawOfferPanel, false);
    if (GameObject* rate = _rateUsControl.get())
        rate->SetActive(platform().device.OpensStoreLinks());
    UpdateCoins();
    ShowMovePage();
}

void UIManagerGame::OnFixedStep() {
    // _currentCoins is the amount the label shows, so the label is rewritten only when the balance
    // differs from it.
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
    UpdateWinPanel(text, std::string());
}

// When turned is set, names and pieces swap together. With top "Player 2" and bottom "Player 1",
// the upper label then reads "Player 1" beside the bottom side's piece.
void UIManagerGame::ShowPlayers(const std::string& top, const std::string& bottom, bool turned) {
    SetText(_topPlayerName, turned ? bottom : top);
    SetText(_bottomPlayerName, turned ? top : bottom);
    if (Image* piece = _topPlayerPiece.get())
        piece->picture = turned ? Settings::_bottomPiece : Settings::_topPiece;
    if (Image* piece = _bottomPlayerPiece.get())
        piece->picture = turned ? Settings::_topPiece : Settings::_bottomPiece;
}

// Pays the match prize and then shows the end panel, so call it once for a win; ShowWinPanel shows
// the same panel without paying. A missing wallet is logged and the panel still appears. The ad
// depends on the stored value 1, which ReturnToMenuAfterGame writes.
void UIManagerGame::UpdateWinPanel(const std::string& text, const std::string& outcome) {
    if (CoinManager* wallet = CoinManager::instance.get())
        wallet->IncrementCoin(Settings::prizePerMatch);
    else
        log().Error("No wallet to pay the match prize into");
    UpdateCoins();
    ShowWinPanel(text, outcome);
    if (platform().prefs.GetInt(Prefs::FirstTime.name, Prefs::FirstTime.fallback) == 1)
        Interstitial();
}

// Closes the open questions first, since leaving, resigning or a draw no longer applies once the
// match is over. The move list is left as it is.
void UIManagerGame::ShowWinPanel(const std::string& text, const std::string& outcome) {
    SetShown(_leavePanel, false);
    SetShown(_resignPanel, false);
    SetShown(_drawOfferPanel, false);
    SetShown(winPanel, true);
    SetText(winPanelText, text);
    SetText(_matchOutcome, outcome);
    // Nothing more to capture: the last hint would only contradict the panel.
    SetText(tip, "");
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

// A missing end panel counts as not shown, and a missing matchUnderWay callback counts as no
// match, so in that case the player leaves without a question.
void UIManagerGame::RequestToGoBack() {
    const Panel* end = winPanel.get();
    // Nothing is lost before the first move or after the end: no question then.
    const bool underWay = (end == nullptr || !end->shown()) && matchUnderWay && matchUnderWay();
    if (!underWay) {
        LeaveMatch();
        return;
    }
    const Panel* ask = _leavePanel.get();
    // Works as a switch: asking again while the question is open closes it.
    SetShown(_leavePanel, ask == nullptr || !ask->shown());
}

void UIManagerGame::LeaveMatch() {
    // Runs before the menu is loaded, while the match scene is still the current one.
    if (leavingMatch)
        leavingMatch();
    engine().LoadScene("menu");
}

void UIManagerGame::StayInMatch() {
    // Otherwise the ad offer that prompted the question would still be waiting when the player
    // reaches the menu later.
    AdsManager::_offerToOpen.clear();
    SetShown(_leavePanel, false);
}

void UIManagerGame::RequestResign() {
    SetShown(_resignPanel, true);
}

void UIManagerGame::ConfirmResign() {
    SetShown(_resignPanel, false);
    if (resignMatch)
        resignMatch();
}

void UIManagerGame::CloseResign() {
    SetShown(_resignPanel, false);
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
    // Stored before the panel is shown, so the question about the game comes up once and later
    // calls go straight to scene 0.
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

namespace checkers {

namespace {

std::string Digits(int value, int width) {
    std::string text = std::to_string(value);
    // Digits(7, 2) gives "07", and a number already wide enough is left alone. The comparison
    // comes first because the sizes are unsigned and the subtraction would wrap round.
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') + text;
}

}  // namespace

// Clears the result of an earlier save, returns to the newest moves and redraws before showing the
// panel. The redraw also reads the "no moves" text again, which may still have been empty when
// OnStart drew the list.
void UIManagerGame::OpenMoveList() {
    SetText(_saveGameResult, "");
    followNewest_ = true;
    ShowMovePage();
    SetShown(_moveListPanel, true);
}

void UIManagerGame::CloseMoveList() {
    SetShown(_moveListPanel, false);
}

void UIManagerGame::MoveListEarlier() {
    // Stops following, so a new move does not pull the player away from the page being read.
    followNewest_ = false;
    firstLine_ = firstLine_ > kMoveListLines ? firstLine_ - kMoveListLines : 0;
    ShowMovePage();
}

void UIManagerGame::MoveListLater() {
    const std::size_t last = moveLines_.size() > kMoveListLines ? moveLines_.size() - kMoveListLines : 0;
    // With 25 lines and 10 to a page, last is 15: the steps go 0, 10, 15, and the final page stays
    // full. Reaching it turns following on again.
    firstLine_ = firstLine_ + kMoveListLines < last ? firstLine_ + kMoveListLines : last;
    followNewest_ = firstLine_ == last;
    ShowMovePage();
}

// Replaces the whole list. The page stays where it is unless the newest move is being followed or
// the list has become too short.
void UIManagerGame::ShowMoves(std::vector<std::string> lines) {
    moveLines_ = std::move(lines);
    ShowMovePage();
}

void UIManagerGame::ShowMovePage() {
    const std::size_t last = moveLines_.size() > kMoveListLines ? moveLines_.size() - kMoveListLines : 0;
    // Taken back moves can leave a page past the end.
    if (followNewest_ || firstLine_ > last)
        firstLine_ = last;
    std::string page;
    for (std::size_t k = firstLine_; k < moveLines_.size() && k < firstLine_ + kMoveListLines; ++k)
        page += (page.empty() ? "" : "\n") + moveLines_[k];
    SetText(_moveList, moveLines_.empty() ? TranslateGame::_noMovesYet : page);
    const std::size_t pages =
        moveLines_.empty() ? 1 : (moveLines_.size() + kMoveListLines - 1) / kMoveListLines;
    // The last page may start part way into a page's worth, so the page is counted from the end.
    const std::size_t shown = pages - (last - firstLine_ + kMoveListLines - 1) / kMoveListLines;
    SetText(_moveListPage, std::to_string(shown) + " / " + std::to_string(pages));
    if (Button* earlier = _moveListEarlier.get())
        earlier->interactable = firstLine_ > 0;
    if (Button* later = _moveListLater.get())
        later->interactable = firstLine_ < last;
}

void UIManagerGame::SaveGame() {
    Documents* documents = platform().documents;
    if (!matchAsPdn || documents == nullptr) {
        log().Error("The game could not be saved: no match, or no folder for the player's files");
        SetText(_saveGameResult, TranslateGame::_gameNotSaved);
        return;
    }
    // The clock is read once, so the date inside the game and the one in the file's name agree.
    // Fixed widths, as in "checkers-2024-03-07-090502.pdn", make the names sort by time.
    const Documents::LocalTime now = documents->Now();
    const std::string date = Digits(now.year, 4) + "." + Digits(now.month, 2) + "." + Digits(now.day, 2);
    const std::string name = "checkers-" + Digits(now.year, 4) + "-" + Digits(now.month, 2) + "-" +
                             Digits(now.day, 2) + "-" + Digits(now.hour, 2) + Digits(now.minute, 2) +
                             Digits(now.second, 2) + ".pdn";
    const std::optional<std::string> pdn = matchAsPdn(date);
    if (!pdn) {
        log().Error("The game could not be saved: no match, or no folder for the player's files");
        SetText(_saveGameResult, TranslateGame::_gameNotSaved);
        return;
    }
    const Documents::Saved saved = documents->Save(name, *pdn);
    // An empty place is the sign of failure, and only then is the error text used.
    if (saved.where.empty()) {
        log().Error("The game could not be saved: " + saved.error);
        SetText(_saveGameResult, TranslateGame::_gameNotSaved + saved.error);
        return;
    }
    log().Plain("Game saved to " + saved.where);
    ShowSavedTo(saved.where);
}

void UIManagerGame::ShowSavedTo(const std::string& where) {
    // The file's name on a line of its own: a long folder may break at its separators, the name not.
    const std::size_t slash = where.find_last_of("/\\");
    const std::string shown =
        slash == std::string::npos ? where : where.substr(0, slash + 1) + "\n" + where.substr(slash + 1);
    SetText(_saveGameResult, TranslateGame::_gameSavedTo + shown);
}

}  // namespace checkers
