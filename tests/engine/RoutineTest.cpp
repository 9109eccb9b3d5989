// Routines: run at once to their first wait, resume on the engine clock, end with their owner.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Widgets.h"

namespace checkers::testing {
namespace {

// Counts its own destruction, to see a routine's frame go.
struct FrameWitness {
    std::shared_ptr<int> gone;
    ~FrameWitness() { ++*gone; }
};

class Timer : public Component<Timer> {
  public:
    Events events;

    Routine Wait(float seconds) {
        events->push_back("before");
        co_await WaitSeconds(seconds);
        events->push_back("after");
    }
    Routine WaitWithWitness(float seconds, std::shared_ptr<int> gone) {
        FrameWitness witness{std::move(gone)};
        co_await WaitSeconds(seconds);
        events->push_back("resumed");
    }
    // The computer's turn pattern: one routine waits, then starts the next one and ends.
    Routine Show(float seconds) {
        co_await WaitSeconds(seconds);
        events->push_back(object().name() + " shown at " + std::to_string(engine().nowMicros()));
        StartRoutine(Perform(seconds));
    }
    Routine Perform(float seconds) {
        co_await WaitSeconds(seconds);
        events->push_back(object().name() + " performed at " + std::to_string(engine().nowMicros()));
    }
    Routine Forever() {
        for (;;)
            co_await WaitSeconds(0.5f);
    }
    // Reaches another object's part after a wait, through a handle, as the game must.
    Routine Blink(Ref<Image> image) {
        image->color = {1.0f, 0.0f, 0.0f, 1.0f};
        co_await WaitSeconds(0.8f);
        if (!image) {
            events->push_back("image gone");
            co_return;
        }
        image->color = {1.0f, 1.0f, 1.0f, 1.0f};
        events->push_back("image restored");
    }
    // Makes an object before its first wait, as the computer's turn does when it shows a move.
    Routine MakeThenWait(const GameObject* pieceTemplate) {
        engine().Instantiate(*pieceTemplate, nullptr);
        events->push_back("made");
        co_await WaitSeconds(0.5f);
    }
    Routine DestroyOwnObjectThenWait() {
        engine().Destroy(object());
        events->push_back("still running");
        co_await WaitSeconds(0.1f);
        events->push_back("resumed");
    }
};

class Routines : public EngineTest {
  protected:
    Timer& NewTimer(const std::string& name = "timer") {
        Timer& t = engine.CreateObject(name).AddComponent<Timer>();
        t.events = events;
        return t;
    }
};

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
    Timer& timer = NewTimer();
    timer.StartRoutine(timer.Wait(1.0f));
    EXPECT_EQ(*events, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(engine.HasPendingWork());
}

// Steps of 20 ms: a wait resumes at the first step at which the clock has reached its end.
TEST_F(Routines, WaitExactlyTheirSpanOnTheEngineClock) {
    struct Case {
        float seconds;
        int stepsUntilResumed;
    };
    for (const Case c : {Case{0.8f, 40}, Case{0.02f, 1}, Case{0.81f, 41}, Case{0.0f, 1}, Case{-1.0f, 1}}) {
        SCOPED_TRACE(c.seconds);
        events->clear();
        Timer& timer = NewTimer();
        timer.StartRoutine(timer.Wait(c.seconds));
        driver.Steps(c.stepsUntilResumed - 1);
        EXPECT_EQ(events->size(), 1u);
        driver.Steps(1);
        EXPECT_EQ(*events, (std::vector<std::string>{"before", "after"}));
        EXPECT_FALSE(engine.HasPendingWork());
    }
}

TEST_F(Routines, AChainedRoutineWaitsItsOwnSpanAfterTheFirst) {
    Timer& timer = NewTimer();
    timer.StartRoutine(timer.Show(0.8f));
    EXPECT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(*events, (std::vector<std::string>{"timer shown at 800000", "timer performed at 1600000"}));
    EXPECT_EQ(engine.nowMicros(), 1'600'000);
}

TEST_F(Routines, RunningUntilIdleStopsAtItsCapWhenARoutineNeverEnds) {
    Timer& timer = NewTimer();
    timer.StartRoutine(timer.Forever());
    EXPECT_FALSE(driver.RunUntilIdle(2.0));
    EXPECT_EQ(engine.nowMicros(), 2'000'000);
}

TEST_F(Routines, ResumeEarliestDueFirstAndInStartOrderWhenDueTogether) {
    Timer& a = NewTimer("a");
    Timer& b = NewTimer("b");
    b.StartRoutine(b.Perform(0.1f));
    a.StartRoutine(a.Perform(0.1f));
    a.StartRoutine(a.Show(0.04f));  // started last, due first; then waits another 0.04 s
    driver.Advance(0.1);
    EXPECT_EQ(*events, (std::vector<std::string>{"a shown at 40000", "a performed at 80000",
                                                 "b performed at 100000", "a performed at 100000"}));
}

TEST_F(Routines, ADestroyedOwnersRoutineNeverResumesAndItsFrameGoes) {
    Timer& timer = NewTimer();
    const auto gone = std::make_shared<int>(0);
    timer.StartRoutine(timer.WaitWithWitness(0.5f, gone));
    driver.Advance(0.2);
    engine.Destroy(timer.object());
    EXPECT_EQ(*gone, 1);
    EXPECT_FALSE(engine.HasPendingWork());
    driver.Advance(1.0);
    EXPECT_TRUE(events->empty());
}

TEST_F(Routines, ARoutineThatDestroysItsOwnObjectFinishesItsStepAndNeverResumes) {
    Timer& timer = NewTimer();
    timer.StartRoutine(timer.DestroyOwnObjectThenWait());
    EXPECT_EQ(*events, (std::vector<std::string>{"still running"}));
    EXPECT_FALSE(engine.HasPendingWork());
    driver.Advance(1.0);
    EXPECT_EQ(events->size(), 1u);
}

// Outside any operation (a test calling game code), what the routine's first leg queues waits for the
// next tap or step, as everything else queued there does.
TEST_F(Routines, StartedOutsideAnyOperationTheyLeaveTheirStartStepsQueued) {
    GameObject& pieceTemplate = engine.CreateTemplate("piece");
    AddProbe(pieceTemplate, "piece");
    Timer& timer = NewTimer();
    timer.StartRoutine(timer.MakeThenWait(&pieceTemplate));
    EXPECT_EQ(*events, (std::vector<std::string>{"create piece", "made"}));
    driver.Steps(1);
    EXPECT_EQ(*events, (std::vector<std::string>{"create piece", "made", "start piece"}));

    // Inside a tap the start comes when the tap returns.
    events->clear();
    GameObject& button = engine.CreateObject("button");
    button.AddComponent<Button>().onClick = [&] {
        timer.StartRoutine(timer.MakeThenWait(&pieceTemplate));
        events->push_back("handler returns");
    };
    EXPECT_TRUE(driver.Tap(button));
    EXPECT_EQ(*events, (std::vector<std::string>{"create piece", "made", "handler returns", "start piece"}));
}

TEST_F(Routines, AHandleTakenIntoARoutineReadsAsNullWhenItsObjectGoesDuringTheWait) {
    for (const bool destroyFirst : {false, true}) {
        SCOPED_TRACE(destroyFirst);
        events->clear();
        Image& image = engine.CreateObject("piece").AddComponent<Image>();
        Timer& timer = NewTimer();
        timer.StartRoutine(timer.Blink(image));
        driver.Advance(0.4);
        if (destroyFirst)
            engine.Destroy(image.object());
        driver.Advance(1.0);  // the image's memory went at the end of the destroying step
        EXPECT_EQ(*events, (std::vector<std::string>{destroyFirst ? "image gone" : "image restored"}));
    }
}

TEST_F(Routines, NextWakeIsTheEarliestResumeOrNowWhenSomethingIsQueued) {
    EXPECT_EQ(engine.NextWakeMicros(), std::nullopt);
    Timer& late = NewTimer("late");
    late.StartRoutine(late.Wait(0.5f));
    Timer& early = NewTimer("early");
    early.StartRoutine(early.Wait(0.2f));
    EXPECT_EQ(engine.NextWakeMicros(), 0);  // the timers' own start steps are queued
    engine.RunPending();
    EXPECT_EQ(engine.NextWakeMicros(), 200'000);
    driver.Advance(0.1);
    EXPECT_EQ(engine.NextWakeMicros(), 200'000);

    engine.Post([] {});  // posted work runs at the next step
    EXPECT_EQ(engine.NextWakeMicros(), engine.nowMicros());
    driver.Steps(1);
    EXPECT_EQ(engine.NextWakeMicros(), 200'000);
    GameObject& fresh = engine.CreateObject("fresh");  // a queued start step
    AddProbe(fresh, "fresh");
    EXPECT_EQ(engine.NextWakeMicros(), engine.nowMicros());
    engine.RunPending();

    engine.Destroy(early.object());  // an ended routine no longer counts
    EXPECT_EQ(engine.NextWakeMicros(), 500'000);
    EXPECT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(engine.nowMicros(), 500'000);
    EXPECT_EQ(engine.NextWakeMicros(), std::nullopt);
}

TEST_F(Routines, AreNotStartedOnADestroyedComponent) {
    Timer& timer = NewTimer();
    engine.Destroy(timer.object());
    timer.StartRoutine(timer.Wait(0.1f));  // the memory is there until the step ends
    EXPECT_TRUE(events->empty());
    EXPECT_FALSE(engine.HasPendingWork());
}

}  // namespace
}  // namespace checkers::testing
