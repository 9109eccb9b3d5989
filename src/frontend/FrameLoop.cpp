#include "frontend/FrameLoop.h"

#include <optional>

#include "engine/Engine.h"
#include "frontend/SceneLook.h"
#include "frontend/SceneSurvey.h"

namespace checkers {

void FrameLoop::Resize(Engine& engine, Vec2 layoutSize) {
    if (engine.screenSize() != layoutSize)
        relayoutDue_ = true;
    engine.SetScreenSize(layoutSize);
    mustDraw_ = true;
}

FrameLoop::Due FrameLoop::Step(Engine& engine, std::int64_t nowMicros) {
    const std::int64_t engineBefore = engine.nowMicros();
    engine.Advance(clock_.Tick(nowMicros));
    if (engine.nowMicros() != engineBefore)
        relayoutDue_ = false;
    for (const Vec2 tap : input_.TakeTaps())
        engine.TapAt(tap);
    for (; backPresses_ > 0; --backPresses_)
        PressBack(engine);

    const std::optional<Vec2> held = input_.held();
    Due due;
    due.pressed = held ? PressedControl(engine, *held) : nullptr;
    digest_ = DrawDigest(engine, due.pressed, &gliding_);
    due.draw = !relayoutDue_ && (mustDraw_ || digest_ != lastDigest_);
    return due;
}

void FrameLoop::Drawn() {
    lastDigest_ = digest_;
    mustDraw_ = false;
}

int FrameLoop::WaitMillis(const Engine& engine) const {
    if (relayoutDue_)
        return FrameClock::kShortestWaitMillis;
    std::optional<std::int64_t> wake = engine.NextWakeMicros();
    // A glide is drawn at the time each frame shows (Engine::drawMicros), so every frame of the screen
    // shows it further on: the next one is due at once. The last step saw whether one is under way.
    if (gliding_)
        wake = engine.nowMicros();
    return clock_.WaitMillis(wake ? std::optional<std::int64_t>(*wake - engine.nowMicros()) : std::nullopt);
}

}  // namespace checkers
