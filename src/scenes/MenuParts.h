#pragma once

// What the parts of the menu scene's layout share: its colours and sizes, its controllers, the themes
// column (built in MenuThemes.cpp) and the panels (built in MenuPanels.cpp).

#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "platform/AdSdk.h"
#include "scenes/LayoutHelpers.h"

namespace checkers {

class OnlineMenu;
class UIManagerMenu;
class ShopManager;
class SoundManager;
class TranslateMenu;

namespace menuscene {

inline constexpr float kTopBar = 150.0f;
// A control's least side: a finger's width on a small phone (44 px at 360 px wide).
inline constexpr float kFinger = 140.0f;
inline constexpr float kBanner = kSmartBannerHeight;

inline constexpr Color kBackground{0.12f, 0.15f, 0.2f, 1.0f};
inline constexpr Color kRow{1.0f, 1.0f, 1.0f, 0.08f};
inline constexpr Color kLight{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kInk{0.12f, 0.12f, 0.14f, 1.0f};
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color kBox{0.98f, 0.95f, 0.88f, 1.0f};
inline constexpr Color kGo{0.2f, 0.62f, 0.3f, 1.0f};
inline constexpr Color kStop{0.55f, 0.55f, 0.58f, 1.0f};
inline constexpr Color kPlain{0.3f, 0.45f, 0.7f, 1.0f};
inline constexpr Color kLockShade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr Color kChoice{0.12f, 0.15f, 0.2f, 0.1f};  // a row of choices on a panel's light box
inline constexpr Color kNotice{1.0f, 0.8f, 0.35f, 1.0f};

// The menu's controllers, which the parts below fill and bind their controls to.
struct MenuParts {
    scenes::SceneBuilder& ui;
    GameObject& root;
    UIManagerMenu& menu;
    ShopManager& shop;
    SoundManager& sound;
    TranslateMenu& texts;
    OnlineMenu& online;
};

// A modal panel: a dimmed backdrop over the whole screen that takes every tap, with a box whose
// placement follows the screen's orientation.
Panel& Modal(scenes::SceneBuilder& ui, std::string name, std::string boxName, bool tall, GameObject** box);

// The board and piece themes with their locks and the price of a theme; play, with the line shown while
// progress cannot be saved.
void BuildThemes(MenuParts& parts, GameObject& themes, GameObject& play);

// The panels, each hidden until opened; later ones lie over earlier ones.
void BuildPanels(MenuParts& parts);
// The online panel (MenuOnline.cpp), over every other.
void BuildOnlinePanel(MenuParts& parts, OnlineMenu& online);

}  // namespace menuscene
}  // namespace checkers
