// When the hooks of a component run: comes-to-life, start, fixed step, destroy.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Widgets.h"

namespace checkers::testing {
namespace {

using Seq = std::vector<std::string>;

using Lifecycle = EngineTest;

TEST_F(Lifecycle, SceneLoadRunsEveryCreateStepThenEveryStartStepInLayoutOrder) {
    engine.RegisterScene(0, "menu", [&](Engine& e) {
        GameObject& board = e.CreateObject("board");
        AddProbe(board, "board");
        AddProbe(e.CreateObject("square", &board), "square");
        AddProbe(e.CreateObject("controller"), "controller");
        // Nothing has come to life while the layout is still being built.
        EXPECT_TRUE(events->empty());
    });
    engine.LoadScene(0);
    EXPECT_EQ(*events, (Seq{"create board", "create square", "create controller", "start board",
                            "start square", "start controller"}));
}

TEST_F(Lifecycle, ObjectsMadeInAStartStepStartAfterTheScenesOwnStarts) {
    engine.RegisterScene(0, "match", [&](Engine& e) {
        GameObject& pieceTemplate = e.CreateTemplate("piece");
        AddProbe(pieceTemplate, "piece");
        GameObject& board = e.CreateObject("board");
        AddProbe(board, "board").onStart = [&](Probe& self) {
            e.Instantiate(pieceTemplate, &self.object());
            EXPECT_FALSE(Has("start piece"));
        };
        AddProbe(e.CreateObject("controller"), "controller");
    });
    engine.LoadScene(0);
    EXPECT_EQ(*events, (Seq{"create board", "create controller", "start board", "create piece",
                            "start controller", "start piece"}));
}

// A game handler makes a piece and reads it back before returning: the piece has come to life but has
// not started, and its start has run by the time the next tap or step comes.
TEST_F(Lifecycle, StartStepRunsAfterTheCreatingTapReturns) {
    GameObject& pieceTemplate = engine.CreateTemplate("piece");
    AddProbe(pieceTemplate, "piece");
    GameObject& square = engine.CreateObject("square");
    bool sawCreateWithoutStart = false;
    square.AddComponent<Button>().onClick = [&] {
        engine.Instantiate(pieceTemplate, &square);
        sawCreateWithoutStart = Has("create piece") && !Has("start piece");
        events->push_back("handler returns");
    };
    ASSERT_TRUE(driver.Tap(square));
    EXPECT_TRUE(sawCreateWithoutStart);
    EXPECT_EQ(*events, (Seq{"create piece", "handler returns", "start piece"}));
}

TEST_F(Lifecycle, StartStepRunsAfterTheCreatingRoutineSuspendsAndBeforeTheNextStep) {
    struct Maker : Component<Maker> {
        const GameObject* pieceTemplate = nullptr;
        Events events;
        bool startedTooEarly = false;
        Routine WaitThenMake() {
            co_await WaitSeconds(0.0f);
            object().engine().Instantiate(*pieceTemplate, &object());
            events->push_back("routine goes on");
            startedTooEarly = std::find(events->begin(), events->end(), "start piece") != events->end();
            co_await WaitSeconds(1.0f);
            events->push_back("routine resumed");
        }
    };
    GameObject& pieceTemplate = engine.CreateTemplate("piece");
    AddProbe(pieceTemplate, "piece");
    Maker& maker = engine.CreateObject("maker").AddComponent<Maker>();
    maker.pieceTemplate = &pieceTemplate;
    maker.events = events;
    maker.StartRoutine(maker.WaitThenMake());
    engine.RunPending();
    events->clear();

    driver.Steps(1);
    EXPECT_FALSE(maker.startedTooEarly);
    EXPECT_EQ(*events, (Seq{"create piece", "routine goes on", "start piece"}));
    // Started before the fixed-step round of the same step, so it took part in it.
    EXPECT_EQ(Get<Probe>(ChildOf(maker.object(), 0)).fixedSteps, 1);
}

TEST_F(Lifecycle, FixedStepRunsFiftyTimesASecondOnStartedComponentsOfActiveObjects) {
    GameObject& parent = engine.CreateObject("parent");
    Probe& probe = AddProbe(engine.CreateObject("child", &parent), "child");
    EXPECT_EQ(probe.fixedSteps, 0);

    driver.Advance(1.0);
    EXPECT_EQ(probe.fixedSteps, 50);
    EXPECT_EQ(engine.nowMicros(), 1'000'000);

    parent.SetActive(false);  // the child is now inactive in the hierarchy
    driver.Advance(1.0);
    EXPECT_EQ(probe.fixedSteps, 50);

    parent.SetActive(true);
    driver.Advance(0.015);  // less than a step: kept for the next call
    EXPECT_EQ(probe.fixedSteps, 50);
    driver.Advance(0.015);
    EXPECT_EQ(probe.fixedSteps, 51);
}

TEST_F(Lifecycle, DestroyTakesEffectAtOnceAndFreesTheMemoryAfterTheStep) {
    struct Tracked : Component<Tracked> {
        std::shared_ptr<int> freed = std::make_shared<int>(0);
        ~Tracked() override { ++*freed; }
    };
    GameObject& square = engine.CreateObject("square");
    GameObject& piece = engine.CreateObject("piece", &square);
    piece.SetTag("PieceTop");
    AddProbe(piece, "piece");
    const std::shared_ptr<int> freed = piece.AddComponent<Tracked>().freed;
    GameObject& grandchild = engine.CreateObject("crown", &piece);
    const ObjectRef pieceRef = piece;
    const ObjectRef grandchildRef = grandchild;
    const Ref<Probe> probeRef = Get<Probe>(piece);

    square.AddComponent<Button>().onClick = [&] {
        engine.Destroy(piece);
        EXPECT_EQ(square.child(0), nullptr);
        EXPECT_TRUE(engine.FindObjectsWithTag("PieceTop").empty());
        EXPECT_FALSE(pieceRef);
        EXPECT_FALSE(grandchildRef);
        EXPECT_FALSE(probeRef);
        EXPECT_TRUE(Has("destroy piece"));
        // Still readable by code that holds it until the step is over.
        EXPECT_EQ(piece.name(), "piece");
        EXPECT_EQ(*freed, 0);
    };
    // The square is covered by its child piece, which takes no taps: the square gets the tap.
    ASSERT_TRUE(driver.Tap(square));
    EXPECT_EQ(*freed, 1);
}

}  // namespace
}  // namespace checkers::testing
