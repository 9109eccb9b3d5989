// The menu's online panel: a room made with the menu's rules and a side, or the friend's joined by its
// code on a letter pad; then, while the friend is awaited, the code large, its link and a copy control.
// Portrait stacks making a room above joining one; a wide screen puts them side by side.

#include <string>

#include "art/Art.h"
#include "engine/Toggle.h"
#include "menu/OnlineMenu.h"
#include "scenes/MenuParts.h"

namespace checkers::menuscene {

using scenes::At;
using scenes::Call;
using scenes::SceneBuilder;
using scenes::Span;
using scenes::Wrapped;

namespace {

constexpr float kKey = 132.0f;  // a letter's key: a finger's width on a phone
constexpr float kKeyGap = 8.0f;
constexpr int kKeyColumns = 6;

void BuildSides(SceneBuilder& ui, OnlineMenu& online, GameObject& column) {
    online._yourSide = ui.Label("_yourSide", &column, At(0.5f, 0.18f, 700.0f, 60.0f), 44.0f, kInk);
    // One under another, each a row with its box at the left and its word beside it.
    GameObject& sides = ui.Group("OnlineSides", &column, At(0.5f, 0.5f, 620.0f, 3 * kKey), {620.0f, kKey}, 1);
    struct Side {
        const char* name;
        const char* label;
        Ref<Toggle> OnlineMenu::*toggle;
        Ref<Text> OnlineMenu::*text;
        std::optional<checkers::Side> side;
    };
    const Side choices[] = {
        {"OnlineSideBottom", "_sideBottomLabel", &OnlineMenu::_sideBottom, &OnlineMenu::_sideBottomLabel,
         checkers::Side::PlayerBottom},
        {"OnlineSideTop", "_sideTopLabel", &OnlineMenu::_sideTop, &OnlineMenu::_sideTopLabel,
         checkers::Side::PlayerTop},
        {"OnlineSideRandom", "_sideRandomLabel", &OnlineMenu::_sideRandom, &OnlineMenu::_sideRandomLabel,
         std::nullopt},
    };
    for (const Side& choice : choices) {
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
}

void BuildPad(SceneBuilder& ui, OnlineMenu& online, GameObject& column) {
    const int rows = static_cast<int>((OnlineMenu::kCodeLetters.size() + 1 + kKeyColumns - 1) / kKeyColumns);
    const float width = kKeyColumns * kKey + (kKeyColumns - 1) * kKeyGap;
    const float height = static_cast<float>(rows) * kKey + static_cast<float>(rows - 1) * kKeyGap;
    GameObject& pad = ui.Node("CodePad", &column, {});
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
    ui.placements.push_back({&pad, At(0.5f, 0.56f, width, height), At(0.5f, 0.56f, width, height)});
}

}  // namespace

void BuildOnlinePanel(MenuParts& parts, OnlineMenu& online) {
    SceneBuilder& ui = parts.ui;
    GameObject& panelObject = ui.Node("_onlinePanel", nullptr, RectLayout::Stretch());
    panelObject.AddComponent<Image>().color = kDim;
    online._onlinePanel = panelObject.AddComponent<Panel>();
    GameObject& box = ui.Node("onlineBox", &panelObject, RectLayout::Stretch());
    box.AddComponent<Image>().color = kBox;
    ui.placements.push_back({&box, Span(0.03f, 0.04f, 0.97f, 0.9f), Span(0.03f, 0.04f, 0.97f, 0.86f)});
    panelObject.SetActive(false);

    // --- Making a room, or joining one -------------------------------------------------------------
    GameObject& choose = ui.Node("onlineChoose", &box, RectLayout::Stretch());
    online._chooseView = choose;
    GameObject& create = ui.Node("onlineCreate", &choose, {});
    GameObject& join = ui.Node("onlineJoin", &choose, {});
    ui.placements.push_back({&create, Span(0.0f, 0.0f, 1.0f, 0.44f), Span(0.0f, 0.0f, 0.42f, 1.0f)});
    ui.placements.push_back({&join, Span(0.0f, 0.44f, 1.0f, 1.0f), Span(0.42f, 0.0f, 1.0f, 1.0f)});

    online._title = Wrapped(ui.Label("_onlineTitle", &create, At(0.5f, 0.07f, 680.0f, 100.0f), 56.0f, kInk));
    BuildSides(ui, online, create);
    Button& make = ui.Control("CreateRoom", &create, At(0.5f, 0.89f, 560.0f, 140.0f), kGo,
                              Call(online, &OnlineMenu::CreateRoom));
    online._createLabel = Wrapped(ui.Caption(make, "_createLabel", 52.0f));

    online._orJoin = Wrapped(ui.Label("_orJoin", &join, Span(0.05f, 0.0f, 0.95f, 0.1f), 50.0f, kInk));
    GameObject& field = ui.Node("joinCodeField", &join, At(0.33f, 0.17f, 560.0f, 120.0f));
    field.AddComponent<Image>().color = kLight;
    online._joinCode = ui.Label("_joinCode", &field, RectLayout::Stretch(), 72.0f, kInk);
    Button& enter = ui.Control("JoinRoom", &join, At(0.8f, 0.17f, 320.0f, 140.0f), kGo,
                               Call(online, &OnlineMenu::JoinRoom));
    online._joinLabel = Wrapped(ui.Caption(enter, "_joinLabel", 52.0f));
    BuildPad(ui, online, join);

    // --- The room made: its code for the friend ----------------------------------------------------
    GameObject& waiting = ui.Node("onlineWaiting", &box, RectLayout::Stretch());
    online._waitingView = waiting;
    online._shareCode =
        Wrapped(ui.Label("_shareCode", &waiting, Span(0.05f, 0.1f, 0.95f, 0.2f), 50.0f, kInk));
    online._roomCode = ui.Label("_roomCode", &waiting, At(0.5f, 0.3f, 950.0f, 180.0f), 150.0f, kInk);
    online._roomLink = Wrapped(ui.Label("_roomLink", &waiting, Span(0.05f, 0.41f, 0.95f, 0.5f), 44.0f, kInk));
    Button& copy = ui.Control("CopyCode", &waiting, At(0.5f, 0.59f, 420.0f, 140.0f), kPlain,
                              Call(online, &OnlineMenu::CopyCode));
    online._copyButton = copy.object();
    online._copyLabel = ui.Caption(copy, "_copyLabel", 52.0f);
    online._waitingLine =
        Wrapped(ui.Label("_waitingLine", &waiting, Span(0.05f, 0.68f, 0.95f, 0.76f), 50.0f, kInk));
    Button& cancel = ui.Control("CancelRoom", &waiting, At(0.5f, 0.85f, 420.0f, 140.0f), kStop,
                                Call(online, &OnlineMenu::CancelRoom));
    online._cancelLabel = ui.Caption(cancel, "_cancelLabel", 52.0f);
    waiting.SetActive(false);

    // What is happening (connecting, no server, a code no room has), under everything else.
    Text& status = Wrapped(ui.Label("_onlineStatus", &box, {}, 50.0f, kInk));
    online._onlineStatus = status;
    ui.placements.push_back(
        {&status.object(), Span(0.05f, 0.92f, 0.95f, 0.995f), Span(0.47f, 0.88f, 0.97f, 0.99f)});
    ui.Control("CloseOnline", &box, {{1.0f, 0.0f}, {1.0f, 0.0f}, {-150.0f, 18.0f}, {-18.0f, 150.0f}}, kInk,
               Call(online, &OnlineMenu::CloseOnline), art::Icon("close"));
}

}  // namespace checkers::menuscene
