// The menu scene's layout: the long-lived objects, the menu controller with its toggles and panels, the
// theme shop, the sound switch and the menu texts, each control bound to the operation it is named
// after. Reference size 1080 x 1920 (portrait); a wide screen gets two columns. The bottom 150 units
// stay free for the banner. The themes column is built in MenuThemes.cpp and the panels in
// MenuPanels.cpp, over what MenuParts.h shares.
//
// The rules choice opens a panel of nine one-of-nine toggles (Custom, then each named game); the one
// stored is put on by the menu's start.
// Toggles as laid out, before the menu's start puts the stored choices in place (the menu then changes
// only those that differ, and only those run their handlers):
//   - the three rule toggles: on (all rules on, as on a fresh install); not grouped;
//   - each side's five player toggles form a one-of-five group; Top's Easy and Bottom's Human are on;
//   - the four board themes and the four piece themes form a one-of-four group each; theme 1 is on.
// Themes 2 to 4 sit under a lock overlay until bought: a button over the toggle that takes its taps and
// offers the theme in the shop.

#include <string>

#include "ads/AdsManager.h"
#include "art/Art.h"
#include "economy/CoinManager.h"
#include "economy/ShopManager.h"
#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "match/MyUtils.h"
#include "menu/OnlineMenu.h"
#include "menu/SoundManager.h"
#include "menu/UIManagerMenu.h"
#include "scenes/LayoutHelpers.h"
#include "scenes/MenuParts.h"
#include "scenes/Scenes.h"
#include "settings/Settings.h"
#include "texts/PolicyPages.h"
#include "texts/TranslateMenu.h"
#include "ui/OrientationLayout.h"

namespace checkers {
namespace {

using namespace menuscene;

using scenes::At;
using scenes::Call;
using scenes::OnChange;
using scenes::SceneBuilder;
using scenes::Span;

// The menu's click sounds, silent until the menu's start-up pause is over, so the handlers run at
// start make no sound.
void BuildClickSounds(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    SoundSource& click = ui.Node("_click", &parts.root, {}).AddComponent<SoundSource>();
    click.clip = "click";
    click.volume = 0.0f;
    SoundSource& close = ui.Node("_close", &parts.root, {}).AddComponent<SoundSource>();
    close.clip = "close";
    close.volume = 0.0f;
    menu._click = click;
    menu._close = close;
}

// The pictures of the four piece themes, which the menu hands to the match when a theme is chosen.
void GivePieceThemes(UIManagerMenu& menu) {
    using art::PieceKind;
    Picture* pieces[4][4] = {{&menu._topPiece1, &menu._bottomPiece1, &menu._topKing1, &menu._bottomKing1},
                             {&menu._topPiece2, &menu._bottomPiece2, &menu._topKing2, &menu._bottomKing2},
                             {&menu._topPiece3, &menu._bottomPiece3, &menu._topKing3, &menu._bottomKing3},
                             {&menu._topPiece4, &menu._bottomPiece4, &menu._topKing4, &menu._bottomKing4}};
    for (int theme = 1; theme <= 4; ++theme) {
        *pieces[theme - 1][0] = art::Piece(theme, PieceKind::TopMan);
        *pieces[theme - 1][1] = art::Piece(theme, PieceKind::BottomMan);
        *pieces[theme - 1][2] = art::Piece(theme, PieceKind::TopKing);
        *pieces[theme - 1][3] = art::Piece(theme, PieceKind::BottomKing);
    }
}

// The top bar: coins, more games, store, settings, sound.
GameObject& BuildTopBar(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    SoundManager& sound = parts.sound;
    TranslateMenu& texts = parts.texts;
    GameObject& bar =
        ui.Node("TopBar", &parts.root, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kTopBar}});
    // Controls of a finger's size (kFinger); the coin and the balance smaller, as they take no taps.
    auto fromLeft = [](float left, float width, float height = kFinger) {
        return RectLayout{{0.0f, 0.5f}, {0.0f, 0.5f}, {left, -height * 0.5f}, {left + width, height * 0.5f}};
    };
    auto fromRight = [](float right, float width) {
        return RectLayout{
            {1.0f, 0.5f}, {1.0f, 0.5f}, {-right - width, -kFinger * 0.5f}, {-right, kFinger * 0.5f}};
    };
    ui.Picture("coinIcon", &bar, fromLeft(20.0f, 76.0f, 76.0f), art::Icon("coin"));
    menu._coinsText =
        ui.Label("_coinsText", &bar, fromLeft(104.0f, 178.0f, 80.0f), 56.0f, kLight, TextAlign::Left);
    Button& moreGames = ui.Control("OpenMoreGames", &bar, fromLeft(286.0f, 330.0f), kPlain,
                                   Call(menu, &UIManagerMenu::OpenMoreGames));
    texts._moregames = ui.Caption(moreGames, "_moregames", 44.0f);
    menu._moreGamesControl = moreGames.object();
    // The bag opens the shop.
    ui.Control("OpenMarket", &bar, fromRight(24.0f + 2.0f * (kFinger + 4.0f), kFinger), kLight,
               Call(menu, &UIManagerMenu::OpenShop), art::Icon("store"));
    ui.Control("OpenSettings", &bar, fromRight(24.0f + kFinger + 4.0f, kFinger), kLight,
               Call(menu, &UIManagerMenu::OpenSettings), art::Icon("settings"));
    Button& soundButton = ui.Control("ChangeSound", &bar, fromRight(24.0f, kFinger), kRow,
                                     Call(sound, &SoundManager::ChangeSound));
    sound._soundImg =
        ui.Picture("_soundImg", &soundButton.object(), RectLayout::Stretch(), art::Icon("sound-on"));
    sound._soundOn = art::Icon("sound-on");
    sound._soundOff = art::Icon("sound-off");
    return bar;
}

// The three rule switches, each with its words.
void BuildRules(MenuParts& parts, GameObject& rules) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    // The heading, and beside it the rules in force, a control that opens the panel of choices.
    // Each line a finger's height.
    auto line = [&](GameObject& object, int index) {
        auto at = [](float height, int i) {
            const float top = static_cast<float>(i) * (height + 6.0f);
            return RectLayout{{0.0f, 0.0f}, {1.0f, 0.0f}, {20.0f, top}, {-20.0f, top + height}};
        };
        ui.placements.push_back({&object, at(kFinger - 8.0f, index), at(kFinger - 8.0f, index)});
    };
    GameObject& heading = ui.Node("RulesHeading", &rules, {});
    line(heading, 0);
    texts._rules = ui.Label("_rules", &heading, {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {330.0f, 0.0f}},
                            48.0f, kLight, TextAlign::Left);
    Button& choose =
        ui.Control("OpenVariants", &heading, {{0.0f, 0.0f}, {1.0f, 1.0f}, {340.0f, 0.0f}, {0.0f, 0.0f}},
                   kPlain, Call(menu, &UIManagerMenu::OpenVariants));
    menu._variantName = ui.Caption(choose, "_variantName", 44.0f);
    struct Rule {
        const char* toggle;
        const char* label;
        Ref<Toggle> UIManagerMenu::*field;
        Ref<Text> TranslateMenu::*text;
        void (UIManagerMenu::*handler)(Toggle&);
    };
    const Rule ruleRows[] = {
        {"_Togglemodekill", "_mustKill", &UIManagerMenu::_Togglemodekill, &TranslateMenu::_mustKill,
         &UIManagerMenu::SetModeKill},
        {"_Togglecankillback", "_canKillBackwards", &UIManagerMenu::_Togglecankillback,
         &TranslateMenu::_canKillBackwards, &UIManagerMenu::SetCanKillBackwards},
        {"_ToggleFlyking", "_flyking", &UIManagerMenu::_ToggleFlyking, &TranslateMenu::_flyking,
         &UIManagerMenu::SetCanKingMoveMultipleTimes},
    };
    int index = 1;
    for (const Rule& r : ruleRows) {
        Toggle& t = ui.Switch(r.toggle, &rules, {}, kRow, {}, true, OnChange(menu, r.handler));
        line(t.object(), index++);
        menu.*r.field = t;
        // The box of the switch is drawn in the left 100 units; the words follow it, on two lines where
        // a language needs them.
        texts.*r.text = scenes::Wrapped(ui.Label(r.label, &t.object(),
                                                 {{0.0f, 0.0f}, {1.0f, 1.0f}, {110.0f, 0.0f}, {-24.0f, 0.0f}},
                                                 50.0f, kLight, TextAlign::Left));
    }
}

// Who plays each side.
void BuildPlayers(MenuParts& parts, GameObject& block) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    struct Player {
        const char* name;
        Ref<Toggle> UIManagerMenu::*field;
        void (UIManagerMenu::*handler)(Toggle&);
        const char* icon;
    };
    const Player topPlayers[] = {
        {"_ToggletopplayerHuman", &UIManagerMenu::_ToggletopplayerHuman, &UIManagerMenu::SetPlayerTopAsHuman,
         "human"},
        {"_ToggletopplayerComputerEasy", &UIManagerMenu::_ToggletopplayerComputerEasy,
         &UIManagerMenu::SetPlayerTopAsComputerEasy, "computer-easy"},
        {"_ToggletopplayerComputerNormal", &UIManagerMenu::_ToggletopplayerComputerNormal,
         &UIManagerMenu::SetPlayerTopAsComputerNormal, "computer-normal"},
        {"_ToggletopplayerComputerHard", &UIManagerMenu::_ToggletopplayerComputerHard,
         &UIManagerMenu::SetPlayerTopAsComputerHard, "computer-hard"},
        {"_ToggletopplayerComputerMaster", &UIManagerMenu::_ToggletopplayerComputerMaster,
         &UIManagerMenu::SetPlayerTopAsComputerMaster, "computer-master"},
    };
    const Player bottomPlayers[] = {
        {"_TogglebottomplayerHuman", &UIManagerMenu::_TogglebottomplayerHuman,
         &UIManagerMenu::SetPlayerBottomAsHuman, "human"},
        {"_TogglebottomplayerComputerEasy", &UIManagerMenu::_TogglebottomplayerComputerEasy,
         &UIManagerMenu::SetPlayerBottomAsComputerEasy, "computer-easy"},
        {"_TogglebottomplayerComputerNormal", &UIManagerMenu::_TogglebottomplayerComputerNormal,
         &UIManagerMenu::SetPlayerBottomAsComputerNormal, "computer-normal"},
        {"_TogglebottomplayerComputerHard", &UIManagerMenu::_TogglebottomplayerComputerHard,
         &UIManagerMenu::SetPlayerBottomAsComputerHard, "computer-hard"},
        {"_TogglebottomplayerComputerMaster", &UIManagerMenu::_TogglebottomplayerComputerMaster,
         &UIManagerMenu::SetPlayerBottomAsComputerMaster, "computer-master"},
    };
    // The name of each computer level under its smaller icon (Easy, Normal, Hard, Master): bars alone
    // do not say how strong it is.
    struct LevelNames {
        const char* label[4];
        Ref<Text> TranslateMenu::*text[4];
    };
    const LevelNames topNames{{"_easyTop", "_normalTop", "_hardTop", "_masterTop"},
                              {&TranslateMenu::_easyTop, &TranslateMenu::_normalTop, &TranslateMenu::_hardTop,
                               &TranslateMenu::_masterTop}};
    const LevelNames bottomNames{{"_easyBottom", "_normalBottom", "_hardBottom", "_masterBottom"},
                                 {&TranslateMenu::_easyBottom, &TranslateMenu::_normalBottom,
                                  &TranslateMenu::_hardBottom, &TranslateMenu::_masterBottom}};
    auto playerRow = [&](const char* heading, Ref<Text> TranslateMenu::*text, const char* group,
                         const Player(&players)[5], int onIndex, float top, const LevelNames& names) {
        texts.*text =
            ui.Label(heading, &block, {{0.5f, 0.0f}, {0.5f, 0.0f}, {-450.0f, top}, {450.0f, top + 50.0f}},
                     44.0f, kLight);
        GameObject& row = ui.Group(
            group, &block, {{0.5f, 0.0f}, {0.5f, 0.0f}, {-530.0f, top + 50.0f}, {530.0f, top + 186.0f}},
            {210.0f, 136.0f}, 5);
        if (GridLayout* cells = row.GetComponent<GridLayout>())
            cells->spacing = {2.0f, 0.0f};
        for (int i = 0; i < 5; ++i) {
            const Player& p = players[i];
            Toggle& toggle = ui.Switch(p.name, &row, {}, kLight, art::Icon(p.icon), i == onIndex,
                                       OnChange(menu, p.handler));
            menu.*p.field = toggle;
            if (i == 0)
                continue;
            texts.*names.text[i - 1] =
                ui.Label(names.label[i - 1], &toggle.object(),
                         {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -54.0f}, {0.0f, -6.0f}}, 43.0f, kLight);
        }
    };
    playerRow("_topPlayer", &TranslateMenu::_topPlayer, "TopPlayers", topPlayers, 1, 0.0f, topNames);
    playerRow("_bottomPlayer", &TranslateMenu::_bottomPlayer, "BottomPlayers", bottomPlayers, 0, 192.0f,
              bottomNames);
}

void BuildMenu(Engine& engine) {
    SceneBuilder ui(engine);

    // --- Long-lived objects: each on a root of its own, as each replaces or removes itself alone ------
    engine.CreateObject("Settings").AddComponent<Settings>();
    engine.CreateObject("CoinManager").AddComponent<CoinManager>();
    engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    engine.CreateObject("MyUtils").AddComponent<MyUtils>();

    // --- The menu's controllers, on the menu's root. Components come to life and start in the order
    // they are added, and the menu relies on it: the long-lived objects above first (the wallet has
    // loaded the balance before the menu shows it); then the menu puts the stored settings in place in
    // its toggles, the shop after it makes the bought themes selectable, the sound switch applies the
    // stored choice, the texts are written in the device language, and the orientation places the
    // boxes once every one of them is made.
    GameObject& root = ui.Node("Menu", nullptr, RectLayout::Stretch());
    root.AddComponent<Image>().color = kBackground;
    UIManagerMenu& menu = root.AddComponent<UIManagerMenu>();
    ShopManager& shop = root.AddComponent<ShopManager>();
    shop.openRewardMenu = [] {
        if (UIManagerMenu* m = UIManagerMenu::instance.get())
            m->OpenRewardMenu();
    };
    shop.restoreThemes = [] {
        if (UIManagerMenu* m = UIManagerMenu::instance.get())
            m->RestoreThemes();
    };
    SoundManager& sound = root.AddComponent<SoundManager>();
    TranslateMenu& texts = root.AddComponent<TranslateMenu>();
    OnlineMenu& online = root.AddComponent<OnlineMenu>();
    OrientationLayout& orientation = root.AddComponent<OrientationLayout>();

    MenuParts parts{ui, root, menu, shop, sound, texts, online};
    BuildClickSounds(parts);
    GivePieceThemes(menu);

    GameObject& bar = BuildTopBar(parts);
    // Four blocks under the top bar: the rules, who plays, the themes, and play. One above the other
    // on a tall screen; on a wide one the rules over play on the left, from the top, and the top bar
    // over who plays over the themes on the right (the players' row is the widest thing of the menu).
    GameObject& rules = ui.Node("RulesColumn", &root, {});
    GameObject& players = ui.Node("PlayersColumn", &root, {});
    GameObject& themes = ui.Node("ThemesColumn", &root, {});
    GameObject& play = ui.Node("PlayColumn", &root, {});
    // Fractions of the height that leave each block the room it needs on the shortest screen of each
    // kind (1920 units tall, 1080 wide), the banner's strip below them.
    constexpr float kSplit = 0.44f;
    ui.placements.push_back({&bar,
                             {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kTopBar}},
                             {{kSplit, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kTopBar}}});
    ui.placements.push_back({&rules, Span(0.0f, 0.08125f, 1.0f, 0.3662f), Span(0.0f, 0.01f, kSplit, 0.53f)});
    ui.placements.push_back(
        {&players, Span(0.0f, 0.3688f, 1.0f, 0.5662f), Span(kSplit, 0.144f, 1.0f, 0.4963f)});
    ui.placements.push_back(
        {&themes, Span(0.0f, 0.5688f, 1.0f, 0.7677f), Span(kSplit, 0.5015f, 1.0f, 0.8611f)});
    ui.placements.push_back({&play, Span(0.0f, 0.7698f, 1.0f, 0.9104f), Span(0.0f, 0.535f, kSplit, 0.8611f)});

    BuildRules(parts, rules);
    BuildPlayers(parts, players);
    BuildThemes(parts, themes, play);
    BuildPanels(parts);
    BuildOnlinePanel(parts, online);

    orientation.placements = std::move(ui.placements);
}

}  // namespace

void BuildMenuScene(Engine& engine) {
    BuildMenu(engine);
}

}  // namespace checkers
