#pragma once

// A null front end: drives an Engine with taps and clock advances and no window. Tests use it, and so
// can a runner of scripted scenarios; the desktop front end calls the same Engine entry points.

#include "engine/Engine.h"

namespace checkers {

class HeadlessDriver {
  public:
    explicit HeadlessDriver(Engine& engine) : engine_(engine) {}

    // A touch at the centre of the object's screen rectangle, through the hit test, so a panel above the
    // object takes it. True when the tap reached `object` itself. An object that is not active in the
    // hierarchy (or a template) cannot be touched: nothing is tapped and the answer is false.
    bool Tap(const GameObject& object);
    // A touch at a screen point. True when something took it.
    bool TapAt(Vec2 point) { return engine_.TapAt(point); }
    // Moves the clock on in fixed steps.
    void Advance(double seconds) { engine_.Advance(seconds); }
    void Steps(int count);
    // Steps until no routine is waiting and nothing is posted or queued, for at most `maxSeconds` of
    // engine time. True when that point was reached.
    bool RunUntilIdle(double maxSeconds = 600.0);

  private:
    Engine& engine_;
};

}  // namespace checkers
