// The menu's online panel, three views in one box: making a room (a side, then create) or going on to
// join one; joining (the code typed on a letter pad, then join); and the room made (its code large,
// its link, copy, cancel) while the friend is awaited. A status line under the views says what is
// happening. Everything stands at fixed distances from the box's top, so the views fit the squarest
// screens too; a wide screen puts the side choice and the two ways on beside each other.

#include <string>

#include "art/Art.h"
#include "engine/Toggle.h"
#include "menu/OnlineMenu.h"
#include "scenes/MenuParts.h"

namespace checkers::menuscene {

using scenes::Call;
using scenes::SceneBuilder;
using scenes::Wrapped;

namespace {

constexpr float kKey = 132.0f;  // a letter's key, as every control: a finger's width on a phone
constexpr float kKeyGap = 8.0f;
constexpr int kKeyColumns = 6;
constexpr float kTop = 170.0f;  // under the way back and the view's title

// A box `left`..`right` across and `top`..`bottom` down from the parent's top, the horizontal offsets
// taken from the anchor `x` (0 the left edge, 0.5 the middle, 1 the right edge).
RectLayout Below(float x, float left, float top, float right, float bottom) {
    return {{x, 0.0f}, {x, 0.0f}, {left, top}, {right, bottom}};
}
// Across the whole parent less `side` at either end, `top`..`bottom` down from its top.
RectLayout Across(float side, float top, float bottom) {
    return {{0.0f, 0.0f}, {1.0f, 0.0f}, {side, top}, {-side, bottom}};
}

GameObject& View(SceneBuilder& ui, GameObject& box, const char* name) {
    // The views leave the foot of the box to the status line.
    return ui.Node(name, &box, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -130.0f}});
}

void WayBack(SceneBuilder& ui, OnlineMenu& online, GameObject& view, const char* name,
             void (OnlineMenu::*operation)(), const char* icon) {
    ui.Control(name, &view, Below(0.0f, 18.0f, 18.0f, 150.0f, 150.0f), kInk, Call(online, operation),
               art::Icon(icon));
}

void BuildChooseView(SceneBuilder& ui, OnlineMenu& online, GameObject& view) {
    WayBack(ui, online, view, "CloseOnline", &OnlineMenu::CloseOnline, "close");
    online._title = Wrapped(ui.Label("_onlineTitle", &view, Across(170.0f, 18.0f, 150.0f), 56.0f, kInk));
    online._yourSide = Wrapped(ui.Label("_yourSide", &view, Below(0.0f, 20.0f, kTop, 310.0f, kTop + kKey),
                                        44.0f, kInk, TextAlign::Left));
    // One under another, each a row with its box at the left and its word beside it.
    GameObject& sides = ui.Group("OnlineSides", &view, {}, {560.0f, kKey}, 1);
    ui.placements.push_back({&sides,
                             {{0.0f, 0.0f}, {1.0f, 0.0f}, {320.0f, kTop}, {-20.0f, kTop + 3 * kKey}},
                             {{0.0f, 0.0f}, {0.5f, 0.0f}, {320.0f, kTop}, {-20.0f, kTop + 3 * kKey}}});
    struct Choice {
        const char* name;
        const char* label;
        Ref<Toggle> OnlineMenu::*toggle;
        Ref<Text> OnlineMenu::*text;
        std::optional<Side> side;
    };
    const Choice choices[] = {
        {"OnlineSideBottom", "_sideBottomLabel", &OnlineMenu::_sideBottom, &OnlineMenu::_sideBottomLabel,
         Side::PlayerBottom},
        {"OnlineSideTop", "_sideTopLabel", &OnlineMenu::_sideTop, &OnlineMenu::_sideTopLabel,
         Side::PlayerTop},
        {"OnlineSideRandom", "_sideRandomLabel", &OnlineMenu::_sideRandom, &OnlineMenu::_sideRandomLabel,
         std::nullopt},
    };
    for (const Choice& choice : choices) {
        Toggle& toggle = ui.Switch(choice.name, &sides, {}, kChoice, {}, false,
                                   [target = Ref<OnlineMenu>(online), side = choice.side](Toggle& t) {
                                       OnlineMenu* menu = target.get();
                                       if (menu != nullptr && t.isOn())
                                           menu->ChooseSide(side);
                                   });
        online.*choice.toggle = toggle;
        online.*choice.text = ui.Label(choice.label, &toggle.object(),
                                       {{0.0f, 0.0f}, {1.0f, 1.0f}, {130.0f, 0.0f}, {-20.0f, 0.0f}}, 48.0f,
                                       kInk, TextAlign::Left);
    }
    // Tall: the two ways on side by side under the choice; wide: one above the other beside it.
    constexpr float kRow = kTop + 3 * kKey + 14.0f;
    Button& make = ui.Control("CreateRoom", &view, {}, kGo, Call(online, &OnlineMenu::CreateRoom));
    online._createLabel = Wrapped(ui.Caption(make, "_createLabel", 50.0f));
    Button& join = ui.Control("OpenJoin", &view, {}, kPlain, Call(online, &OnlineMenu::OpenJoin));
    online._orJoin = Wrapped(ui.Caption(join, "_orJoin", 50.0f));
    ui.placements.push_back({&make.object(), Below(0.5f, -490.0f, kRow, -10.0f, kRow + 140.0f),
                             Below(0.75f, -300.0f, kTop, 300.0f, kTop + 140.0f)});
    ui.placements.push_back({&join.object(), Below(0.5f, 10.0f, kRow, 490.0f, kRow + 140.0f),
                             Below(0.75f, -300.0f, kTop + 160.0f, 300.0f, kTop + 300.0f)});
}

void BuildJoinView(SceneBuilder& ui, OnlineMenu& online, GameObject& view) {
    WayBack(ui, online, view, "CloseOnline", &OnlineMenu::CloseOnline, "close");
    GameObject& field = ui.Node("joinCodeField", &view, Below(0.5f, -340.0f, 18.0f, 220.0f, 150.0f));
    field.AddComponent<Image>().color = kLight;
    online._joinCode = ui.Label("_joinCode", &field, RectLayout::Stretch(), 72.0f, kInk);
    Button& enter = ui.Control("JoinRoom", &view, Below(0.5f, 240.0f, 18.0f, 490.0f, 150.0f), kGo,
                               Call(online, &OnlineMenu::JoinRoom));
    online._joinLabel = Wrapped(ui.Caption(enter, "_joinLabel", 48.0f));

    const int rows = static_cast<int>((OnlineMenu::kCodeLetters.size() + 1 + kKeyColumns - 1) / kKeyColumns);
    const float width = kKeyColumns * kKey + (kKeyColumns - 1) * kKeyGap;
    const float height = static_cast<float>(rows) * kKey + static_cast<float>(rows - 1) * kKeyGap;
    GameObject& pad = ui.Node("CodePad", &view, Below(0.5f, -width / 2, kTop, width / 2, kTop + height));
    GridLayout& grid = pad.AddComponent<GridLayout>();
    grid.columns = kKeyColumns;
    grid.cellSize = {kKey, kKey};
    grid.spacing = {kKeyGap, kKeyGap};
    grid.align = GridAlign::Center;
    for (const char letter : OnlineMenu::kCodeLetters) {
        Button& key = ui.Control(std::string("CodeKey") + letter, &pad, {}, kPlain,
                                 [target = Ref<OnlineMenu>(online), letter] {
                                     if (OnlineMenu* menu = target.get())
                                         menu->TypeLetter(letter);
                                 });
        ui.Label(std::string("codeKeyLetter") + letter, &key.object(), RectLayout::Stretch(), 64.0f, kLight)
            .text = std::string(1, letter);
    }
    ui.Control("CodeKeyErase", &pad, {}, kStop, Call(online, &OnlineMenu::EraseLetter), art::Icon("back"));
}

void BuildWaitingView(SceneBuilder& ui, OnlineMenu& online, GameObject& view) {
    WayBack(ui, online, view, "CloseOnline", &OnlineMenu::CloseOnline, "close");
    online._shareCode = Wrapped(ui.Label("_shareCode", &view, Across(170.0f, 18.0f, 150.0f), 50.0f, kInk));
    online._roomCode = ui.Label("_roomCode", &view, Across(20.0f, kTop, kTop + 140.0f), 110.0f, kInk);
    // The link on two lines: the server's address, then the room's part.
    online._roomLink = ui.Label("_roomLink", &view, Across(20.0f, kTop + 150.0f, kTop + 260.0f), 44.0f, kInk);
    Button& copy = ui.Control("CopyCode", &view, Below(0.5f, -440.0f, kTop + 280.0f, -20.0f, kTop + 420.0f),
                              kPlain, Call(online, &OnlineMenu::CopyCode));
    online._copyButton = copy.object();
    online._copyLabel = ui.Caption(copy, "_copyLabel", 52.0f);
    Button& cancel = ui.Control("CancelRoom", &view, Below(0.5f, 20.0f, kTop + 280.0f, 440.0f, kTop + 420.0f),
                                kStop, Call(online, &OnlineMenu::CancelRoom));
    online._cancelLabel = ui.Caption(cancel, "_cancelLabel", 52.0f);
    online._waitingLine =
        Wrapped(ui.Label("_waitingLine", &view, Across(20.0f, kTop + 430.0f, kTop + 550.0f), 50.0f, kInk));
}

}  // namespace

void BuildOnlinePanel(MenuParts& parts, OnlineMenu& online) {
    SceneBuilder& ui = parts.ui;
    GameObject& panelObject = ui.Node("_onlinePanel", nullptr, RectLayout::Stretch());
    panelObject.AddComponent<Image>().color = kDim;
    online._onlinePanel = panelObject.AddComponent<Panel>();
    // As tall as its views need, in the middle of what the banner's strip leaves: the squarest screen
    // has just room for it.
    constexpr float kHalf = 440.0f;
    GameObject& box =
        ui.Node("onlineBox", &panelObject,
                {{0.03f, 0.5f}, {0.97f, 0.5f}, {0.0f, -kHalf - kBanner / 2}, {0.0f, kHalf - kBanner / 2}});
    box.AddComponent<Image>().color = kBox;
    panelObject.SetActive(false);

    GameObject& choose = View(ui, box, "onlineChoose");
    online._chooseView = choose;
    BuildChooseView(ui, online, choose);
    GameObject& join = View(ui, box, "onlineJoin");
    online._joinView = join;
    BuildJoinView(ui, online, join);
    join.SetActive(false);
    GameObject& waiting = View(ui, box, "onlineWaiting");
    online._waitingView = waiting;
    BuildWaitingView(ui, online, waiting);
    waiting.SetActive(false);

    // What is happening (connecting, no server, a code no room has), at the foot of the box.
    online._onlineStatus = Wrapped(ui.Label(
        "_onlineStatus", &box, {{0.0f, 1.0f}, {1.0f, 1.0f}, {40.0f, -125.0f}, {-40.0f, -5.0f}}, 50.0f, kInk));
}

}  // namespace checkers::menuscene
