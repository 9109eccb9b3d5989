// The menu scene's themes column: the board and piece themes with their locks, the price of a theme,
// and play (beside the control that goes on with a saved match).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/Art.h"
#include "economy/ShopManager.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "menu/OnlineMenu.h"
#include "menu/UIManagerMenu.h"
#include "scenes/MenuParts.h"
#include "settings/Settings.h"
#include "texts/TranslateMenu.h"

namespace checkers::menuscene {
namespace {

using scenes::At;
using scenes::Call;
using scenes::OnChange;
using scenes::SceneBuilder;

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

// One theme's toggle: its name, its handler and, for themes 2 to 4, the shop's toggle and lock.
struct Theme {
    const char* toggle;  // theme 1 is named after its handler, themes 2 to 4 after the shop's fields
    void (UIManagerMenu::*handler)(Toggle&);
    Ref<Toggle> ShopManager::*shopToggle;  // null for theme 1
    const char* lock;
    ObjectRef ShopManager::*shopLock;
    std::int32_t item;
};

const Theme kBoards[] = {
    {"SetBoardTheme1", &UIManagerMenu::SetBoardTheme1, nullptr, nullptr, nullptr, 0},
    {"_board2Toggle", &UIManagerMenu::SetBoardTheme2, &ShopManager::_board2Toggle, "_lockBoard2",
     &ShopManager::_lockBoard2, 4},
    {"_board3Toggle", &UIManagerMenu::SetBoardTheme3, &ShopManager::_board3Toggle, "_lockBoard3",
     &ShopManager::_lockBoard3, 5},
    {"_board4Toggle", &UIManagerMenu::SetBoardTheme4, &ShopManager::_board4Toggle, "_lockBoard4",
     &ShopManager::_lockBoard4, 6},
};
const Theme kPieces[] = {
    {"SetPieceTheme1", &UIManagerMenu::SetPieceTheme1, nullptr, nullptr, nullptr, 0},
    {"_piece2Toggle", &UIManagerMenu::SetPieceTheme2, &ShopManager::_piece2Toggle, "_lockPiece2",
     &ShopManager::_lockPiece2, 1},
    {"_piece3Toggle", &UIManagerMenu::SetPieceTheme3, &ShopManager::_piece3Toggle, "_lockPiece3",
     &ShopManager::_lockPiece3, 2},
    {"_piece4Toggle", &UIManagerMenu::SetPieceTheme4, &ShopManager::_piece4Toggle, "_lockPiece4",
     &ShopManager::_lockPiece4, 3},
};

// A heading and one row of four theme toggles (one of four on), the locked ones under a lock that
// offers the theme in the shop.
void BuildThemeRow(MenuParts& parts, GameObject& themes, const char* heading, Ref<Text> TranslateMenu::*text,
                   const char* group, const Theme (&row)[4], const Picture (&previews)[4], float top,
                   std::array<Ref<Toggle>, 4>& kept) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    ShopManager& shop = parts.shop;
    parts.texts.*text = ui.Label(
        heading, &themes, {{0.5f, 0.0f}, {0.5f, 0.0f}, {-180.0f, top}, {180.0f, top + 50.0f}}, 44.0f, kLight);
    GameObject& line =
        ui.Group(group, &themes, {{0.5f, 0.0f}, {0.5f, 0.0f}, {-450.0f, top + 50.0f}, {450.0f, top + 186.0f}},
                 {170.0f, 136.0f});
    for (int i = 0; i < 4; ++i) {
        const Theme& t = row[i];
        Toggle& toggle =
            ui.Switch(t.toggle, &line, {}, kLight, previews[i], i == 0, OnChange(menu, t.handler));
        kept[static_cast<std::size_t>(i)] = toggle;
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
}

// The price of a theme, beside the first heading: a lock, the price, a coin.
void BuildPriceTag(MenuParts& parts, GameObject& themes) {
    SceneBuilder& ui = parts.ui;
    GameObject& price =
        ui.Node("PriceTag", &themes, {{0.5f, 0.0f}, {0.5f, 0.0f}, {200.0f, 0.0f}, {440.0f, 50.0f}});
    ui.Picture("priceLock", &price, At(0.1f, 0.5f, 44.0f, 44.0f), art::Icon("lock"));
    parts.shop._pricePerItem =
        ui.Label("_pricePerItem", &price, At(0.5f, 0.5f, 120.0f, 50.0f), 48.0f, kLight);
    ui.Picture("priceCoin", &price, At(0.9f, 0.5f, 44.0f, 44.0f), art::Icon("coin"));
}

// Play, beside the control that goes on with a saved match when there is one and the one that plays a
// friend elsewhere; under them the line shown only while what the player does cannot be saved (see
// UIManagerMenu::OnStart).
void BuildPlayRow(MenuParts& parts, GameObject& block) {
    SceneBuilder& ui = parts.ui;
    UIManagerMenu& menu = parts.menu;
    TranslateMenu& texts = parts.texts;
    // Play in the middle (where it always is, alone or not), going on with a saved match at its left
    // when there is one, a friend elsewhere at its right.
    GameObject& playRow =
        ui.Node("PlayRow", &block, {{0.5f, 0.0f}, {0.5f, 0.0f}, {-420.0f, 0.0f}, {420.0f, 140.0f}});
    const auto cell = [](float left, float right) -> RectLayout {
        return {{0.5f, 0.0f}, {0.5f, 0.0f}, {left, 0.0f}, {right, 140.0f}};
    };
    Button& resume = ui.Control("ResumeMatch", &playRow, cell(-420.0f, -153.0f), kPlain,
                                Call(menu, &UIManagerMenu::ResumeMatch));
    texts._resumeMatch = scenes::Wrapped(ui.Caption(resume, "_resumeMatch", 44.0f));
    resume.object().SetActive(false);
    menu._resumeMatch = resume.object();
    Button& play = ui.Control("GoToGameScene", &playRow, cell(-133.0f, 133.0f), kGo,
                              Call(menu, &UIManagerMenu::GoToGameScene));
    texts._play = ui.Caption(play, "_play", 64.0f);
    Button& online = ui.Control("OpenOnline", &playRow, cell(153.0f, 420.0f), kPlain,
                                Call(parts.online, &OnlineMenu::OpenOnline));
    parts.online._playOnlineLabel = scenes::Wrapped(ui.Caption(online, "_playOnlineLabel", 44.0f));
    Text& notice = scenes::Wrapped(ui.Label("_storageNotice", &block,
                                            {{0.0f, 0.0f}, {1.0f, 1.0f}, {20.0f, 146.0f}, {-20.0f, 0.0f}},
                                            50.0f, kNotice));
    texts._storageNotice = notice;
    menu._storageNotice = notice;
}

}  // namespace

void BuildThemes(MenuParts& parts, GameObject& themes, GameObject& play) {
    using art::PieceKind;
    ShopManager& shop = parts.shop;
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
    const Picture piecePreviews[4] = {art::Piece(1, PieceKind::BottomMan), shop._piece2Sprite,
                                      shop._piece3Sprite, shop._piece4Sprite};

    BuildThemeRow(parts, themes, "_board", &TranslateMenu::_board, "BoardThemes", kBoards, boardPictures,
                  0.0f, parts.menu._boardThemes);
    BuildThemeRow(parts, themes, "_pieces", &TranslateMenu::_pieces, "PieceThemes", kPieces, piecePreviews,
                  194.0f, parts.menu._pieceThemes);
    BuildPriceTag(parts, themes);
    BuildPlayRow(parts, play);
}

}  // namespace checkers::menuscene
