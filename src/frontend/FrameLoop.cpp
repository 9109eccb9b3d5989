#include "frontend/FrameLoop.h"

#include <optional>
#include <utility>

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
    for (const Vec2 tap : input_.TakeTaps()) {
        focus_.Hide();
        engine.TapAt(tap);
    }
    for (const FocusKey key : std::exchange(keys_, {}))
        focus_.Key(engine, key);
    for (const char letter : std::exchange(typed_, {}))
        PressTyped(engine, letter);
    for (; backPresses_ > 0; --backPresses_)
        PressBack(engine);

    const std::optional<Vec2> held = input_.held();
    if (held)
        focus_.Hide();
    // What the focus was on may be gone or covered now (a panel opened, a scene loaded).
    focus_.Follow(engine);
    Due due;
    due.pressed = held ? PressedControl(engine, *held) : nullptr;
    due.focused = focus_.shown();
    due.reducedMotion = reducedMotion_;
    digest_ = DrawDigest(engine, due, &gliding_);
    due.gliding = gliding_;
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
