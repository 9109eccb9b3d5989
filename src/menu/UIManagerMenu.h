#pragma once

// The menu scene's controller: puts the game-wide settings in place from the preference store at every
// menu start, shows them in its toggles, writes each toggle change back, chooses the themes, shows the
// coin balance, opens and closes the menu's panels and starts a match.

#include <array>
#include <optional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Picture.h"
#include "engine/Routine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "match/MatchRecord.h"
#include "settings/Settings.h"

namespace checkers {

class UIManagerMenu : public Component<UIManagerMenu> {
  public:
    // --- Filled by the layout ------------------------------------------------------------------------
    Ref<SoundSource> _click;  // a toggle switched on
    Ref<SoundSource> _close;  // a rule switched off
    // The four piece themes: Top's man, Bottom's man, Top's king, Bottom's king.
    Picture _topPiece1, _bottomPiece1, _topKing1, _bottomKing1;
    Picture _topPiece2, _bottomPiece2, _topKing2, _bottomKing2;
    Picture _topPiece3, _bottomPiece3, _topKing3, _bottomKing3;
    Picture _topPiece4, _bottomPiece4, _topKing4, _bottomKing4;
    // The rules choice: the words on the control that opens the panel of choices, that panel, and
    // its one-of-nine toggles in Settings::Variant order.
    Ref<Text> _variantName;
    Ref<Panel> _variantPanel;
    std::array<Ref<Toggle>, Settings::kVariants> _variantToggles;
    Ref<Toggle> _Togglemodekill;
    Ref<Toggle> _Togglecankillback;
    Ref<Toggle> _ToggleFlyking;
    Ref<Toggle> _ToggletopplayerHuman;
    Ref<Toggle> _ToggletopplayerComputerEasy;
    Ref<Toggle> _ToggletopplayerComputerNormal;
    Ref<Toggle> _ToggletopplayerComputerHard;
    Ref<Toggle> _ToggletopplayerComputerMaster;
    Ref<Toggle> _TogglebottomplayerHuman;
    Ref<Toggle> _TogglebottomplayerComputerEasy;
    Ref<Toggle> _TogglebottomplayerComputerNormal;
    Ref<Toggle> _TogglebottomplayerComputerHard;
    Ref<Toggle> _TogglebottomplayerComputerMaster;
    Ref<Text> _coinsText;
    // The line that says the player's progress cannot be saved, shown only then.
    Ref<Text> _storageNotice;
    Ref<Panel> _rewardMenu;
    Ref<Panel> _shopMenu;
    Ref<Panel> _consentPanel;
    Ref<Panel> _policyPrivacyPanel;
    Ref<Panel> _moreGamesPanel;
    Ref<Panel> _settingsPanel;
    // Asks before play starts a new match over the one saved to go on with.
    Ref<Panel> _newMatchPanel;
    // The person's matches against the computer, in the settings panel: a row per level (Easy,
    // Normal, Hard, Master), each with the won, lost and drawn counts.
    std::array<std::array<Ref<Text>, 3>, 4> _statistics;
    // More Games: shown only where a store link leads somewhere.
    ObjectRef _moreGamesControl;
    // The control that goes on with the match saved last time; shown only while there is one.
    ObjectRef _resumeMatch;
    // The theme toggles, theme 1 to 4 of each kind, which show the theme put back at start.
    std::array<Ref<Toggle>, 4> _boardThemes;
    std::array<Ref<Toggle>, 4> _pieceThemes;

    // The menu of the current menu scene; null once that scene is gone.
    static Ref<UIManagerMenu> instance;

    // --- Operations ----------------------------------------------------------------------------------
    void SetupDefault();
    void UpdateCoins();
    // Writes the stored counts into _statistics.
    void ShowStatistics();
    void OpenRewardMenu();
    void CloseRewardMenu();
    // Puts the stored board and piece theme choices in place (theme 1 for one no longer unlocked).
    void RestoreThemes();
    void OpenPolicy();
    void ClosePolicy();
    void OpenConsent();
    void CloseConsent();
    void CloseMoreGames();
    void OpenSettings();
    void CloseSettings();
    // The shop: the menu's shop panel with every theme for sale (the bag in the top bar).
    void OpenShop();
    void CloseShop();
    void OpenMarket();
    void OpenGame();
    void OpenMoreGames();
    // Play: a new match; with a saved match to go on with, it asks first (_newMatchPanel).
    void GoToGameScene();
    // The question's answers: the new match (the saved one is forgotten), or back to the menu.
    void StartNewMatch();
    void CloseNewMatch();
    // Starts the match scene where the saved match was left, with its rules and players.
    void ResumeMatch();
    // What a tapped house ad offers: a theme in the shop ("shop:5", "shop:pieces" for the first piece
    // theme still locked), the video offer ("coins"), the Hard level for Top ("hard").
    void OpenOffer(std::string_view offer);

    void OpenVariants();
    void CloseVariants();
    // A rules toggle switched on: those rules are kept and put in force (a named game sets the three
    // switches as it plays and greys them; Custom gives them back as they were stored).
    void ChooseVariant(Settings::Variant variant, const Toggle& change);

    void SetModeKill(Toggle& change);
    void SetCanKillBackwards(Toggle& change);
    void SetCanKingMoveMultipleTimes(Toggle& change);

    void SetPlayerTopAsHuman(Toggle& change);
    void SetPlayerTopAsComputerEasy(Toggle& change);
    void SetPlayerTopAsComputerNormal(Toggle& change);
    void SetPlayerTopAsComputerHard(Toggle& change);
    void SetPlayerTopAsComputerMaster(Toggle& change);
    void SetPlayerBottomAsHuman(Toggle& change);
    void SetPlayerBottomAsComputerEasy(Toggle& change);
    void SetPlayerBottomAsComputerNormal(Toggle& change);
    void SetPlayerBottomAsComputerHard(Toggle& change);
    void SetPlayerBottomAsComputerMaster(Toggle& change);

    void SetPieceTheme1(Toggle& toggle);
    void SetPieceTheme2(Toggle& toggle);
    void SetPieceTheme3(Toggle& toggle);
    void SetPieceTheme4(Toggle& toggle);
    void SetBoardTheme1(Toggle& toggle);
    void SetBoardTheme2(Toggle& toggle);
    void SetBoardTheme3(Toggle& toggle);
    void SetBoardTheme4(Toggle& toggle);

    // Raises the click and close volumes once the start-up pause is over.
    Routine EnableSounds();

    static void ResetStatics();

  protected:
    void OnCreate() override;
    // The menu's start sequence.
    void OnStart() override;

  private:
    enum class Side { Top, Bottom };
    // The three rule switches, in the order the menu's start reads them.
    enum class Rule { KillBackwards, MustKill, KingFlies };

    // Each rule from its stored value, then its toggle (whose handler runs only if its state changes).
    void RestoreRules();
    // A rule toggle changed: the rule, its stored value, its log line and its sound.
    void SwitchRule(Rule rule, const Toggle& change);

    // Puts Settings::_Variant in force: in the switches and their toggles, and in the chooser's words.
    void ShowVariant();
    void SetPlayer(Side side, Settings::PlayerCode code, const Toggle& change);
    // Puts a side's kind and toggles in place from its stored code; false for a code outside 0 to 4.
    bool ShowPlayer(Side side, Settings::PlayerCode code);
    // The side is played by a person for the Human code, by the computer for any level.
    static void AssignPlayer(Side side, Settings::PlayerCode code);
    std::array<Ref<Toggle>, 5> PlayerToggles(Side side) const;
    // Theme 1 to 4, used and kept when its toggle is switched on.
    void PickTheme(const Toggle& toggle, bool board, int theme);
    // The theme kept under the kind's key while it is still unlocked, theme 1 otherwise: used, and shown
    // in the kind's toggles without running their handlers.
    void RestoreTheme(bool board);
    void UsePieceTheme(int theme);
    void UseBoardTheme(int theme);
    void Play(const Ref<SoundSource>& sound) const;
    void Activate(const Ref<Panel>& panel, bool active);
    // Reads the saved match, if any; one that cannot be read is set aside with a log line.
    void LoadSavedMatch();

    std::optional<MatchRecord> savedMatch_;
};

}  // namespace checkers
