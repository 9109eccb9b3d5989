#pragma once

// Mouse and touch input turned into taps. Events are queued as they arrive and read once per frame,
// so a press and release that fall within one frame still make a tap. A tap happens on release, where
// the pointer is let go; while a pointer is held, `held` says where, so the control under it can be
// drawn pressed. One pointer at a time: a second finger is ignored while the first is down.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Geometry.h"

namespace checkers {

enum class PointerSource {
    Mouse,
    Touch,
    // The mouse event the window system makes up for each touch: the touch is already counted.
    SyntheticMouse,
};

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    PointerSource source = PointerSource::Mouse;
    std::int64_t id = 0;  // finger id for touches; the button for the mouse
    Vec2 at;              // layout units
};

class PointerInput {
  public:
    void Push(const PointerEvent& event);
    // The taps since the last call, oldest first.
    std::vector<Vec2> TakeTaps();
    std::optional<Vec2> held() const;
    // Forgets a held pointer (the window lost focus, so its release may never come).
    void Cancel();

  private:
    struct Held {
        PointerSource source;
        std::int64_t id;
        Vec2 at;
    };
    std::optional<Held> held_;
    std::vector<Vec2> taps_;
};

}  // namespace checkers
