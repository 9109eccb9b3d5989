#pragma once

// One frame of a front end's loop, the same in the window and in the web page: the engine clock
// follows real time, the taps, keys and back presses since the last frame are made, and the frame is
// to be drawn only when what it shows has changed. Between frames the front end sleeps for
// WaitMillis, or until input.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "frontend/FrameClock.h"
#include "frontend/KeyFocus.h"
#include "frontend/PointerInput.h"
#include "frontend/SceneLook.h"

namespace checkers {

class Engine;
class GameObject;

class FrameLoop {
  public:
    // `clockRate` scales real time (1 for play; developers may speed a run up).
    explicit FrameLoop(double clockRate = 1.0) : clock_(clockRate) {}

    // Pointer events go here as they come.
    PointerInput& input() { return input_; }
    // The back key or gesture: pressed at the next frame.
    void Back() { ++backPresses_; }
    // An arrow, Enter or Space: made at the next frame, after its taps.
    void Key(FocusKey key) { keys_.push_back(key); }
    // A letter typed (A to Z), or '\b' for Backspace: made at the next frame, after the keys (see
    // PressTyped).
    void Type(char letter) { typed_.push_back(letter); }
    // A screen reader moved to `object`: the keyboard's focus follows it.
    KeyFocus& focus() { return focus_; }
    // Glides jump to their end (the player asked for less motion).
    void SetReducedMotion(bool on) { reducedMotion_ = on; }
    // The screen shows nothing of the last frame any more (exposed, restored, cleared): draw again.
    void MustDraw() { mustDraw_ = true; }
    // The screen is `layoutSize` now; the engine takes it, and a frame is due.
    void Resize(Engine& engine, Vec2 layoutSize);
    // The scene about to be loaded is built for the size the engine has: no frame waits for a layout.
    void SceneBuilt() { relayoutDue_ = false; }

    // The marks to draw the frame with (pressed, focused, motion).
    struct Due : FrameMarks {
        bool draw = false;     // draw the frame now, then call Drawn
        bool gliding = false;  // something glides: the next frame will differ again
    };
    // Moves the engine on to `nowMicros` of a steady clock and makes the input since the last frame.
    Due Step(Engine& engine, std::int64_t nowMicros);
    void Drawn();

    // Whether a frame is owed already, before any step (the front end then does not sleep).
    bool drawOwed() const { return mustDraw_ && !relayoutDue_; }
    // How long to sleep before the next frame, in milliseconds.
    int WaitMillis(const Engine& engine) const;

  private:
    FrameClock clock_;
    PointerInput input_;
    KeyFocus focus_;
    std::vector<FocusKey> keys_;
    std::string typed_;
    bool reducedMotion_ = false;
    int backPresses_ = 0;
    bool mustDraw_ = true;
    // The screen changed size since the engine last stepped. Scenes put their objects in place for a
    // new size at their next step, so a frame drawn before it would show the old places (and tell a
    // tool that taps from outside where nothing is any more): the frame waits for that step.
    bool relayoutDue_ = false;
    std::uint64_t digest_ = 0;
    std::uint64_t lastDigest_ = 0;
    bool gliding_ = false;  // something was gliding at the last step
};

}  // namespace checkers
