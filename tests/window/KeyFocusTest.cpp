/*
 * Checks moving a focus with keys, reading the screen out as words and showing glides with reduced
 * motion. The fixture builds one scene from screen coordinates, and the callbacks of its squares,
 * piece and buttons append their names to one list, which tells a test what was tapped and in what
 * order. Keys go either straight to a KeyFocus or through a FrameLoop, which holds them until its
 * next Step and then reports the focused object and whether a frame is due. Calling Drawn after a
 * Step settles that frame, so a later due frame stems from a new change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fakes.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "frontend/FrameLoop.h"
#include "frontend/KeyFocus.h"
#include "frontend/SceneLook.h"
#include "frontend/ScreenReading.h"

namespace checkers {
namespace {

// A board of 3 x 3 squares with a piece on the middle one, a button under the board and one to its
// right, and a panel with one answer, hidden at first.
class KeyFocusTest : public ::testing::Test {
  protected:
    // Declared before the engine, which is constructed from its platform; members are built in
    // this order.
    FakePlatform fakes;
    Engine engine{fakes.platform};
    std::vector<std::string> tapped;
    GameObject* squares[3][3] = {};
    GameObject* panel = nullptr;

    KeyFocusTest() {
        engine.SetScreenSize({1080, 1920});
        GameObject& board = Place(engine.CreateObject("board"), {240, 660, 600, 600});
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const std::string name = "sq" + std::to_string(i) + std::to_string(j);
                // Row i runs down and column j across, so sq11 covers 440..640 by 860..1060 and
                // its centre (540, 960) is the centre of the screen.
                squares[i][j] = &Receiver(name, &board, {240.0f + 200.0f * j, 660.0f + 200.0f * i, 200, 200});
            }
        }
        Receiver("piece", squares[1][1], {460, 880, 160, 160});
        Control("Undo", nullptr, {300, 1400, 480, 120});
        Control("Sound", nullptr, {900, 700, 120, 120});
        panel = &Place(engine.CreateObject("panel"), {0, 0, 1080, 1920});
        panel->AddComponent<Panel>();
        Control("Yes", panel, {100, 100, 300, 120});
        panel->SetActive(false);
        engine.RunPending();
    }

    // With both anchors at zero, the two offsets are simply the corners of the rectangle measured
    // from the parent's top left.
    GameObject& Place(GameObject& o, Rect at) {
        o.SetLayout({{0, 0}, {0, 0}, {at.x, at.y}, {at.x + at.width, at.y + at.height}});
        return o;
    }
    // The parent must have its own layout by now, since its ScreenRect is subtracted: the piece at
    // (460, 880) in sq11 at (440, 860) gets the offset (20, 20).
    GameObject& Receiver(const std::string& name, GameObject* parent, Rect at) {
        // Layouts are relative to the parent; the rectangles here are the screen's.
        const Rect base = parent != nullptr ? parent->ScreenRect() : Rect{};
        GameObject& o =
            Place(engine.CreateObject(name, parent), {at.x - base.x, at.y - base.y, at.width, at.height});
        o.AddComponent<Tappable>().onTap = [this, name](Tappable&) { tapped.push_back(name); };
        return o;
    }
    // Takes the rectangle as it is, without subtracting the parent's place, so a parent passed
    // here has to start at the screen's origin, as the full-screen panels do.
    Button& Control(const std::string& name, GameObject* parent, Rect at) {
        Button& b = Place(engine.CreateObject(name, parent), at).AddComponent<Button>();
        b.onClick = [this, name] { tapped.push_back(name); };
        return b;
    }
    // Gives "-" when no focus is shown, so a failed comparison prints a name instead of
    // dereferencing null.
    std::string Focused(const KeyFocus& focus) const {
        return focus.shown() != nullptr ? focus.shown()->name() : "-";
    }
};

TEST_F(KeyFocusTest, ArrowsWalkTheSquaresAndReachTheControlsBesideThem) {
    const std::vector<TapTarget> targets = TapTargets(engine);
    ASSERT_EQ(targets.size(), 11u) << "nine squares and two controls; the piece is part of its square";

    KeyFocus focus;
    EXPECT_EQ(Focused(focus), "-");
    focus.Key(engine, FocusKey::Down);
    EXPECT_EQ(Focused(focus), "sq11") << "the first key shows the focus in the middle, without moving it";

    struct Step {
        FocusKey key;
        const char* to;
    };
    // The second Up finds nothing above sq01 and stays. Down from sq20 reaches Undo although it
    // lies to the side, and Up from there goes to sq21, straight above Undo's centre at x = 540,
    // not back to sq20. Sound's centre is at y = 760, level with the top row, so Right from sq02
    // reaches it.
    const Step walk[] = {
        {FocusKey::Up, "sq01"},   {FocusKey::Up, "sq01"},     {FocusKey::Left, "sq00"},
        {FocusKey::Down, "sq10"}, {FocusKey::Down, "sq20"},   {FocusKey::Down, "Undo"},
        {FocusKey::Up, "sq21"},   {FocusKey::Right, "sq22"},  {FocusKey::Up, "sq12"},
        {FocusKey::Up, "sq02"},   {FocusKey::Right, "Sound"}, {FocusKey::Left, "sq02"},
    };
    for (const Step& step : walk) {
        focus.Key(engine, step.key);
        EXPECT_EQ(Focused(focus), step.to);
    }
    EXPECT_TRUE(tapped.empty()) << "moving the focus taps nothing";
}

TEST_F(KeyFocusTest, PressTapsWhatAFingerWouldAndAPanelTakesTheFocus) {
    KeyFocus focus;
    EXPECT_FALSE(focus.Key(engine, FocusKey::Press)) << "a first press only shows the focus";
    EXPECT_TRUE(focus.Key(engine, FocusKey::Press));
    // The focus itself is on sq11; the press lands on the piece, which is a child of that square
    // and lies over its centre.
    EXPECT_EQ(tapped, std::vector<std::string>{"piece"}) << "the piece on the square takes the tap";
    focus.Key(engine, FocusKey::Right);
    focus.Key(engine, FocusKey::Press);
    EXPECT_EQ(tapped.back(), "sq12");

    panel->SetActive(true);
    // Follow brings the focus up to date with the changed scene without a key, moving it from sq12
    // to the panel's one answer.
    focus.Follow(engine);
    EXPECT_EQ(Focused(focus), "Yes") << "what lies under an open panel cannot be reached";
    EXPECT_EQ(TapTargets(engine).size(), 1u);
    // With a single target there is nowhere to move, so the focus stays on Yes for the press.
    focus.Key(engine, FocusKey::Down);
    focus.Key(engine, FocusKey::Press);
    EXPECT_EQ(tapped.back(), "Yes");

    focus.Hide();
    EXPECT_EQ(focus.shown(), nullptr);
    // The panel is closed first, so that Undo is left out because it is not interactable and not
    // because it is covered.
    panel->SetActive(false);
    engine.FindObject("Undo")->GetComponent<Button>()->interactable = false;
    for (const TapTarget& t : TapTargets(engine))
        EXPECT_NE(t.object->name(), "Undo") << "a control that cannot be used is passed over";
}

TEST_F(KeyFocusTest, TheFrameLoopMakesKeysAfterTapsAndAPointerHidesTheRing) {
    FrameLoop loop;
    // The first frame is stepped and marked as drawn, so the draw asked for below comes from the
    // key alone.
    loop.Step(engine, 0);
    loop.Drawn();
    loop.Key(FocusKey::Left);
    FrameLoop::Due due = loop.Step(engine, 20'000);
    EXPECT_TRUE(due.draw) << "the ring appears";
    ASSERT_NE(due.focused, nullptr);
    EXPECT_EQ(due.focused->name(), "sq11");
    loop.Drawn();
    // Two keys in one frame are handled in the order they came: the focus moves from sq11 to sq10,
    // then the press taps sq10.
    loop.Key(FocusKey::Left);
    loop.Key(FocusKey::Press);
    due = loop.Step(engine, 40'000);
    EXPECT_EQ(due.focused->name(), "sq10");
    EXPECT_EQ(tapped, std::vector<std::string>{"sq10"});
    loop.Drawn();

    // The point (1000, 760) is inside Sound, which covers 900..1020 by 700..820, so the touch both
    // taps it and ends the key focus.
    loop.input().Push({PointerAction::Down, PointerSource::Touch, 1, {1000, 760}});
    loop.input().Push({PointerAction::Up, PointerSource::Touch, 1, {1000, 760}});
    due = loop.Step(engine, 60'000);
    EXPECT_EQ(due.focused, nullptr);
    EXPECT_TRUE(due.draw) << "the ring goes";
    EXPECT_EQ(tapped.back(), "Sound");
}

TEST_F(KeyFocusTest, TheScreenInWordsReadsFromTheTopAndLeavesOutWhatAPanelCovers) {
    engine.CreateObject("words", engine.FindObject("Undo")).AddComponent<Text>().text = "Take\nback";
    engine.FindObject("Sound")->AddComponent<Image>().picture = Picture::Make("sound-on");
    Place(engine.CreateObject("title"), {0, 100, 1080, 80}).AddComponent<Text>().text = "Your turn";
    // The character at index 10 is the digit that ends the name. Both buttons carry the same
    // picture, so what tells them apart in the spoken words has to come from the name.
    for (const char* name : {"_lockTheme2", "_lockTheme3"}) {
        Control(name, nullptr, {name[10] == '2' ? 0.0f : 540.0f, 1700, 400, 100})
            .object()
            .AddComponent<Image>()
            .picture = Picture::Make("lock");
    }
    engine.RunPending();
    // Supplies words for the squares, such as "square 01" for sq01; for other objects it returns
    // an empty string and the reader finds words itself.
    const DescribeObject describe = [](const GameObject& o) {
        return o.name().rfind("sq", 0) == 0 ? "square " + o.name().substr(2) : std::string();
    };
    std::vector<std::string> said;
    for (const ReadItem& item : ReadScreen(engine, describe))
        said.push_back(item.words);
    // Items are read row by row, left to right: Sound starts 40 units below the top squares yet
    // still belongs to their row. Undo is read by its text, with the line break turned into a
    // space, and the undescribed piece is left out.
    EXPECT_EQ(said, (std::vector<std::string>{"Your turn", "square 00", "square 01", "square 02", "Sound on",
                                              "square 10", "square 11", "square 12", "square 20", "square 21",
                                              "square 22", "Take back", "Lock theme 2", "Lock theme 3"}));

    // A panel over it all, made last so it is drawn over everything.
    GameObject& leave = Place(engine.CreateObject("leave"), {0, 0, 1080, 1920});
    leave.AddComponent<Panel>();
    Place(engine.CreateObject("question", &leave), {0, 300, 1080, 100}).AddComponent<Text>().text = "Leave?";
    Control("Stay", &leave, {300, 500, 480, 120});
    engine.RunPending();
    said.clear();
    for (const ReadItem& item : ReadScreen(engine, describe))
        said.push_back(item.words);
    EXPECT_EQ(said, (std::vector<std::string>{"Leave?", "Stay"})) << "the open panel alone";
}

TEST(GlideLookTest, ReducedMotionShowsAGlideAtItsEndFromItsStart) {
    Glide glide;
    glide.from = {300, 0};
    glide.startMicros = 1'000'000;
    glide.seconds = 0.3f;
    glide.fadeTo = 0.0f;
    glide.pop = true;
    // This moment is 50 ms into a glide of 300 ms, so without reduced motion it is still away from
    // its place.
    EXPECT_FALSE(GlideLook(glide, 1'050'000, false).offset == (Vec2{0, 0}));
    EXPECT_TRUE(GlideMoving(glide, 1'050'000, false));
    // At the very start the look is already the final one: no offset, the alpha of fadeTo and no
    // enlargement from pop.
    const Glide::Look reduced = GlideLook(glide, 1'000'000, true);
    EXPECT_EQ(reduced.offset, (Vec2{0, 0}));
    EXPECT_EQ(reduced.alpha, 0.0f);
    EXPECT_EQ(reduced.scale, 1.0f);
    EXPECT_FALSE(GlideMoving(glide, 1'000'000, true));
    // Before its start even a reduced glide counts as moving, because its jump to the end has yet
    // to be shown.
    EXPECT_TRUE(GlideMoving(glide, 990'000, true)) << "not begun yet: still to come";
}

}  // namespace
}  // namespace checkers
