/*
 * Sets the menu up from what the device has stored and answers its buttons: panels, shop offers,
 * store links, and starting or resuming a match. OnStart restores the settings, coins, statistics
 * and saved match in one pass; after that, coin changes and banner taps arrive through the
 * watchers set in OnCreate. What the match needs is passed on in statics, Settings and
 * MyGameManager::resumeMatch, so these must be written before the scene is loaded. Panels are
 * switched through Activate, which tolerates a missing one.
 */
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

namespace checkers {

constinit Ref<UIManagerMenu> UIManagerMenu::instance;

void UIManagerMenu::ResetStatics() {
    instance = nullptr;
}

void UIManagerMenu::OnCreate() {
    instance = this;
    // Keeps the coin label current while the menu is open; OnStart writes the first value itself.
    // Both callbacks check their Ref, so a late call finds no menu and does nothing.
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
        // The exchange empties the static as the closure is built, so the offer opens once and not
        // again at the next menu start. The closure owns the text, which keeps the view passed to
        // OpenOffer valid.
        engine().Post(
            [self = Ref<UIManagerMenu>(*this), offer = std::exchange(AdsManager::_offerToOpen, {})] {
                if (UIManagerMenu* menu = self.get())
                    menu->OpenOffer(offer);
            });
    }
}

// Understands "shop:pieces", "shop:1" to "shop:6", "coins" and "hard"; anything else is ignored. A
// shop offer with no shop present falls through to the last tests and matches neither.
void UIManagerMenu::OpenOffer(std::string_view offer) {
    ShopManager* shop = ShopManager::instance.get();
    if (offer.starts_with("shop:") && shop != nullptr) {
        const std::string_view what = offer.substr(5);
        if (what == "pieces") {
            // Opens the panel of the first piece set still locked: with piece 2 active and piece 3
            // not, i is 1 and panel 2 opens. With all three unlocked nothing opens.
            const bool unlocked[3] = {shop->_isPiece2Active, shop->_isPiece3Active, shop->_isPiece4Active};
            for (std::int32_t i = 0; i < 3; ++i) {
                if (!unlocked[i]) {
                    shop->OpenShopPanel(i + 1);
                    return;
                }
            }
            return;
        }
        // One digit only: "shop:3" gives '3' - '0' = 3, while "shop:7" and "shop:12" are ignored.
        if (what.size() == 1 && what[0] >= '1' && what[0] <= '6')
            shop->OpenShopPanel(what[0] - '0');
        return;
    }
    if (offer == "coins") {
        OpenRewardMenu();
    } else if (offer == "hard") {
        // SetIsOn, not the silent variant used when restoring, so the toggle's handler runs and
        // the choice takes effect.
        if (Toggle* hard = _ToggletopplayerComputerHard.get())
            hard->SetIsOn(true);
    }
}

void UIManagerMenu::SetupDefault() {
    RestoreThemes();
    Settings::_PlayerBottom = Settings::WhoIsPlaying::Human;
    Settings::_PlayerTop = Settings::WhoIsPlaying::Computer;

    RestoreRules();
    const PreferenceStore& prefs = platform().prefs;
    // The stored number is checked before the cast, so -1 or a value of kVariants or more becomes
    // Custom instead of an enum value that does not exist.
    const std::int32_t variant = prefs.GetInt(Prefs::Variant.name, Prefs::Variant.fallback);
    Settings::_Variant = variant >= 0 && variant < Settings::kVariants
                             ? static_cast<Settings::Variant>(variant)
                             : Settings::Variant::Custom;
    // Lights the one toggle that matches the variant and turns the others off, silently, so
    // restoring does not count as a choice by the person.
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
    // A stored code that ShowPlayer cannot show is logged and the set-up goes on; the other side
    // is still restored.
    if (!ShowPlayer(Side::Top, top))
        log().Error("something is wrong!");
    if (!ShowPlayer(Side::Bottom, bottom))
        log().Error("something is wrong!");

    StartRoutine(EnableSounds());
}

// Started last in SetupDefault, so the click and close sounds are brought to full volume only some
// time after the toggles have been set. The sources are looked up after the wait, when they may
// already be gone.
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

// Rows follow kLevels and columns are won, lost, drawn, so _statistics[2][1] holds the losses
// against Hard. The layout's cells must keep this order; a missing cell is skipped.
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

// Closes the shop as well, so leaving the rewards does not uncover it.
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

// Starts without asking; GoToGameScene is the way that asks first. The turn is set before the
// scene loads, so a turn left from an earlier match does not carry over.
void UIManagerMenu::StartNewMatch() {
    Settings::_CurrentTurn = Settings::CurrentTurn::PlayerBottom;
    engine().LoadScene(1);
}

void UIManagerMenu::CloseNewMatch() {
    Activate(_newMatchPanel, false);
}

// Leaves savedMatch_ filled only when a stored text exists and can be read; otherwise it stays
// empty and the resume control is hidden.
void UIManagerMenu::LoadSavedMatch() {
    savedMatch_.reset();
    MatchStore* store = platform().matches;
    if (const std::optional<std::string> text = store != nullptr ? store->Load() : std::nullopt) {
        std::string why;
        savedMatch_ = MatchRecord::Load(*text, why);
        if (!savedMatch_) {
            log().Warning("The saved match cannot be continued (" + why + "); it is set aside");
            // The store cannot be null here, since text has a value only if it came from the
            // store.
            store->SetAside();
        }
    }
    if (GameObject* control = _resumeMatch.get())
        control->SetActive(savedMatch_.has_value());
}

void UIManagerMenu::ResumeMatch() {
    if (!savedMatch_)
        return;
    // The settings are applied while the record is still here, before the move hands it to the
    // match scene.
    savedMatch_->ApplyToSettings();
    MyGameManager::resumeMatch = std::move(savedMatch_);
    // Moving from an optional leaves it engaged, so without the reset savedMatch_ would still
    // count as a saved match.
    savedMatch_.reset();
    engine().LoadScene(1);
}

// --- Helpers ---------------------------------------------------------------------------------------------

void UIManagerMenu::Play(const Ref<SoundSource>& sound) const {
    if (const SoundSource* s = sound.get())
        s->Play();
}

// A panel the layout does not have is logged as a warning, and the caller carries on.
void UIManagerMenu::Activate(const Ref<Panel>& panel, bool active) {
    if (!SetShown(panel, active))
        log().Warning("the menu layout lacks a panel");
}

}  // namespace checkers
