// The menu scene's layout: the long-lived objects, the menu controller with its toggles and panels, the
// theme shop, the sound switch and the menu texts, each control bound to the operation it is named
// after. Reference size 1080 x 1920 (portrait); a wide screen gets two columns. The bottom 150 units
// stay free for the banner.
//
// Toggles as laid out, before the menu's start puts the stored choices in place (the menu then changes
// only those that differ, and only those run their handlers):
//   - the three rule toggles: on (all rules on, as on a fresh install); not grouped;
//   - each side's five player toggles form a one-of-five group; Top's Easy and Bottom's Human are on;
//   - the four board themes and the four piece themes form a one-of-four group each; theme 1 is on.
// Themes 2 to 4 sit under a lock overlay until bought: a button over the toggle that takes its taps and
// offers the theme in the shop.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "art/Art.h"
#include "economy/CoinManager.h"
#include "economy/ShopManager.h"
#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "match/MyUtils.h"
#include "menu/SoundManager.h"
#include "menu/UIManagerMenu.h"
#include "scenes/LayoutHelpers.h"
#include "scenes/Scenes.h"
#include "settings/Settings.h"
#include "texts/PolicyPages.h"
#include "texts/TranslateMenu.h"
#include "ui/OrientationLayout.h"

namespace checkers {
namespace {

constexpr float kTopBar = 140.0f;
constexpr float kBanner = kSmartBannerHeight;

constexpr Color kBackground{0.12f, 0.15f, 0.2f, 1.0f};
constexpr Color kRow{1.0f, 1.0f, 1.0f, 0.08f};
constexpr Color kLight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInk{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kBox{0.98f, 0.95f, 0.88f, 1.0f};
constexpr Color kGo{0.2f, 0.62f, 0.3f, 1.0f};
constexpr Color kStop{0.55f, 0.55f, 0.58f, 1.0f};
constexpr Color kPlain{0.3f, 0.45f, 0.7f, 1.0f};
constexpr Color kLockShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kNotice{1.0f, 0.8f, 0.35f, 1.0f};

using scenes::At;
using scenes::Call;
using scenes::OnChange;
using scenes::SceneBuilder;
using scenes::Span;

// A small checkerboard in a board theme's colours, as the shop's preview of that theme. Square cells of
// many pixels each, so the picture stays crisp when it is scaled.
Picture BoardPreview(int theme, const Color& dark, const Color& light) {
    constexpr int kSide = 128;
    constexpr int kCells = 4;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kSide * kSide * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool darkCell = (x * kCells / kSide + y * kCells / kSide) % 2 == 1;
            const Color& c = darkCell ? dark : light;
            rgba.insert(rgba.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
        }
    }
    return Picture::Make("board-preview-" + std::to_string(theme), kSide, kSide, std::move(rgba));
}

// A modal panel: a dimmed backdrop over the whole screen that takes every tap, with a box whose
// placement follows the screen's orientation.
Panel& Modal(SceneBuilder& ui, std::string name, std::string boxName, bool tall, GameObject** box) {
    GameObject& o = ui.Node(std::move(name), nullptr, RectLayout::Stretch());
    o.AddComponent<Image>().color = kDim;
    Panel& panel = o.AddComponent<Panel>();
    GameObject& b = ui.Node(std::move(boxName), &o, RectLayout::Stretch());
    b.AddComponent<Image>().color = kBox;
    ui.placements.push_back({&b, tall ? Span(0.05f, 0.07f, 0.95f, 0.86f) : Span(0.08f, 0.25f, 0.92f, 0.72f),
                             tall ? Span(0.18f, 0.04f, 0.82f, 0.84f) : Span(0.25f, 0.16f, 0.75f, 0.8f)});
    o.SetActive(false);
    *box = &b;
    return panel;
}

// The menu's controllers, which the parts below fill and bind their controls to.
struct MenuParts {
    SceneBuilder& ui;
    GameObject& root;
    UIManagerMenu& menu;
    ShopManager& shop;
    SoundManager& sound;
    TranslateMenu& texts;
};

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
void BuildTopBar(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    SoundManager& sound = parts.sound;
    TranslateMenu& texts = parts.texts;
    GameObject& bar =
        ui.Node("TopBar", &parts.root, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kTopBar}});
    auto fromLeft = [](float left, float width) {
        return RectLayout{{0.0f, 0.5f}, {0.0f, 0.5f}, {left, -45.0f}, {left + width, 45.0f}};
    };
    auto fromRight = [](float right, float width) {
        return RectLayout{{1.0f, 0.5f}, {1.0f, 0.5f}, {-right - width, -45.0f}, {-right, 45.0f}};
    };
    ui.Picture("coinIcon", &bar, fromLeft(30.0f, 90.0f), art::Icon("coin"));
    menu._coinsText = ui.Label("_coinsText", &bar, fromLeft(135.0f, 220.0f), 56.0f, kLight, TextAlign::Left);
    Button& moreGames = ui.Control("OpenMoreGames", &bar, At(0.5f, 0.5f, 300.0f, 90.0f), kPlain,
                                   Call(menu, &UIManagerMenu::OpenMoreGames));
    texts._moregames = ui.Caption(moreGames, "_moregames", 36.0f);
    ui.Control("OpenMarket", &bar, fromRight(250.0f, 90.0f), kLight, Call(menu, &UIManagerMenu::OpenMarket),
               art::Icon("store"));
    ui.Control("OpenSettings", &bar, fromRight(140.0f, 90.0f), kLight,
               Call(menu, &UIManagerMenu::OpenSettings), art::Icon("settings"));
    Button& soundButton = ui.Control("ChangeSound", &bar, fromRight(30.0f, 90.0f), kRow,
                                     Call(sound, &SoundManager::ChangeSound));
    sound._soundImg =
        ui.Picture("_soundImg", &soundButton.object(), RectLayout::Stretch(), art::Icon("sound-on"));
    sound._soundOn = art::Icon("sound-on");
    sound._soundOff = art::Icon("sound-off");
}

// The three rule switches, each with its words.
void BuildRules(MenuParts& parts, GameObject& rules) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    texts._rules = ui.Label("_rules", &rules, At(0.5f, 0.05f, 900.0f, 60.0f), 48.0f, kLight);
    struct Rule {
        const char* toggle;
        const char* label;
        Ref<Toggle> UIManagerMenu::*field;
        Ref<Text> TranslateMenu::*text;
        void (UIManagerMenu::*handler)(Toggle&);
        float y;
    };
    const Rule ruleRows[] = {
        {"_Togglemodekill", "_mustKill", &UIManagerMenu::_Togglemodekill, &TranslateMenu::_mustKill,
         &UIManagerMenu::SetModeKill, 0.16f},
        {"_Togglecankillback", "_canKillBackwards", &UIManagerMenu::_Togglecankillback,
         &TranslateMenu::_canKillBackwards, &UIManagerMenu::SetCanKillBackwards, 0.275f},
        {"_ToggleFlyking", "_flyking", &UIManagerMenu::_ToggleFlyking, &TranslateMenu::_flyking,
         &UIManagerMenu::SetCanKingMoveMultipleTimes, 0.39f},
    };
    for (const Rule& r : ruleRows) {
        Toggle& t = ui.Switch(r.toggle, &rules, At(0.5f, r.y, 900.0f, 86.0f), kRow, {}, true,
                              OnChange(menu, r.handler));
        menu.*r.field = t;
        // The box of the switch is drawn in the left 100 units; the words follow it, on two lines where
        // a language needs them.
        texts.*r.text = scenes::Wrapped(ui.Label(r.label, &t.object(),
                                                 {{0.0f, 0.0f}, {1.0f, 1.0f}, {110.0f, 0.0f}, {-24.0f, 0.0f}},
                                                 34.0f, kLight, TextAlign::Left));
    }
}

// Who plays each side, then the line shown while progress cannot be saved.
void BuildPlayers(MenuParts& parts, GameObject& rules) {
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
    auto playerRow = [&](const char* heading, Ref<Text> TranslateMenu::*text, const char* group,
                         const Player(&players)[5], int onIndex, float y, const char* masterName,
                         Ref<Text> TranslateMenu::*masterText) {
        texts.*text = ui.Label(heading, &rules, At(0.5f, y, 900.0f, 60.0f), 42.0f, kLight);
        GameObject& row = ui.Group(group, &rules, At(0.5f, y + 0.11f, 900.0f, 110.0f), {150.0f, 110.0f}, 5);
        Toggle* master = nullptr;
        for (int i = 0; i < 5; ++i) {
            const Player& p = players[i];
            Toggle& toggle = ui.Switch(p.name, &row, {}, kLight, art::Icon(p.icon), i == onIndex,
                                       OnChange(menu, p.handler));
            menu.*p.field = toggle;
            master = &toggle;
        }
        // The strongest level, the last of the row, is named under its smaller icon: four bars alone
        // do not say how strong it is.
        texts.*masterText =
            ui.Label(masterName, &master->object(),
                     {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -37.0f}, {0.0f, -7.0f}}, 26.0f, kLight);
    };
    playerRow("_topPlayer", &TranslateMenu::_topPlayer, "TopPlayers", topPlayers, 1, 0.51f, "_masterTop",
              &TranslateMenu::_masterTop);
    playerRow("_bottomPlayer", &TranslateMenu::_bottomPlayer, "BottomPlayers", bottomPlayers, 0, 0.76f,
              "_masterBottom", &TranslateMenu::_masterBottom);
    // Shown only while what the player does cannot be saved (see UIManagerMenu::OnStart): one line.
    Text& notice = ui.Label("_storageNotice", &rules, Span(0.02f, 0.94f, 0.98f, 0.995f), 27.0f, kNotice);
    texts._storageNotice = notice;
    menu._storageNotice = notice;
}

// The board and piece themes with their locks, the price of a theme, play.
void BuildThemes(MenuParts& parts, GameObject& themes) {
    using art::PieceKind;
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    ShopManager& shop = parts.shop;
    TranslateMenu& texts = parts.texts;
    const Color dark[4] = {Settings::_blackTheme1, Settings::_blackTheme2, Settings::_blackTheme3,
                           Settings::_blackTheme4};
    const Color light[4] = {Settings::_whiteTheme1, Settings::_whiteTheme2, Settings::_whiteTheme3,
                            Settings::_whiteTheme4};
    Picture boardPictures[4];
    for (int i = 0; i < 4; ++i)
        boardPictures[i] = BoardPreview(i + 1, dark[i], light[i]);
    shop._board2Sprite = boardPictures[1];
    shop._board3Sprite = boardPictures[2];
    shop._board4Sprite = boardPictures[3];
    shop._piece2Sprite = art::Piece(2, PieceKind::BottomMan);
    shop._piece3Sprite = art::Piece(3, PieceKind::BottomMan);
    shop._piece4Sprite = art::Piece(4, PieceKind::BottomMan);

    struct Theme {
        const char* toggle;  // theme 1 is named after its handler, themes 2 to 4 after the shop's fields
        void (UIManagerMenu::*handler)(Toggle&);
        Ref<Toggle> ShopManager::*shopToggle;  // null for theme 1
        const char* lock;
        ObjectRef ShopManager::*shopLock;
        std::int32_t item;
    };
    const Theme boards[] = {
        {"SetBoardTheme1", &UIManagerMenu::SetBoardTheme1, nullptr, nullptr, nullptr, 0},
        {"_board2Toggle", &UIManagerMenu::SetBoardTheme2, &ShopManager::_board2Toggle, "_lockBoard2",
         &ShopManager::_lockBoard2, 4},
        {"_board3Toggle", &UIManagerMenu::SetBoardTheme3, &ShopManager::_board3Toggle, "_lockBoard3",
         &ShopManager::_lockBoard3, 5},
        {"_board4Toggle", &UIManagerMenu::SetBoardTheme4, &ShopManager::_board4Toggle, "_lockBoard4",
         &ShopManager::_lockBoard4, 6},
    };
    const Theme pieceThemes[] = {
        {"SetPieceTheme1", &UIManagerMenu::SetPieceTheme1, nullptr, nullptr, nullptr, 0},
        {"_piece2Toggle", &UIManagerMenu::SetPieceTheme2, &ShopManager::_piece2Toggle, "_lockPiece2",
         &ShopManager::_lockPiece2, 1},
        {"_piece3Toggle", &UIManagerMenu::SetPieceTheme3, &ShopManager::_piece3Toggle, "_lockPiece3",
         &ShopManager::_lockPiece3, 2},
        {"_piece4Toggle", &UIManagerMenu::SetPieceTheme4, &ShopManager::_piece4Toggle, "_lockPiece4",
         &ShopManager::_lockPiece4, 3},
    };
    auto themeRow = [&](const char* heading, Ref<Text> TranslateMenu::*text, const char* group,
                        const Theme(&row)[4], const Picture(&previews)[4], float y) {
        texts.*text = ui.Label(heading, &themes, At(0.5f, y, 900.0f, 60.0f), 42.0f, kLight);
        GameObject& line = ui.Group(group, &themes, At(0.5f, y + 0.14f, 900.0f, 150.0f), {170.0f, 150.0f});
        for (int i = 0; i < 4; ++i) {
            const Theme& t = row[i];
            Toggle& toggle =
                ui.Switch(t.toggle, &line, {}, kLight, previews[i], i == 0, OnChange(menu, t.handler));
            if (t.shopToggle == nullptr)
                continue;
            shop.*t.shopToggle = toggle;
            // Drawn after the toggle and over it, so the lock takes the taps while the theme is locked.
            Button& lock = ui.Control(
                t.lock, &toggle.object(), RectLayout::Stretch(), kLockShade,
                [target = Ref<ShopManager>(shop), item = t.item] {
                    if (target)
                        target->OpenShopPanel(item);
                },
                art::Icon("lock"));
            shop.*t.shopLock = lock.object();
        }
    };
    const Picture piecePreviews[4] = {art::Piece(1, PieceKind::BottomMan), shop._piece2Sprite,
                                      shop._piece3Sprite, shop._piece4Sprite};
    themeRow("_board", &TranslateMenu::_board, "BoardThemes", boards, boardPictures, 0.06f);
    themeRow("_pieces", &TranslateMenu::_pieces, "PieceThemes", pieceThemes, piecePreviews, 0.36f);

    GameObject& price = ui.Node("PriceTag", &themes, At(0.5f, 0.66f, 360.0f, 70.0f));
    ui.Picture("priceLock", &price, At(0.12f, 0.5f, 64.0f, 64.0f), art::Icon("lock"));
    shop._pricePerItem = ui.Label("_pricePerItem", &price, At(0.5f, 0.5f, 140.0f, 70.0f), 48.0f, kLight);
    ui.Picture("priceCoin", &price, At(0.88f, 0.5f, 64.0f, 64.0f), art::Icon("coin"));

    // Play alone, or beside the control that goes on with a saved match when there is one.
    GameObject& playRow = ui.Node("PlayRow", &themes, At(0.5f, 0.84f, 960.0f, 150.0f));
    GridLayout& playCells = playRow.AddComponent<GridLayout>();
    playCells.columns = 2;
    playCells.cellSize = {440.0f, 150.0f};
    playCells.spacing = {30.0f, 0.0f};
    playCells.align = GridAlign::Center;
    Button& resume = ui.Control("ResumeMatch", &playRow, {}, kPlain, Call(menu, &UIManagerMenu::ResumeMatch));
    texts._resumeMatch = scenes::Wrapped(ui.Caption(resume, "_resumeMatch", 44.0f));
    resume.object().SetActive(false);
    menu._resumeMatch = resume.object();
    Button& play = ui.Control("GoToGameScene", &playRow, {}, kGo, Call(menu, &UIManagerMenu::GoToGameScene));
    texts._play = ui.Caption(play, "_play", 64.0f);
}

// The panels, each hidden until opened; later ones lie over earlier ones.
void BuildPanels(MenuParts& parts) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    ShopManager& shop = parts.shop;
    TranslateMenu& texts = parts.texts;
    GameObject* box = nullptr;

    menu._moreGamesPanel = Modal(ui, "_moreGamesPanel", "moreGamesBox", false, &box);
    ui.Control("OpenGame", box, At(0.5f, 0.42f, 300.0f, 300.0f), kLight, Call(menu, &UIManagerMenu::OpenGame),
               art::Icon("game-icon"));
    ui.Control("CloseMoreGames", box, At(0.5f, 0.85f, 110.0f, 110.0f), kStop,
               Call(menu, &UIManagerMenu::CloseMoreGames), art::Icon("back"));

    menu._settingsPanel = Modal(ui, "_settingsPanel", "settingsBox", false, &box);
    // The person's record against the computer: a heading, then a row per level under the column names.
    texts._statistics = ui.Label("_statistics", box, Span(0.05f, 0.03f, 0.95f, 0.13f), 42.0f, kInk);
    GameObject& table = ui.Node("statisticsTable", box, Span(0.05f, 0.14f, 0.95f, 0.56f));
    const float columns[4] = {0.0f, 0.34f, 0.56f, 0.78f};
    constexpr int kRows = 5;
    auto cell = [&](std::string name, int row, int column) -> Text& {
        const float left = columns[column];
        const float right = column == 3 ? 1.0f : columns[column + 1];
        return ui.Label(
            std::move(name), &table,
            Span(left, static_cast<float>(row) / kRows, right, static_cast<float>(row + 1) / kRows), 34.0f,
            kInk, column == 0 ? TextAlign::Left : TextAlign::Center);
    };
    texts._won = cell("_won", 0, 1);
    texts._lost = cell("_lost", 0, 2);
    texts._drawn = cell("_drawn", 0, 3);
    const char* levels[4][4] = {{"_easy", "winsEasy", "lossesEasy", "drawsEasy"},
                                {"_normal", "winsNormal", "lossesNormal", "drawsNormal"},
                                {"_hard", "winsHard", "lossesHard", "drawsHard"},
                                {"_masterLevel", "winsMaster", "lossesMaster", "drawsMaster"}};
    Ref<Text> TranslateMenu::*levelNames[4] = {&TranslateMenu::_easy, &TranslateMenu::_normal,
                                               &TranslateMenu::_hard, &TranslateMenu::_masterLevel};
    for (int row = 0; row < 4; ++row) {
        texts.*levelNames[row] = cell(levels[row][0], row + 1, 0);
        for (int column = 1; column <= 3; ++column)
            menu._statistics[row][column - 1] = cell(levels[row][column], row + 1, column);
    }
    Button& update = ui.Control("OpenConsent", box, Span(0.1f, 0.6f, 0.9f, 0.75f), kPlain,
                                Call(menu, &UIManagerMenu::OpenConsent));
    texts._updateConsent = ui.Caption(update, "_updateConsent", 40.0f);
    Button& back = ui.Control("CloseSettings", box, Span(0.25f, 0.79f, 0.75f, 0.95f), kStop,
                              Call(menu, &UIManagerMenu::CloseSettings));
    texts._back = ui.Caption(back, "_back");

    // Answered only: no control closes it without an answer, and its backdrop takes stray taps.
    menu._consentPanel = Modal(ui, "_consentPanel", "consentBox", true, &box);
    texts._welcome = ui.Label("_welcome", box, Span(0.05f, 0.03f, 0.95f, 0.12f), 60.0f, kInk);
    texts._fulltext = scenes::Wrapped(
        ui.Label("_fulltext", box, Span(0.07f, 0.14f, 0.93f, 0.62f), 38.0f, kInk, TextAlign::Left));
    Button& readPolicy = ui.Control("OpenPolicy", box, Span(0.1f, 0.65f, 0.9f, 0.73f), kBox,
                                    Call(menu, &UIManagerMenu::OpenPolicy));
    texts._readourpolicy = ui.Caption(readPolicy, "_readourpolicy", 36.0f, kPlain);
    auto answer = [menu = Ref<UIManagerMenu>(menu)](bool agreed) {
        return [menu, agreed] {
            if (AdsManager* ads = AdsManager::Instance.get())
                ads->SetupConsent(agreed);
            if (menu)
                menu->CloseConsent();
        };
    };
    Button& refuse = ui.Control("_nothankyou", box, Span(0.05f, 0.78f, 0.48f, 0.93f), kStop, answer(false));
    texts._nothankyou = ui.Caption(refuse, "_nothankyou", 36.0f);
    Button& agree = ui.Control("_yesiagree", box, Span(0.52f, 0.78f, 0.95f, 0.93f), kGo, answer(true));
    texts._yesiagree = ui.Caption(agree, "_yesiagree", 36.0f);

    // The policy, a page at a time; it opens on its first page again after it was closed.
    menu._policyPrivacyPanel = Modal(ui, "_policyPrivacyPanel", "policyBox", true, &box);
    PolicyPages& policy = box->AddComponent<PolicyPages>();
    texts._policy = policy;
    policy.title = ui.Label("_policyTitle", box, Span(0.05f, 0.03f, 0.95f, 0.1f), 56.0f, kInk);
    policy.heading = ui.Label("_policyHeading", box, Span(0.07f, 0.11f, 0.93f, 0.17f), 44.0f, kPlain);
    policy.body = scenes::Wrapped(
        ui.Label("_policyText", box, Span(0.07f, 0.18f, 0.93f, 0.78f), 42.0f, kInk, TextAlign::Left));
    policy.pageNumber = ui.Label("_policyPage", box, Span(0.3f, 0.785f, 0.7f, 0.83f), 32.0f, kInk);
    Button& previous = ui.Control("PolicyPrevious", box, Span(0.05f, 0.85f, 0.22f, 0.95f), kPlain,
                                  Call(policy, &PolicyPages::PreviousPage));
    ui.Caption(previous, "policyPreviousArrow", 64.0f).text = "\u2039";
    policy.previous = previous;
    Button& back2 = ui.Control("ClosePolicy", box, Span(0.28f, 0.85f, 0.72f, 0.95f), kStop,
                               [menu = Ref<UIManagerMenu>(menu), pages = Ref<PolicyPages>(policy)] {
                                   if (menu)
                                       menu->ClosePolicy();
                                   if (pages)
                                       pages->FirstPage();
                               });
    texts._back2 = ui.Caption(back2, "_back2");
    Button& next = ui.Control("PolicyNext", box, Span(0.78f, 0.85f, 0.95f, 0.95f), kPlain,
                              Call(policy, &PolicyPages::NextPage));
    ui.Caption(next, "policyNextArrow", 64.0f).text = "\u203a";
    policy.next = next;

    // The menu's own shop panel, empty: nothing opens it, and the menu closes it at every start and
    // with the reward offer. Buying a theme happens on the shop's `_shopPanel` below.
    menu._shopMenu = Modal(ui, "_shopMenu", "shopMenuBox", false, &box);

    shop._shopPanel = Modal(ui, "_shopPanel", "shopBox", false, &box);
    shop._imageItemSelected = ui.Picture("_imageItemSelected", box, At(0.5f, 0.28f, 220.0f, 220.0f), {});
    texts._buythisitem = ui.Label("_buythisitem", box, Span(0.05f, 0.5f, 0.95f, 0.62f), 48.0f, kInk);
    Button& yesBuy = ui.Control("UnlockItem", box, Span(0.52f, 0.72f, 0.92f, 0.9f), kGo,
                                Call(shop, &ShopManager::UnlockItem));
    texts._yesBuy = ui.Caption(yesBuy, "_yesBuy");
    Button& noBuy = ui.Control("CloseShopPanel", box, Span(0.08f, 0.72f, 0.48f, 0.9f), kStop,
                               Call(shop, &ShopManager::CloseShopPanel));
    texts._noBuy = ui.Caption(noBuy, "_noBuy");

    menu._rewardMenu = Modal(ui, "_rewardMenu", "rewardBox", false, &box);
    ui.Picture("rewardCoin", box, At(0.5f, 0.2f, 140.0f, 140.0f), art::Icon("coin"));
    texts._needcoins = ui.Label("_needcoins", box, Span(0.05f, 0.36f, 0.95f, 0.5f), 46.0f, kInk);
    Button& yesCoin = ui.Control("ShowRewardVideo", box, Span(0.08f, 0.55f, 0.92f, 0.72f), kGo,
                                 [menu = Ref<UIManagerMenu>(menu)] {
                                     if (AdsManager* ads = AdsManager::Instance.get())
                                         ads->ShowRewardVideo();
                                     if (menu)
                                         menu->CloseRewardMenu();
                                 });
    texts._yesCoin = scenes::Wrapped(ui.Caption(yesCoin, "_yesCoin", 38.0f));
    Button& noCoin = ui.Control("CloseRewardMenu", box, Span(0.3f, 0.78f, 0.7f, 0.92f), kStop,
                                Call(menu, &UIManagerMenu::CloseRewardMenu));
    texts._noCoin = ui.Caption(noCoin, "_noCoin");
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
    SoundManager& sound = root.AddComponent<SoundManager>();
    TranslateMenu& texts = root.AddComponent<TranslateMenu>();
    OrientationLayout& orientation = root.AddComponent<OrientationLayout>();

    MenuParts parts{ui, root, menu, shop, sound, texts};
    BuildClickSounds(parts);
    GivePieceThemes(menu);

    BuildTopBar(parts);
    // Two columns: rules and players above themes and play, side by side on a wide screen.
    GameObject& rules = ui.Node("RulesColumn", &root, {});
    GameObject& themes = ui.Node("ThemesColumn", &root, {});
    ui.placements.push_back({&rules,
                             {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, kTopBar}, {0.0f, -5.0f}},
                             {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, kTopBar}, {0.0f, -kBanner}}});
    ui.placements.push_back({&themes,
                             {{0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, -5.0f}, {0.0f, -kBanner}},
                             {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, kTopBar}, {0.0f, -kBanner}}});

    BuildRules(parts, rules);
    BuildPlayers(parts, rules);
    BuildThemes(parts, themes);
    BuildPanels(parts);

    orientation.placements = std::move(ui.placements);
}

}  // namespace

void BuildMenuScene(Engine& engine) {
    BuildMenu(engine);
}

}  // namespace checkers
