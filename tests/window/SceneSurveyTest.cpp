/*
 * Checks what the front ends derive from a scene: which control the back key presses, a digest
 * that changes with what is visible, a text listing of the layout, and the frame loop that joins
 * input, clock and drawing. The fixture's buttons append their names to one list when pressed. The
 * loop tests push pointer events, call Step with a time in microseconds and look at what the frame
 * reports. Step says whether a draw is due, and the debt stays until Drawn is called, so tests
 * call Drawn to start from a settled state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Fakes.h"
#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "frontend/FrameLoop.h"
#include "frontend/SceneLook.h"
#include "frontend/SceneSurvey.h"

namespace checkers {
namespace {

// A small scene: a back button at the top, and a panel filling the screen with a close button, made
// by the test itself.
class SceneSurveyTest : public ::testing::Test {
  protected:
    FakePlatform fakes;
    Engine engine{fakes.platform};
    std::vector<std::string> pressed;

    SceneSurveyTest() { engine.SetScreenSize({1080, 1920}); }

    // The name is captured by value, because the callback outlives the argument it came from. The
    // rectangle is relative to the parent, which for the callers here is the screen or a panel.
    Button& AddButton(const std::string& name, GameObject* parent, Rect at) {
        GameObject& o = engine.CreateObject(name, parent);
        o.SetLayout({{0, 0}, {0, 0}, {at.x, at.y}, {at.x + at.width, at.y + at.height}});
        Button& b = o.AddComponent<Button>();
        b.onClick = [this, name] { pressed.push_back(name); };
        return b;
    }
    Panel& AddPanel(const std::string& name) {
        GameObject& o = engine.CreateObject(name);
        return o.AddComponent<Panel>();
    }
};

TEST_F(SceneSurveyTest, BackClosesTheTopPanelElseUsesTheScenesBackControl) {
    Button& back = AddButton("BackButton", nullptr, {0, 0, 200, 100});
    Panel& shop = AddPanel("Shop");
    Button& close = AddButton("CloseShop", &shop.object(), {400, 400, 200, 100});
    // Made after the shop, so it is the top panel for as long as it is shown.
    Panel& question = AddPanel("Question");
    AddButton("Yes", &question.object(), {100, 900, 300, 100});
    engine.RunPending();

    // The question on top has no close control: back leaves it up and reaches nothing beneath it.
    EXPECT_FALSE(PressBack(engine));
    EXPECT_TRUE(pressed.empty());

    question.Hide();
    // Replaces the callback set by AddButton, so it records the press itself as well as hiding the
    // shop. It captures the test's local variables by reference and must not run after the test
    // ends.
    close.onClick = [&] {
        pressed.push_back("CloseShop");
        shop.Hide();
    };
    EXPECT_TRUE(PressBack(engine));
    EXPECT_EQ(pressed, (std::vector<std::string>{"CloseShop"}));

    EXPECT_TRUE(PressBack(engine)) << "no panel: the scene's own back control";
    EXPECT_EQ(pressed.back(), "BackButton");

    // With both panels hidden this button is the one left for back to use, so disabling it means
    // that nothing is pressed.
    back.interactable = false;
    EXPECT_FALSE(PressBack(engine)) << "a control that cannot be used is not pressed";
}

TEST_F(SceneSurveyTest, DigestChangesWithWhatIsSeenOnly) {
    GameObject& square = engine.CreateObject("Square");
    Image& image = square.AddComponent<Image>();
    Text& label = engine.CreateObject("Label", &square).AddComponent<Text>();
    Toggle& toggle = engine.CreateObject("Rule", &square).AddComponent<Toggle>();
    GameObject& hidden = engine.CreateObject("Hidden");
    hidden.SetActive(false);
    Text& hiddenText = hidden.AddComponent<Text>();
    engine.RunPending();

    // Takes the digest with no pressed control, so differences between calls come from the scene.
    const auto digest = [&] { return DrawDigest(engine, {}); };
    const std::uint64_t start = digest();
    EXPECT_EQ(digest(), start) << "nothing changed, nothing to draw";
    // The changed text stays in place, and becomes visible once the list below activates its
    // object.
    hiddenText.text = "not drawn";
    EXPECT_EQ(digest(), start) << "an inactive object is not seen";

    // The changes pile up in this order, and each digest is compared with the one just before it.
    // A failure therefore names the one change that went unnoticed.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"colour", [&] { image.color.g = 0.5f; }},
        {"text", [&] { label.text = "Hola"; }},
        {"toggle", [&] { toggle.SetIsOnWithoutNotify(true); }},
        {"shown", [&] { hidden.SetActive(true); }},
        {"screen",
         [&] {
             engine.SetScreenSize({1920, 1080});
         }},
        {"layout",
         [&] {
             square.SetLayout(RectLayout::Fixed({0.5f, 0.5f}, {10, 10}));
         }},
    };
    std::uint64_t before = digest();
    for (const auto& [what, change] : changes) {
        change();
        const std::uint64_t after = digest();
        EXPECT_NE(after, before) << what;
        before = after;
    }
    // The scene is the same as for the last digest; the mark on the square is the single
    // difference.
    EXPECT_NE(DrawDigest(engine, {&square}), before) << "a pressed control is drawn differently";
}

TEST_F(SceneSurveyTest, LayoutListingGivesWindowPointsAndWidgets) {
    Button& play = AddButton("Play", nullptr, {108, 192, 216, 96});
    play.object().AddComponent<Text>().text = "Jugar\nya";
    GameObject& rules = engine.CreateObject("Rules");
    rules.SetLayout(RectLayout::Fixed({0.5f, 0.5f}, {200, 100}));
    // An inactive object gets no line and no index, so the toggle made after it is listed as
    // number 2.
    engine.CreateObject("Hidden", &rules).SetActive(false);
    engine.CreateObject("Flying king", &rules).AddComponent<Toggle>().SetIsOnWithoutNotify(true);
    engine.RunPending();
    // The layout is 1080 x 1920 units and the window 540 x 960 points, so the listed numbers are
    // half the layout's.
    const ScreenMapping halfSize(540, 960, 540, 960);
    // A line holds the object's index, its parent's index or -1, its name, the rectangle and its
    // widgets. Rules is centred: (1080 - 200) / 2 = 440 units gives 220 points, and (1920 - 100) /
    // 2 = 910 gives 455. The toggle has no layout of its own and fills Rules. Spaces in names
    // become underscores and line breaks in texts become spaces, which keeps an object on one
    // line.
    EXPECT_EQ(DescribeLayout(engine, halfSize),
              "0 -1 Play 54 96 108 48 button text Jugar ya\n"
              "1 -1 Rules 220 455 100 50\n"
              "2 1 Flying_king 220 455 100 50 toggle-on\n");
}

TEST_F(SceneSurveyTest, TheFullListingOpensWithTheScreenInWindowPointsAndTheScene) {
    AddButton("Play", nullptr, {108, 192, 216, 96});
    // The scene's builder makes nothing, so once it is loaded the listing has just its opening
    // line.
    engine.RegisterScene(3, "empty", [](Engine&) {});
    engine.RunPending();
    const ScreenMapping halfSize(540, 960, 540, 960);
    // The scene number is -1 while none has been loaded.
    EXPECT_EQ(LayoutListing(engine, halfSize),
              "screen 540 960 scene -1\n" + DescribeLayout(engine, halfSize));
    engine.LoadScene(3);
    // Loading takes effect without a further step: Play is gone from the listing straight away.
    EXPECT_EQ(LayoutListing(engine, halfSize), "screen 540 960 scene 3\n");
}

// The loop both front ends run: what a frame does with the input, the clock and the screen's size.
TEST_F(SceneSurveyTest, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
    Button& play = AddButton("Play", nullptr, {108, 192, 216, 96});
    engine.RunPending();
    FrameLoop loop;
    EXPECT_TRUE(loop.Step(engine, 0).draw) << "the first frame";
    loop.Drawn();
    EXPECT_FALSE(loop.Step(engine, 20'000).draw);
    // Nothing is moved or retyped; a control that cannot be used looks different, and that alone
    // calls for a frame.
    play.interactable = false;
    EXPECT_TRUE(loop.Step(engine, 40'000).draw);
    EXPECT_TRUE(loop.Step(engine, 60'000).draw) << "a frame not drawn is still owed";
    loop.Drawn();
    EXPECT_FALSE(loop.Step(engine, 80'000).draw);
    // Forces the next frame although the scene has not changed since the last one was drawn.
    loop.MustDraw();
    EXPECT_TRUE(loop.Step(engine, 100'000).draw);
}

TEST_F(SceneSurveyTest, APressAndReleaseWithinOneFrameTapOnceAndAHeldControlIsDrawnPressed) {
    Button& play = AddButton("Play", nullptr, {108, 192, 216, 96});
    AddButton("BackButton", nullptr, {0, 0, 100, 100});
    engine.RunPending();
    FrameLoop loop;
    // The point (200, 240) is inside Play, which covers 108..324 by 192..288, and outside the back
    // button.
    loop.input().Push({PointerAction::Down, PointerSource::Touch, 1, {200, 240}});
    EXPECT_EQ(loop.Step(engine, 0).pressed, &play.object());
    EXPECT_TRUE(pressed.empty()) << "a tap happens on release";
    // The finger's release, a complete mouse click and a back key all arrive before the next step.
    // None may be lost or merged: two taps on Play come first and the back control follows.
    loop.input().Push({PointerAction::Up, PointerSource::Touch, 1, {200, 240}});
    loop.input().Push({PointerAction::Down, PointerSource::Mouse, 0, {200, 240}});
    loop.input().Push({PointerAction::Up, PointerSource::Mouse, 0, {200, 240}});
    loop.Back();
    EXPECT_EQ(loop.Step(engine, 20'000).pressed, nullptr);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Play", "Play", "BackButton"}));
}

// A finger going down on the board shows at once, before the tap that comes when it lifts: the piece
// under it lifts over its neighbours, its square lights; an empty square under it lights.
TEST_F(SceneSurveyTest, AFingerDownOnTheBoardLiftsThePieceAndLightsTheSquareAtOnce) {
    GameObject& board = engine.CreateObject("Board");
    std::vector<GameObject*> squares;
    for (int i = 0; i < 2; ++i) {
        GameObject& square = engine.CreateObject("Square" + std::to_string(i), &board);
        // The two squares lie side by side, 100..300 and 300..500, so a piece enlarged on the
        // first one reaches into the second.
        square.SetLayout({{0, 0}, {0, 0}, {100.0f + 200.0f * i, 100}, {300.0f + 200.0f * i, 300}});
        square.AddComponent<Image>().color = Color{0.5f, 0.3f, 0.2f, 1.0f};
        square.AddComponent<Tappable>();
        squares.push_back(&square);
    }
    // Without a layout of its own the piece fills its square, which is where it is expected again
    // once the finger has moved on.
    GameObject& piece = engine.CreateObject("Piece", squares[0]);
    piece.AddComponent<Image>().picture = Picture::Make("piece");
    piece.AddComponent<Tappable>().onTap = [this](Tappable&) { pressed.push_back("Piece"); };
    engine.RunPending();
    FrameLoop loop;
    loop.Step(engine, 0);
    loop.Drawn();

    // Copies the few values the checks need out of each look, so they can be compared after the
    // walk is over.
    struct Seen {
        const GameObject* object;
        PixelRect where;
        float shade;
    };
    // One unit is one pixel here, so the rectangles can be compared with layout numbers directly.
    const ScreenMapping mapping(1080, 1920, 1080, 1920);
    auto look = [&](const FrameMarks& marks) {
        std::vector<Seen> seen;
        ForEachLook(engine, mapping, marks, [&](const DrawnLook& l) {
            seen.push_back({&l.object, l.where, l.shade});
        });
        return seen;
    };

    loop.input().Push({PointerAction::Down, PointerSource::Touch, 1, {200, 200}});
    const FrameLoop::Due down = loop.Step(engine, 20'000);
    EXPECT_EQ(down.pressed, &piece);
    EXPECT_TRUE(down.draw) << "the frame as the finger goes down shows it";
    EXPECT_TRUE(pressed.empty()) << "the tap itself comes on release";
    const std::vector<Seen> held = look(down);
    // The board counts too, although it has no image. The order while held is board, first square,
    // second square, piece: the lifted piece has moved to the end.
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(held.back().object, &piece) << "a lifted piece is drawn over the square beside it";
    const PixelRect& lifted = held.back().where;
    EXPECT_LT(lifted.x, 100);
    EXPECT_GT(lifted.x + lifted.w, 300) << "a lifted piece is drawn larger than its square";
    // The piece's own place is 100 to 300, so its centre has to stay at 200 however much it grows.
    EXPECT_EQ(lifted.x + lifted.w / 2, 200) << "about its own centre";
    EXPECT_FLOAT_EQ(held[1].shade, kLitShade) << "the square under the piece lights";
    EXPECT_FLOAT_EQ(held[2].shade, 1.0f) << "the square beside it does not";

    loop.input().Push({PointerAction::Move, PointerSource::Touch, 1, {400, 200}});
    const FrameLoop::Due moved = loop.Step(engine, 40'000);
    EXPECT_EQ(moved.pressed, squares[1]) << "the mark follows the finger";
    const std::vector<Seen> empty = look(moved);
    // Back in the plain order the piece follows its own square, so it is now at index 2 and the
    // second square at 3.
    EXPECT_EQ(empty[2].object, &piece);
    EXPECT_EQ(empty[2].where, (PixelRect{100, 100, 200, 200})) << "the piece is back in its place";
    EXPECT_FLOAT_EQ(empty[3].shade, kLitShade) << "an empty square under the finger lights";

    // The finger went down on the piece but lifts over the other square, which does not tap the
    // piece. The single "Piece" expected at the end comes from the mouse click below.
    loop.input().Push({PointerAction::Up, PointerSource::Touch, 1, {400, 200}});
    EXPECT_EQ(loop.Step(engine, 60'000).pressed, nullptr);
    loop.input().Push({PointerAction::Down, PointerSource::Mouse, 0, {200, 200}});
    loop.input().Push({PointerAction::Up, PointerSource::Mouse, 0, {200, 200}});
    loop.Step(engine, 80'000);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Piece"}));
}

TEST_F(SceneSurveyTest, AfterAResizeTheFrameWaitsForTheStepThatLaysTheSceneOut) {
    AddButton("Play", nullptr, {108, 192, 216, 96});
    engine.RunPending();
    FrameLoop loop;
    loop.Step(engine, 0);
    loop.Drawn();
    loop.Resize(engine, {1920, 1080});
    EXPECT_EQ(engine.screenSize(), (Vec2{1920, 1080}));
    EXPECT_FALSE(loop.drawOwed());
    // Only 10 ms have passed, less than the engine's fixed step of 20 ms, so the scene has not
    // been laid out for the new size and a frame now would show the old places.
    EXPECT_FALSE(loop.Step(engine, 10'000).draw) << "the engine has not stepped since";
    // The loop asks for the shortest wait, so the frame that is held back follows soon.
    EXPECT_EQ(loop.WaitMillis(engine), FrameClock::kShortestWaitMillis);
    EXPECT_TRUE(loop.Step(engine, 20'000).draw);
    loop.Drawn();
    // An unchanged size needs no new layout, so there is no step to wait for.
    loop.Resize(engine, {1920, 1080});
    EXPECT_TRUE(loop.drawOwed()) << "the same size again: drawn at once";
}

TEST_F(SceneSurveyTest, AGlideIsDrawnAtEveryFrameOfTheScreenNotOnlyAtTheFixedSteps) {
    GameObject& piece = engine.CreateObject("piece");
    piece.SetLayout({{0, 0}, {0, 0}, {500, 500}, {600, 600}});
    piece.AddComponent<Image>().color = Color{1, 0, 0, 1};
    engine.RunPending();
    FrameLoop loop;
    loop.Step(engine, 0);
    loop.Drawn();
    // Added after the first frame has been settled, so the frames counted below are due to the
    // glide.
    Glide& glide = piece.AddComponent<Glide>();
    glide.from = {-500.0f, -500.0f};  // from the top-left corner
    glide.startMicros = engine.nowMicros();
    glide.seconds = 0.2f;
    // Frames 16.7 ms apart (a 60 Hz screen) fall between the 20 ms steps: each one shows it further on.
    int drawn = 0;
    // The frames come at about 17, 33, 50, 67, 83 and 100 ms. The first falls before any fixed
    // step, and the last is only half way through the 200 ms glide, so the object is still moving
    // in all six.
    for (int frame = 1; frame <= 6; ++frame) {
        const FrameLoop::Due due = loop.Step(engine, frame * 16'667);
        drawn += due.draw ? 1 : 0;
        loop.Drawn();
        EXPECT_EQ(loop.WaitMillis(engine), FrameClock::kShortestWaitMillis) << "frame " << frame;
    }
    EXPECT_EQ(drawn, 6);
    // This jump goes well past the glide's end and lets the object be shown at rest; after that
    // the loop neither draws nor keeps to its shortest wait.
    loop.Step(engine, 400'000);
    loop.Drawn();
    EXPECT_FALSE(loop.Step(engine, 416'667).draw) << "a glide that has ended is not drawn again";
    EXPECT_GT(loop.WaitMillis(engine), FrameClock::kShortestWaitMillis);
}

}  // namespace
}  // namespace checkers
