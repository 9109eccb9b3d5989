#include "engine/HeadlessDriver.h"

namespace checkers {

bool HeadlessDriver::Tap(const GameObject& object) {
    // Queued start steps first, as the tap itself would run them: they may move or hide things.
    engine_.RunPending();
    // Nobody can touch what is not on the screen: a tap aimed at a hidden object does nothing at all,
    // rather than landing on whatever lies where it would be.
    if (!object.alive() || object.isTemplate() || !object.activeInHierarchy())
        return false;
    const Vec2 point = object.ScreenRect().Center();
    // Decided before the tap: the tap may destroy the object.
    const bool reachesObject = engine_.HitTest(point) == &object;
    engine_.TapAt(point);
    return reachesObject;
}

void HeadlessDriver::Steps(int count) {
    for (int i = 0; i < count; ++i)
        engine_.Step();
}

bool HeadlessDriver::RunUntilIdle(double maxSeconds) {
    const std::int64_t end = engine_.nowMicros() + static_cast<std::int64_t>(maxSeconds * 1e6);
    while (engine_.HasPendingWork() && engine_.nowMicros() < end)
        engine_.Step();
    return !engine_.HasPendingWork();
}

}  // namespace checkers
