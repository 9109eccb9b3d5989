#pragma once

// The match screen beside the board: turn icon, hint line, coin balance, the end-of-match panel with
// its prize, the video offer, the one-time rate-us prompt and the ways back to the menu.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Widgets.h"

namespace checkers {

class UIManagerGame : public Component<UIManagerGame> {
  public:
    // --- Filled by the layout ------------------------------------------------------------------------
    Ref<Image> turnPiece;  // the man picture of the side to move
    Ref<Text> tip;         // hint line
    Ref<Text> winPanelText;
    // Under the winner: what happened to the person (won or lost against which level), or why it was
    // drawn.
    Ref<Text> _matchOutcome;
    // Who plays each side, beside the side's man.
    Ref<Text> _topPlayerName;
    Ref<Text> _bottomPlayerName;
    Ref<Image> _topPlayerPiece;
    Ref<Image> _bottomPlayerPiece;
    Ref<Panel> winPanel;
    Ref<Panel> _rateUsPanel;
    Ref<Panel> _question1;
    Ref<Panel> _question2;
    Ref<Panel> _adsAfterMatch;
    // The rate-us prompt's yes: shown only where a store link leads somewhere.
    ObjectRef _rateUsControl;
    Ref<Text> _coins;
    // Asks before a match under way is left.
    Ref<Panel> _leavePanel;
    // Asks before the person gives the match up.
    Ref<Panel> _resignPanel;
    // Gives the match up: the match controller's Resign, wired by the layout.
    std::function<void()> resignMatch;
    // The move list: a panel over the board with the moves so far, a page of lines at a time.
    Ref<Panel> _moveListPanel;
    Ref<Text> _moveList;
    // Its page, as "2 / 4", and its arrows, which cannot be used at the first and at the last page.
    Ref<Text> _moveListPage;
    Ref<Button> _moveListEarlier;
    Ref<Button> _moveListLater;
    Ref<Text> _saveGameResult;  // where the last "Save game" wrote the game, or why it could not
    // Whether a move of the match has been made and the match is not over: the match controller's
    // answer, wired by the layout, since the controller sits above the screen.
    std::function<bool()> matchUnderWay;
    // The match so far as a game file's text, dated `date`; none without a match. The match
    // controller's record, wired by the layout.
    std::function<std::optional<std::string>(const std::string& date)> matchAsPdn;

    // A match with a friend elsewhere: the status line (who is connected, how the link is), the draw
    // offer's control, the friend's offer with its answers, and the rematch on the end panel. Shown
    // and written by the match controller; hidden in every other match.
    Ref<Text> _onlineStatus;
    Ref<Text> _leaveQuestion;  // the leave panel's question, which says more online
    ObjectRef _offerDrawButton;
    Ref<Text> _offerDrawLabel;
    Ref<Panel> _drawOfferPanel;
    Ref<Text> _drawOfferText;
    Ref<Text> _acceptDrawLabel;
    Ref<Text> _declineDrawLabel;
    ObjectRef _rematchButton;
    Ref<Text> _rematchLabel;
    Ref<Text> _rematchNote;
    // Called as the match is left for the menu: the match controller's LeavingMatch, wired by the layout.
    std::function<void()> leavingMatch;

    // The match screen of the current match scene; null once that scene is gone.
    static Ref<UIManagerGame> instance;

    void UpdateTurnIcon();
    // The turn change writes `tip` itself; this is the board's answer to a tap while the computer is
    // to move.
    void UpdateTipText(const std::string& text);
    // The end of a match: pays the prize into the wallet, shows the end panel with `text`, and from the
    // second finished match on (once "FirstTime" is stored) shows an interstitial.
    void UpdateWinPanel(const std::string& text);
    // The same, with the line under the winner. The hint line is emptied: the match is over.
    void UpdateWinPanel(const std::string& text, const std::string& outcome);
    // The end panel as UpdateWinPanel shows it, with no prize and no interstitial: a match that had
    // already ended, shown again.
    void ShowWinPanel(const std::string& text, const std::string& outcome);
    // Names the players of both sides, each beside its man in the piece theme in use.
    // With `turned` (the board turned round, Top's men at the foot of the screen) Bottom's row is the
    // upper one, as on the board.
    void ShowPlayers(const std::string& top, const std::string& bottom, bool turned = false);
    void UpdateCoins();
    void GoToScene(int index);
    // Kept as a named operation with no caller: the interstitials come from the end of a match and
    // from the rate-us prompt.
    void ShowAd();
    // The back control: once a move is made it asks first (the leave panel, or closes it when it is
    // open); before the first move and once the match is over it leads to the menu at once.
    void RequestToGoBack();
    // The leave panel's answers: to the menu, or back to the match.
    void LeaveMatch();
    void StayInMatch();
    // The resign control asks first; the question's answers give the match up or go back to it.
    void RequestResign();
    void ConfirmResign();
    void CloseResign();
    void AdsAfterMatch();
    void CloseAdsAfterMatchButton();
    // Back to the menu; the first time ever it shows the rate-us prompt instead and stores
    // "FirstTime", so the next press leads to the menu.
    void ReturnToMenuAfterGame();
    void EnjoyTheGame();
    void NoThanks();
    void RateUs();

    // The move list's controls. It follows the newest moves until scrolled back, and again once
    // scrolled to its end.
    void OpenMoveList();
    void CloseMoveList();
    void MoveListEarlier();
    void MoveListLater();
    // Writes the match as a game file among the user's documents and says where, or why not.
    void SaveGame();
    // What the move list says after a save to `where` (a file's path).
    void ShowSavedTo(const std::string& where);
    // The lines of the move list, as the match record gives them after every step.
    void ShowMoves(std::vector<std::string> lines);
    static constexpr std::size_t kMoveListLines = 10;

    static void ResetStatics();

  protected:
    // Registers before any start step of the scene runs, so the board finds it.
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;

  private:
    void ShowMovePage();

    std::int32_t _currentCoins = 0;
    std::vector<std::string> moveLines_;
    std::size_t firstLine_ = 0;  // the first line on the page
    bool followNewest_ = true;
};

}  // namespace checkers
