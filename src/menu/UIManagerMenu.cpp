#include "menu/UIManagerMenu.h"

#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "economy/CoinManager.h"
#include "economy/ShopManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/MatchStatistics.h"
#include "match/MyGameManager.h"
#include "settings/PreferenceKeys.h"
#include "texts/Language.h"
#include "texts/TranslateMenu.h"

namespace checkers {

constinit Ref<UIManagerMenu> UIManagerMenu::instance;

void UIManagerMenu::ResetStatics() {
    instance = nullptr;
}

namespace {

// A rule switch from its stored value (1 is on, anything else off), then its toggle, set through the
// toggle's ordinary change path: the rule's handler runs only when the toggle's state changes.
template <class Rule>
void RestoreRule(const PreferenceStore& prefs, const PreferenceKey& key, Rule& rule, Rule on, Rule off,
                 const Ref<Toggle>& toggle) {
    const bool stored = prefs.GetInt(key.name, key.fallback) == 1;
    rule = stored ? on : off;
    if (Toggle* t = toggle.get())
        t->SetIsOn(stored);
}

}  // namespace

void UIManagerMenu::OnCreate() {
    instance = this;
    CoinManager::WatchBalance(object(), [self = Ref<UIManagerMenu>(*this)] {
        if (UIManagerMenu* menu = self.get())
            menu->UpdateCoins();
    });
    AdsManager::WatchBannerTaps(object(), [self = Ref<UIManagerMenu>(*this)](std::string_view offer) {
        if (UIManagerMenu* menu = self.get())
            menu->OpenOffer(offer);
    });
}

void UIManagerMenu::OnStart() {
    Activate(_shopMenu, false);
    Activate(_rewardMenu, false);
    SetupDefault();
    UpdateCoins();
    ShowStatistics();
    LoadSavedMatch();
    if (GameObject* moreGames = _moreGamesControl.get())
        moreGames->SetActive(platform().device.OpensStoreLinks());
    PreferenceStore& prefs = platform().prefs;
    if (Text* notice = _storageNotice.get())
        notice->object().SetActive(prefs.trouble() != PreferenceStore::Trouble::None);
    if (prefs.GetInt(Prefs::Consent.name) != 0) {
        Activate(_consentPanel, false);
    } else {
        Activate(_consentPanel, true);
        // Stored as soon as the panel shows, before any answer; only a refusal (0) brings it back.
        prefs.SetInt(Prefs::Consent.name, 1);
    }
    // An ad tapped during the match: opened once the shop has started too.
    if (!AdsManager::_offerToOpen.empty()) {
        engine().Post(
            [self = Ref<UIManagerMenu>(*this), offer = std::exchange(AdsManager::_offerToOpen, {})] {
                if (UIManagerMenu* menu = self.get())
                    menu->OpenOffer(offer);
            });
    }
}

void UIManagerMenu::OpenOffer(std::string_view offer) {
    ShopManager* shop = ShopManager::instance.get();
    if (offer.starts_with("shop:") && shop != nullptr) {
        const std::string_view what = offer.substr(5);
        if (what == "pieces") {
            const bool unlocked[3] = {shop->_isPiece2Active, shop->_isPiece3Active, shop->_isPiece4Active};
            for (std::int32_t i = 0; i < 3; ++i) {
                if (!unlocked[i]) {
                    shop->OpenShopPanel(i + 1);
                    return;
                }
            }
            return;
        }
        if (what.size() == 1 && what[0] >= '1' && what[0] <= '6')
            shop->OpenShopPanel(what[0] - '0');
        return;
    }
    if (offer == "coins") {
        OpenRewardMenu();
    } else if (offer == "hard") {
        if (Toggle* hard = _ToggletopplayerComputerHard.get())
            hard->SetIsOn(true);
    }
}

void UIManagerMenu::SetupDefault() {
    RestoreThemes();
    Settings::_PlayerBottom = Settings::WhoIsPlaying::Human;
    Settings::_PlayerTop = Settings::WhoIsPlaying::Computer;

    const PreferenceStore& prefs = platform().prefs;
    RestoreRule(prefs, Prefs::CanKillBackwards, Settings::_CanKillBackwards, Settings::CanKillBackwards::Yes,
                Settings::CanKillBackwards::No, _Togglecankillback);
    RestoreRule(prefs, Prefs::MustKill, Settings::_ModeKillGame, Settings::ModeKillGame::MustKill,
                Settings::ModeKillGame::ChooseKill, _Togglemodekill);
    RestoreRule(prefs, Prefs::CanKingFly, Settings::_CanKingMoveMultipleTiles,
                Settings::CanKingMoveMultipleTiles::Yes, Settings::CanKingMoveMultipleTiles::No,
                _ToggleFlyking);
    const std::int32_t variant = prefs.GetInt(Prefs::Variant.name, Prefs::Variant.fallback);
    Settings::_Variant = variant >= 0 && variant < Settings::kVariants
                             ? static_cast<Settings::Variant>(variant)
                             : Settings::Variant::Custom;
    for (std::int32_t i = 0; i < Settings::kVariants; ++i) {
        if (Toggle* t = _variantToggles[static_cast<std::size_t>(i)].get())
            t->SetIsOnWithoutNotify(i == static_cast<std::int32_t>(Settings::_Variant));
    }
    ShowVariant();

    // Both codes are read before any player toggle is set: the handlers store codes as they run.
    const auto top =
        static_cast<Settings::PlayerCode>(prefs.GetInt(Prefs::PlayerTop.name, Prefs::PlayerTop.fallback));
    const auto bottom = static_cast<Settings::PlayerCode>(
        prefs.GetInt(Prefs::PlayerBottom.name, Prefs::PlayerBottom.fallback));
    if (!ShowPlayer(Side::Top, top))
        log().Error("something is wrong!");
    if (!ShowPlayer(Side::Bottom, bottom))
        log().Error("something is wrong!");

    StartRoutine(EnableSounds());
}

bool UIManagerMenu::ShowPlayer(Side side, Settings::PlayerCode code) {
    const auto value = static_cast<std::int32_t>(code);
    if (value < 0 || value > 4)
        return false;
    AssignPlayer(side, code);
    // Human, Easy, Normal, Hard, Master in this order, only the one of the code on.
    const std::array<Ref<Toggle>, 5> toggles = PlayerToggles(side);
    for (std::int32_t i = 0; i < 5; ++i) {
        if (Toggle* t = toggles[i].get())
            t->SetIsOn(i == value);
    }
    return true;
}

void UIManagerMenu::AssignPlayer(Side side, Settings::PlayerCode code) {
    (side == Side::Top ? Settings::_PlayerTop : Settings::_PlayerBottom) =
        code == Settings::PlayerCode::Human ? Settings::WhoIsPlaying::Human
                                            : Settings::WhoIsPlaying::Computer;
}

std::array<Ref<Toggle>, 5> UIManagerMenu::PlayerToggles(Side side) const {
    if (side == Side::Top)
        return {_ToggletopplayerHuman, _ToggletopplayerComputerEasy, _ToggletopplayerComputerNormal,
                _ToggletopplayerComputerHard, _ToggletopplayerComputerMaster};
    return {_TogglebottomplayerHuman, _TogglebottomplayerComputerEasy, _TogglebottomplayerComputerNormal,
            _TogglebottomplayerComputerHard, _TogglebottomplayerComputerMaster};
}

Routine UIManagerMenu::EnableSounds() {
    co_await WaitSeconds(Settings::time);
    if (SoundSource* click = _click.get())
        click->volume = 1.0f;
    if (SoundSource* close = _close.get())
        close->volume = 1.0f;
}

void UIManagerMenu::UpdateCoins() {
    if (Text* coins = _coinsText.get())
        coins->text = std::to_string(CoinManager::_myCoins);
}

void UIManagerMenu::ShowStatistics() {
    constexpr Settings::PlayerCode kLevels[4] = {Settings::PlayerCode::Easy, Settings::PlayerCode::Normal,
                                                 Settings::PlayerCode::Hard, Settings::PlayerCode::Master};
    for (std::size_t row = 0; row < 4; ++row) {
        const LevelStatistics counts = StatisticsOf(platform().prefs, kLevels[row]);
        const std::int32_t values[3] = {counts.won, counts.lost, counts.drawn};
        for (std::size_t column = 0; column < 3; ++column) {
            if (Text* cell = _statistics[row][column].get())
                cell->text = std::to_string(values[column]);
        }
    }
}

void UIManagerMenu::OpenRewardMenu() {
    Activate(_rewardMenu, true);
}

void UIManagerMenu::CloseRewardMenu() {
    Activate(_shopMenu, false);
    Activate(_rewardMenu, false);
}

void UIManagerMenu::OpenPolicy() {
    Activate(_policyPrivacyPanel, true);
}
void UIManagerMenu::ClosePolicy() {
    Activate(_policyPrivacyPanel, false);
}
void UIManagerMenu::OpenConsent() {
    Activate(_consentPanel, true);
}
void UIManagerMenu::CloseConsent() {
    Activate(_consentPanel, false);
}
void UIManagerMenu::CloseMoreGames() {
    Activate(_moreGamesPanel, false);
}
void UIManagerMenu::OpenSettings() {
    Activate(_settingsPanel, true);
}
void UIManagerMenu::CloseSettings() {
    Activate(_settingsPanel, false);
}

void UIManagerMenu::OpenShop() {
    Activate(_shopMenu, true);
}
void UIManagerMenu::CloseShop() {
    Activate(_shopMenu, false);
}

// All three store buttons lead to the game's own store page.
void UIManagerMenu::OpenMarket() {
    platform().device.OpenLink(Settings::storePageLink);
}
void UIManagerMenu::OpenGame() {
    platform().device.OpenLink(Settings::storePageLink);
}
void UIManagerMenu::OpenMoreGames() {
    platform().device.OpenLink(Settings::storePageLink);
}

void UIManagerMenu::GoToGameScene() {
    // The saved match is forgotten as the new one starts: not without asking.
    if (savedMatch_ && _newMatchPanel) {
        Activate(_newMatchPanel, true);
        return;
    }
    StartNewMatch();
}

void UIManagerMenu::StartNewMatch() {
    Settings::_CurrentTurn = Settings::CurrentTurn::PlayerBottom;
    engine().LoadScene(1);
}

void UIManagerMenu::CloseNewMatch() {
    Activate(_newMatchPanel, false);
}

void UIManagerMenu::LoadSavedMatch() {
    savedMatch_.reset();
    MatchStore* store = platform().matches;
    if (const std::optional<std::string> text = store != nullptr ? store->Load() : std::nullopt) {
        std::string why;
        savedMatch_ = MatchRecord::Load(*text, why);
        if (!savedMatch_) {
            log().Warning("The saved match cannot be continued (" + why + "); it is set aside");
            store->SetAside();
        }
    }
    if (GameObject* control = _resumeMatch.get())
        control->SetActive(savedMatch_.has_value());
}

void UIManagerMenu::ResumeMatch() {
    if (!savedMatch_)
        return;
    savedMatch_->ApplyToSettings();
    MyGameManager::resumeMatch = std::move(savedMatch_);
    savedMatch_.reset();
    engine().LoadScene(1);
}

// --- The rules: Custom or a named game ------------------------------------------------------------------

void UIManagerMenu::OpenVariants() {
    Activate(_variantPanel, true);
}
void UIManagerMenu::CloseVariants() {
    Activate(_variantPanel, false);
}

void UIManagerMenu::ChooseVariant(Settings::Variant variant, const Toggle& change) {
    if (!change.isOn())
        return;
    Play(_click);
    Settings::_Variant = variant;
    platform().prefs.SetInt(Settings::VariantKey, static_cast<std::int32_t>(variant));
    log().Plain("Rules: " + std::string(VariantText(Language::English, variant).name));
    ShowVariant();
    Activate(_variantPanel, false);
}

void UIManagerMenu::ShowVariant() {
    using V = Settings::Variant;
    const V variant = Settings::_Variant;
    const Ref<Toggle>* switches[3] = {&_Togglemodekill, &_Togglecankillback, &_ToggleFlyking};
    if (variant == V::Custom) {
        // The switches as the person left them: a named game never wrote them.
        const PreferenceStore& prefs = platform().prefs;
        RestoreRule(prefs, Prefs::CanKillBackwards, Settings::_CanKillBackwards,
                    Settings::CanKillBackwards::Yes, Settings::CanKillBackwards::No, _Togglecankillback);
        RestoreRule(prefs, Prefs::MustKill, Settings::_ModeKillGame, Settings::ModeKillGame::MustKill,
                    Settings::ModeKillGame::ChooseKill, _Togglemodekill);
        RestoreRule(prefs, Prefs::CanKingFly, Settings::_CanKingMoveMultipleTiles,
                    Settings::CanKingMoveMultipleTiles::Yes, Settings::CanKingMoveMultipleTiles::No,
                    _ToggleFlyking);
    } else {
        // What the named game plays by, shown without running the switches' handlers (which would
        // store it as the person's own choice).
        const bool backwards = variant == V::Pool || variant == V::Russian || variant == V::Brazilian;
        const bool flying = variant != V::English && variant != V::Italian;
        Settings::_ModeKillGame = Settings::ModeKillGame::MustKill;
        Settings::_CanKillBackwards =
            backwards ? Settings::CanKillBackwards::Yes : Settings::CanKillBackwards::No;
        Settings::_CanKingMoveMultipleTiles =
            flying ? Settings::CanKingMoveMultipleTiles::Yes : Settings::CanKingMoveMultipleTiles::No;
        const bool on[3] = {true, backwards, flying};
        for (int i = 0; i < 3; ++i) {
            if (Toggle* t = switches[i]->get())
                t->SetIsOnWithoutNotify(on[i]);
        }
    }
    for (const Ref<Toggle>* s : switches) {
        if (Toggle* t = s->get())
            t->interactable = variant == V::Custom;
    }
    if (Text* name = _variantName.get())
        name->text = std::string(VariantText(ChooseLanguage(platform().device), variant).name) + " \u203a";
}

// --- Rule toggles: 0 is "on" in the enumerations, 1 is "on" in the store -------------------------------

void UIManagerMenu::SetModeKill(Toggle& change) {
    PreferenceStore& prefs = platform().prefs;
    if (change.isOn()) {
        Play(_click);
        Settings::_ModeKillGame = Settings::ModeKillGame::MustKill;
        prefs.SetInt(Settings::MustKillKey, 1);
        log().Plain("Must kill mode!");
    } else {
        Play(_close);
        Settings::_ModeKillGame = Settings::ModeKillGame::ChooseKill;
        prefs.SetInt(Settings::MustKillKey, 0);
        log().Plain("Choose to kill mode!");
    }
}

void UIManagerMenu::SetCanKillBackwards(Toggle& change) {
    PreferenceStore& prefs = platform().prefs;
    if (change.isOn()) {
        Play(_click);
        Settings::_CanKillBackwards = Settings::CanKillBackwards::Yes;
        prefs.SetInt(Settings::CanKillBackwardsKey, 1);
        log().Plain("Can kill backwards!");
    } else {
        Play(_close);
        Settings::_CanKillBackwards = Settings::CanKillBackwards::No;
        prefs.SetInt(Settings::CanKillBackwardsKey, 0);
        log().Plain("Cannot kill backwards!");
    }
}

void UIManagerMenu::SetCanKingMoveMultipleTimes(Toggle& change) {
    PreferenceStore& prefs = platform().prefs;
    if (change.isOn()) {
        Play(_click);
        Settings::_CanKingMoveMultipleTiles = Settings::CanKingMoveMultipleTiles::Yes;
        prefs.SetInt(Settings::CanKingFlyKey, 1);
        log().Plain("King can move Multiple tiles!");
    } else {
        // This one logs before it stores and sounds last.
        Settings::_CanKingMoveMultipleTiles = Settings::CanKingMoveMultipleTiles::No;
        log().Plain("King cannot move Multiple tiles!");
        prefs.SetInt(Settings::CanKingFlyKey, 0);
        Play(_close);
    }
}

// --- Player toggles: act only when switched on -----------------------------------------------------------

void UIManagerMenu::SetPlayer(Side side, Settings::PlayerCode code, const Toggle& change) {
    if (!change.isOn())
        return;
    const bool top = side == Side::Top;
    AssignPlayer(side, code);
    const char* who = "Human";
    std::int32_t* depth = top ? &Settings::_topDifficulty : &Settings::_bottomDifficulty;
    std::int32_t level = *depth;  // a person leaves the side's depth as it was
    switch (code) {
        case Settings::PlayerCode::Human:
            break;
        case Settings::PlayerCode::Easy:
            who = "Easy Computer";
            level = Settings::_EASY;
            break;
        case Settings::PlayerCode::Normal:
            who = "Normal Computer";
            level = Settings::_NORMAL;
            break;
        case Settings::PlayerCode::Hard:
            who = "Hard Computer";
            level = Settings::_HARD;
            break;
        case Settings::PlayerCode::Master:
            who = "Master Computer";
            level = Settings::_MASTER;
            break;
    }
    log().Plain(std::string(who) + (top ? " on Top!" : " on Bottom!"));
    *depth = level;
    platform().prefs.SetInt(top ? Settings::PlayerTopKey : Settings::PlayerBottomKey,
                            static_cast<std::int32_t>(code));
    Play(_click);
}

void UIManagerMenu::SetPlayerTopAsHuman(Toggle& change) {
    SetPlayer(Side::Top, Settings::PlayerCode::Human, change);
}
void UIManagerMenu::SetPlayerTopAsComputerEasy(Toggle& change) {
    SetPlayer(Side::Top, Settings::PlayerCode::Easy, change);
}
void UIManagerMenu::SetPlayerTopAsComputerNormal(Toggle& change) {
    SetPlayer(Side::Top, Settings::PlayerCode::Normal, change);
}
void UIManagerMenu::SetPlayerTopAsComputerHard(Toggle& change) {
    SetPlayer(Side::Top, Settings::PlayerCode::Hard, change);
}
void UIManagerMenu::SetPlayerTopAsComputerMaster(Toggle& change) {
    SetPlayer(Side::Top, Settings::PlayerCode::Master, change);
}
void UIManagerMenu::SetPlayerBottomAsHuman(Toggle& change) {
    SetPlayer(Side::Bottom, Settings::PlayerCode::Human, change);
}
void UIManagerMenu::SetPlayerBottomAsComputerEasy(Toggle& change) {
    SetPlayer(Side::Bottom, Settings::PlayerCode::Easy, change);
}
void UIManagerMenu::SetPlayerBottomAsComputerNormal(Toggle& change) {
    SetPlayer(Side::Bottom, Settings::PlayerCode::Normal, change);
}
void UIManagerMenu::SetPlayerBottomAsComputerHard(Toggle& change) {
    SetPlayer(Side::Bottom, Settings::PlayerCode::Hard, change);
}
void UIManagerMenu::SetPlayerBottomAsComputerMaster(Toggle& change) {
    SetPlayer(Side::Bottom, Settings::PlayerCode::Master, change);
}

// --- Themes: act only when switched on; the choice is kept for the next start -------------------------

void UIManagerMenu::RestoreThemes() {
    RestoreTheme(true);
    RestoreTheme(false);
}

void UIManagerMenu::RestoreTheme(bool board) {
    const PreferenceStore& prefs = platform().prefs;
    const PreferenceKey& kept = board ? Prefs::BoardTheme : Prefs::PieceTheme;
    const PreferenceKey unlocks[2][3] = {{Prefs::Piece2, Prefs::Piece3, Prefs::Piece4},
                                         {Prefs::Board2, Prefs::Board3, Prefs::Board4}};
    int theme = prefs.GetInt(kept.name, kept.fallback);
    // A theme that was never bought (a hand-edited file, say) is not put back.
    if (theme < 1 || theme > 4 ||
        (theme > 1 && !StoredFlag::ConvertIntToBool(prefs.GetInt(unlocks[board][theme - 2].name, 0))))
        theme = 1;
    if (board)
        UseBoardTheme(theme);
    else
        UsePieceTheme(theme);
    const std::array<Ref<Toggle>, 4>& toggles = board ? _boardThemes : _pieceThemes;
    for (int i = 0; i < 4; ++i) {
        if (Toggle* t = toggles[i].get())
            t->SetIsOnWithoutNotify(i + 1 == theme);
    }
}

void UIManagerMenu::UsePieceTheme(int theme) {
    const Picture* set[4][4] = {{&_topPiece1, &_topKing1, &_bottomPiece1, &_bottomKing1},
                                {&_topPiece2, &_topKing2, &_bottomPiece2, &_bottomKing2},
                                {&_topPiece3, &_topKing3, &_bottomPiece3, &_bottomKing3},
                                {&_topPiece4, &_topKing4, &_bottomPiece4, &_bottomKing4}};
    const auto& chosen = set[theme - 1];
    Settings::_topPiece = *chosen[0];
    Settings::_topKing = *chosen[1];
    Settings::_bottomPiece = *chosen[2];
    Settings::_bottomKing = *chosen[3];
    log().Plain("Piece theme " + std::to_string(theme) + " selected");
}

void UIManagerMenu::UseBoardTheme(int theme) {
    const Color* dark[4] = {&Settings::_blackTheme1, &Settings::_blackTheme2, &Settings::_blackTheme3,
                            &Settings::_blackTheme4};
    const Color* light[4] = {&Settings::_whiteTheme1, &Settings::_whiteTheme2, &Settings::_whiteTheme3,
                             &Settings::_whiteTheme4};
    Settings::_blackTileColor = *dark[theme - 1];
    Settings::_whiteTileColor = *light[theme - 1];
    Settings::_normalColor = *dark[theme - 1];
    const Color mark[4] = {Settings::_markTheme1, Settings::_markTheme2, Settings::_markTheme3,
                           Settings::_markTheme4};
    Settings::_colorforHighlight = mark[theme - 1];
    log().Plain("Board theme " + std::to_string(theme) + " selected");
}

void UIManagerMenu::PickTheme(const Toggle& toggle, bool board, int theme) {
    if (!toggle.isOn())
        return;
    Play(_click);
    if (board)
        UseBoardTheme(theme);
    else
        UsePieceTheme(theme);
    const PreferenceKey& kept = board ? Prefs::BoardTheme : Prefs::PieceTheme;
    platform().prefs.SetInt(kept.name, theme);
}

void UIManagerMenu::SetPieceTheme1(Toggle& toggle) {
    PickTheme(toggle, false, 1);
}
void UIManagerMenu::SetPieceTheme2(Toggle& toggle) {
    PickTheme(toggle, false, 2);
}
void UIManagerMenu::SetPieceTheme3(Toggle& toggle) {
    PickTheme(toggle, false, 3);
}
void UIManagerMenu::SetPieceTheme4(Toggle& toggle) {
    PickTheme(toggle, false, 4);
}
void UIManagerMenu::SetBoardTheme1(Toggle& toggle) {
    PickTheme(toggle, true, 1);
}
void UIManagerMenu::SetBoardTheme2(Toggle& toggle) {
    PickTheme(toggle, true, 2);
}
void UIManagerMenu::SetBoardTheme3(Toggle& toggle) {
    PickTheme(toggle, true, 3);
}
void UIManagerMenu::SetBoardTheme4(Toggle& toggle) {
    PickTheme(toggle, true, 4);
}

// --- Helpers ---------------------------------------------------------------------------------------------

void UIManagerMenu::Play(const Ref<SoundSource>& sound) const {
    if (const SoundSource* s = sound.get())
        s->Play();
}

void UIManagerMenu::Activate(const Ref<Panel>& panel, bool active) {
    if (!SetShown(panel, active))
        log().Warning("the menu layout lacks a panel");
}

}  // namespace checkers
