// The menu's toggles: the rules (the three switches and the choice of a named game), who plays each
// side, and the board and piece themes. Each toggle's handler is one row of a table below; the handlers
// keep their own names, as the layout binds each toggle to the one it is named after.

#include <string>

#include "engine/Engine.h"
#include "menu/UIManagerMenu.h"
#include "settings/PreferenceKeys.h"
#include "texts/Language.h"
#include "texts/TranslateMenu.h"

namespace checkers {
namespace {

using V = Settings::Variant;

// A rule switch: 0 is "on" in the enumerations, 1 is "on" in the store.
struct RuleSwitch {
    const PreferenceKey& key;
    Ref<Toggle> UIManagerMenu::*toggle;
    void (*use)(bool on);
    // Whether a named game plays by the rule.
    bool (*inGame)(V variant);
    const char* onLine;
    const char* offLine;
    // Switched off, this one logs before it stores and sounds last.
    bool soundsLast;
};

// In UIManagerMenu::Rule order, which is the order the menu's start reads them in.
const RuleSwitch kRules[] = {
    {Prefs::CanKillBackwards, &UIManagerMenu::_Togglecankillback,
     [](bool on) {
         Settings::_CanKillBackwards = on ? Settings::CanKillBackwards::Yes : Settings::CanKillBackwards::No;
     },
     [](V v) { return v == V::Pool || v == V::Russian || v == V::Brazilian; }, "Can kill backwards!",
     "Cannot kill backwards!", false},
    {Prefs::MustKill, &UIManagerMenu::_Togglemodekill,
     [](bool on) {
         Settings::_ModeKillGame = on ? Settings::ModeKillGame::MustKill : Settings::ModeKillGame::ChooseKill;
     },
     [](V) { return true; }, "Must kill mode!", "Choose to kill mode!", false},
    {Prefs::CanKingFly, &UIManagerMenu::_ToggleFlyking,
     [](bool on) {
         Settings::_CanKingMoveMultipleTiles =
             on ? Settings::CanKingMoveMultipleTiles::Yes : Settings::CanKingMoveMultipleTiles::No;
     },
     [](V v) { return v != V::English && v != V::Italian; }, "King can move Multiple tiles!",
     "King cannot move Multiple tiles!", true},
};

// Who plays a side, by Settings::PlayerCode: its toggle on each side, the words of its log line, and
// the depth it searches to (none for a person, who leaves the side's depth as it was).
struct PlayerChoice {
    Ref<Toggle> UIManagerMenu::*top;
    Ref<Toggle> UIManagerMenu::*bottom;
    const char* who;
    const std::int32_t* depth;
};

const PlayerChoice kPlayers[] = {
    {&UIManagerMenu::_ToggletopplayerHuman, &UIManagerMenu::_TogglebottomplayerHuman, "Human", nullptr},
    {&UIManagerMenu::_ToggletopplayerComputerEasy, &UIManagerMenu::_TogglebottomplayerComputerEasy,
     "Easy Computer", &Settings::_EASY},
    {&UIManagerMenu::_ToggletopplayerComputerNormal, &UIManagerMenu::_TogglebottomplayerComputerNormal,
     "Normal Computer", &Settings::_NORMAL},
    {&UIManagerMenu::_ToggletopplayerComputerHard, &UIManagerMenu::_TogglebottomplayerComputerHard,
     "Hard Computer", &Settings::_HARD},
    {&UIManagerMenu::_ToggletopplayerComputerMaster, &UIManagerMenu::_TogglebottomplayerComputerMaster,
     "Master Computer", &Settings::_MASTER},
};

}  // namespace

// --- Rule toggles -----------------------------------------------------------------------------------------

void UIManagerMenu::RestoreRules() {
    const PreferenceStore& prefs = platform().prefs;
    for (const RuleSwitch& rule : kRules) {
        // The rule from its stored value (1 is on, anything else off), then its toggle, set through the
        // toggle's ordinary change path: the rule's handler runs only when the toggle's state changes.
        const bool stored = prefs.GetInt(rule.key.name, rule.key.fallback) == 1;
        rule.use(stored);
        if (Toggle* t = (this->*rule.toggle).get())
            t->SetIsOn(stored);
    }
}

void UIManagerMenu::SwitchRule(Rule which, const Toggle& change) {
    const RuleSwitch& rule = kRules[static_cast<std::size_t>(which)];
    PreferenceStore& prefs = platform().prefs;
    const bool on = change.isOn();
    if (on || !rule.soundsLast) {
        Play(on ? _click : _close);
        rule.use(on);
        prefs.SetInt(rule.key.name, on ? 1 : 0);
        log().Plain(on ? rule.onLine : rule.offLine);
    } else {
        rule.use(false);
        log().Plain(rule.offLine);
        prefs.SetInt(rule.key.name, 0);
        Play(_close);
    }
}

void UIManagerMenu::SetModeKill(Toggle& change) {
    SwitchRule(Rule::MustKill, change);
}
void UIManagerMenu::SetCanKillBackwards(Toggle& change) {
    SwitchRule(Rule::KillBackwards, change);
}
void UIManagerMenu::SetCanKingMoveMultipleTimes(Toggle& change) {
    SwitchRule(Rule::KingFlies, change);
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
    const V variant = Settings::_Variant;
    if (variant == V::Custom) {
        // The switches as the person left them: a named game never wrote them.
        RestoreRules();
    } else {
        // What the named game plays by, shown without running the switches' handlers (which would
        // store it as the person's own choice).
        for (const RuleSwitch& rule : kRules) {
            const bool on = rule.inGame(variant);
            rule.use(on);
            if (Toggle* t = (this->*rule.toggle).get())
                t->SetIsOnWithoutNotify(on);
        }
    }
    for (const RuleSwitch& rule : kRules) {
        if (Toggle* t = (this->*rule.toggle).get())
            t->interactable = variant == V::Custom;
    }
    if (Text* name = _variantName.get())
        name->text = std::string(VariantText(ChooseLanguage(platform().device), variant).name) + " \u203a";
}

// --- Player toggles: act only when switched on -----------------------------------------------------------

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
    std::array<Ref<Toggle>, 5> toggles;
    for (std::size_t i = 0; i < toggles.size(); ++i)
        toggles[i] = this->*(side == Side::Top ? kPlayers[i].top : kPlayers[i].bottom);
    return toggles;
}

void UIManagerMenu::SetPlayer(Side side, Settings::PlayerCode code, const Toggle& change) {
    if (!change.isOn())
        return;
    const bool top = side == Side::Top;
    const PlayerChoice& choice = kPlayers[static_cast<std::size_t>(code)];
    AssignPlayer(side, code);
    std::int32_t* depth = top ? &Settings::_topDifficulty : &Settings::_bottomDifficulty;
    const std::int32_t level = choice.depth != nullptr ? *choice.depth : *depth;
    log().Plain(std::string(choice.who) + (top ? " on Top!" : " on Bottom!"));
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

}  // namespace checkers
