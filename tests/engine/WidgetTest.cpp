// Controls, rectangles and the hit test.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"

namespace checkers::testing {
namespace {

using Widgets = EngineTest;

// Records every handler call of a toggle as "<name> on" or "<name> off", with the state it reads.
void Record(Toggle& toggle, const Events& events) {
    toggle.onValueChanged = [events](Toggle& t) {
        events->push_back(t.object().name() + (t.isOn() ? " on" : " off"));
    };
}

TEST_F(Widgets, ToggleHandlerRunsOncePerChangeFromCodeOrTapAndNeverForTheSameState) {
    GameObject& o = engine.CreateObject("rule");
    Toggle& toggle = o.AddComponent<Toggle>();
    Record(toggle, events);

    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(*events, (std::vector<std::string>{"rule on"}));  // ran before SetIsOn returned, once
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    EXPECT_TRUE(driver.Tap(o));
    EXPECT_TRUE(driver.Tap(o));
    EXPECT_EQ(*events, (std::vector<std::string>{"rule on", "rule off", "rule on", "rule off"}));

    toggle.SetIsOnWithoutNotify(true);  // a layout's starting state
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(events->size(), 4u);
}

TEST_F(Widgets, ANonInteractableToggleIgnoresTapsButNotCode) {
    GameObject& o = engine.CreateObject("theme2");
    Toggle& toggle = o.AddComponent<Toggle>();
    Record(toggle, events);
    toggle.interactable = false;
    EXPECT_TRUE(driver.Tap(o));  // it still takes the tap, so nothing beneath gets it
    EXPECT_FALSE(toggle.isOn());
    toggle.SetIsOn(true);
    EXPECT_EQ(*events, (std::vector<std::string>{"theme2 on"}));
}

TEST_F(Widgets, ToggleGroupSwitchesTheOthersOffBeforeTheNewOneReports) {
    GameObject& side = engine.CreateObject("side");
    side.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (const char* name : {"human", "easy", "hard"}) {
        GameObject& o = engine.CreateObject(name, &side);
        o.SetLayout(RectLayout::Fixed({0.5f, 0.5f}, {10.0f, 10.0f}));
        toggles.push_back(&o.AddComponent<Toggle>());
        Record(*toggles.back(), events);
    }
    toggles[0]->SetIsOnWithoutNotify(true);

    toggles[1]->SetIsOn(true);
    EXPECT_EQ(*events, (std::vector<std::string>{"human off", "easy on"}));
    EXPECT_FALSE(toggles[0]->isOn());

    // The one that is on cannot be tapped off; code can switch it off.
    events->clear();
    toggles[2]->object().SetActive(false);  // laid on top of the others: out of the way
    EXPECT_TRUE(driver.Tap(toggles[1]->object()));
    EXPECT_TRUE(toggles[1]->isOn());
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(*events, (std::vector<std::string>{"easy off"}));
}

// A board of squares with a piece on one, and a panel laid over the board with a button of its own.
class OverTheBoard : public Widgets {
  protected:
    OverTheBoard() {
        board = &engine.CreateObject("board");
        GridLayout& grid = board->AddComponent<GridLayout>();
        grid.cellSize = {100.0f, 100.0f};
        grid.columns = 8;
        for (int i = 0; i < 64; ++i) {
            GameObject& square = engine.CreateObject("square" + std::to_string(i), board);
            square.AddComponent<Tappable>().onTap = [this](Tappable& t) {
                events->push_back(t.object().name());
            };
        }
        piece = &engine.CreateObject("piece", &ChildOf(*board, 9));
        piece->AddComponent<Tappable>().onTap = [this](Tappable&) { events->push_back("piece"); };

        panel = &engine.CreateObject("panel");
        panel->AddComponent<Image>();
        panelPanel = &panel->AddComponent<Panel>();
        GameObject& close = engine.CreateObject("close", panel);
        close.SetLayout(RectLayout::Fixed({0.5f, 0.9f}, {200.0f, 80.0f}));
        close.AddComponent<Button>().onClick = [this] { panelPanel->Hide(); };
        closeButton = &close;
        panelPanel->Hide();
    }

    GameObject* board = nullptr;
    GameObject* piece = nullptr;
    GameObject* panel = nullptr;
    Panel* panelPanel = nullptr;
    GameObject* closeButton = nullptr;
};

TEST_F(OverTheBoard, ATapReachesTheTopmostTapTakerAtThePoint) {
    EXPECT_TRUE(driver.Tap(*piece));  // the piece is drawn after its square
    EXPECT_TRUE(driver.TapAt({150.0f, 150.0f}));
    EXPECT_TRUE(driver.TapAt({0.0f, 0.0f}));
    EXPECT_TRUE(driver.TapAt({799.0f, 799.0f}));
    EXPECT_FALSE(driver.TapAt({850.0f, 500.0f}));  // off the board, nothing there takes taps
    EXPECT_EQ(*events, (std::vector<std::string>{"piece", "piece", "square0", "square63"}));
}

TEST_F(OverTheBoard, AShownPanelTakesTheTapsMeantForTheBoardBeneath) {
    GameObject& square = ChildOf(*board, 1);
    panelPanel->Show();
    EXPECT_FALSE(driver.Tap(square));
    EXPECT_FALSE(driver.Tap(*piece));
    EXPECT_TRUE(events->empty());

    EXPECT_TRUE(driver.Tap(*closeButton));  // the panel's own button is above the panel
    EXPECT_FALSE(panelPanel->shown());
    EXPECT_TRUE(driver.Tap(square));
    EXPECT_EQ(*events, (std::vector<std::string>{"square1"}));
}

TEST_F(OverTheBoard, SetShownShowsOrHidesAPanelAndAnswersFalseOnceItIsGone) {
    const Ref<Panel> handle(*panelPanel);
    EXPECT_TRUE(SetShown(handle, true));
    EXPECT_TRUE(panelPanel->shown());
    EXPECT_TRUE(SetShown(handle, false));
    EXPECT_FALSE(panelPanel->shown());

    engine.Destroy(*panel);
    EXPECT_FALSE(SetShown(handle, true));
    EXPECT_FALSE(SetShown(Ref<Panel>(), true));
}

// Whatever is hidden (itself, or by a parent) cannot be touched, and nothing beneath it is tapped instead.
TEST_F(OverTheBoard, ATapAimedAtAHiddenObjectDoesNothing) {
    struct Case {
        const char* what;
        std::function<GameObject&()> hide;  // hides something and answers the object to aim at
    };
    const std::vector<Case> cases{
        {"a hidden piece, over its square",
         [&]() -> GameObject& {
             piece->SetActive(false);
             return *piece;
         }},
        {"a hidden square of the grid",
         [&]() -> GameObject& {
             GameObject& square = ChildOf(*board, 3);
             square.SetActive(false);
             return square;
         }},
        {"a piece on a hidden square",
         [&]() -> GameObject& {
             ChildOf(*board, 9).SetActive(false);
             return *piece;
         }},
        {"the button of a hidden panel", [&]() -> GameObject& { return *closeButton; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& target = c.hide();
        EXPECT_FALSE(driver.Tap(target));
        EXPECT_TRUE(events->empty());
        EXPECT_FALSE(panelPanel->shown());
        for (GameObject* square : board->children())
            square->SetActive(true);
        piece->SetActive(true);
    }
}

TEST_F(Widgets, RootsAreDrawnAndHitByLayerThenCreationOrder) {
    std::vector<std::string> tapped;
    const auto addRoot = [&](const std::string& name, int layer) -> GameObject& {
        GameObject& o = engine.CreateObject(name);
        o.SetDrawLayer(layer);
        o.AddComponent<Button>().onClick = [&tapped, name] { tapped.push_back(name); };
        return o;
    };
    addRoot("ad", 100);
    addRoot("scene", 0);
    GameObject& lastScene = addRoot("scene2", 0);
    addRoot("backdrop", -1);
    GameObject& child = engine.CreateObject("child", &lastScene);
    child.SetDrawLayer(500);  // only roots have a layer
    EXPECT_EQ(child.drawLayer(), 0);
    ASSERT_EQ(fakes.log.lines.size(), 1u);
    EXPECT_EQ(fakes.log.lines[0].level, LogLevel::Error);

    std::vector<std::string> drawn;
    engine.ForEachDrawn([&](const GameObject& o, const Rect&) { drawn.push_back(o.name()); });
    EXPECT_EQ(drawn, (std::vector<std::string>{"backdrop", "scene", "scene2", "child", "ad"}));
    EXPECT_TRUE(driver.TapAt({500.0f, 500.0f}));
    engine.FindObject("ad")->SetActive(false);
    EXPECT_TRUE(driver.TapAt({500.0f, 500.0f}));
    EXPECT_EQ(tapped, (std::vector<std::string>{"ad", "scene2"}));
}

TEST_F(Widgets, GridLayoutFillsCellsFromTheTopLeftInChildOrder) {
    // The board's own sizing: cells of an eighth of the smaller side less a margin.
    GameObject& board = engine.CreateObject("board");
    board.SetLayout({{0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 50.0f}, {900.0f, 650.0f}});  // 800 x 600 at 100,50
    const Rect area = board.ScreenRect();
    ASSERT_EQ(area, (Rect{100.0f, 50.0f, 800.0f, 600.0f}));
    const float cell = (std::min(area.width, area.height) - 40.0f) * 0.125f;
    EXPECT_EQ(cell, 70.0f);
    GridLayout& grid = board.AddComponent<GridLayout>();
    grid.cellSize = {cell, cell};
    grid.columns = 8;
    std::vector<GameObject*> squares;
    for (int i = 0; i < 64; ++i)
        squares.push_back(&engine.CreateObject("tile", &board));

    EXPECT_EQ(squares[0]->ScreenRect(), (Rect{100.0f, 50.0f, 70.0f, 70.0f}));
    EXPECT_EQ(squares[7]->ScreenRect(), (Rect{590.0f, 50.0f, 70.0f, 70.0f}));
    EXPECT_EQ(squares[8]->ScreenRect(), (Rect{100.0f, 120.0f, 70.0f, 70.0f}));
    EXPECT_EQ(squares[63]->ScreenRect(), (Rect{590.0f, 540.0f, 70.0f, 70.0f}));

    // A child of a cell fills its cell; the drawing pass agrees with ScreenRect.
    GameObject& piece = engine.CreateObject("piece", squares[9]);
    EXPECT_EQ(piece.ScreenRect(), (Rect{170.0f, 120.0f, 70.0f, 70.0f}));
    engine.ForEachDrawn(
        [&](const GameObject& o, const Rect& r) { EXPECT_EQ(r, o.ScreenRect()) << o.name(); });

    // Inactive children take no cell (an inactive one reads the cell it would take when shown, never
    // the whole board); spacing and centring move the block.
    squares[0]->SetActive(false);
    squares[9]->SetActive(false);
    EXPECT_EQ(squares[1]->ScreenRect(), (Rect{100.0f, 50.0f, 70.0f, 70.0f}));
    EXPECT_EQ(squares[0]->ScreenRect(), (Rect{100.0f, 50.0f, 70.0f, 70.0f}));
    EXPECT_EQ(squares[9]->ScreenRect(), (Rect{100.0f, 120.0f, 70.0f, 70.0f}));
    EXPECT_EQ(piece.ScreenRect(), (Rect{100.0f, 120.0f, 70.0f, 70.0f}));
    squares[0]->SetActive(true);
    squares[9]->SetActive(true);
    grid.spacing = {10.0f, 10.0f};
    grid.align = GridAlign::Center;  // block of 8 x 70 + 7 x 10 = 630 on both sides
    EXPECT_EQ(squares[0]->ScreenRect(), (Rect{185.0f, 35.0f, 70.0f, 70.0f}));
    EXPECT_EQ(squares[9]->ScreenRect(), (Rect{265.0f, 115.0f, 70.0f, 70.0f}));
}

TEST_F(Widgets, AnchoredRectanglesFitPortraitAndLandscapeScreens) {
    GameObject& banner = engine.CreateObject("banner");  // along the bottom edge, 100 high
    banner.SetLayout({{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -100.0f}, {0.0f, 0.0f}});
    GameObject& play = engine.CreateObject("play");  // a fixed-size button at the centre
    play.SetLayout(RectLayout::Fixed({0.5f, 0.5f}, {300.0f, 120.0f}));
    GameObject& label = engine.CreateObject("label", &play);  // inset by 10 inside the button
    label.SetLayout({{0.0f, 0.0f}, {1.0f, 1.0f}, {10.0f, 10.0f}, {-10.0f, -10.0f}});

    engine.SetScreenSize({1080.0f, 1920.0f});  // phone, portrait
    EXPECT_EQ(banner.ScreenRect(), (Rect{0.0f, 1820.0f, 1080.0f, 100.0f}));
    EXPECT_EQ(play.ScreenRect(), (Rect{390.0f, 900.0f, 300.0f, 120.0f}));
    EXPECT_EQ(label.ScreenRect(), (Rect{400.0f, 910.0f, 280.0f, 100.0f}));

    engine.SetScreenSize({2048.0f, 1536.0f});  // tablet, landscape
    EXPECT_EQ(banner.ScreenRect(), (Rect{0.0f, 1436.0f, 2048.0f, 100.0f}));
    EXPECT_EQ(play.ScreenRect(), (Rect{874.0f, 708.0f, 300.0f, 120.0f}));
}

TEST_F(Widgets, ASoundIsHeardAtItsVolumeTimesTheMasterVolume) {
    SoundSource& click = engine.CreateObject("click").AddComponent<SoundSource>();
    click.clip = "click";
    click.volume = 0.5f;
    click.Play();
    engine.SetMasterVolume(0.0f);
    click.Play();
    engine.SetMasterVolume(7.0f);  // clamped to full
    click.volume = 1.0f;
    click.Play();
    ASSERT_EQ(fakes.audio.played.size(), 3u);
    EXPECT_EQ(fakes.audio.played[0].clip, "click");
    EXPECT_EQ(fakes.audio.played[0].volume, 0.5f);
    EXPECT_EQ(fakes.audio.played[1].volume, 0.0f);
    EXPECT_EQ(fakes.audio.played[2].volume, 1.0f);
}

}  // namespace
}  // namespace checkers::testing
