/*
 * Follows one held pointer from press to release and queues its release point as a tap, which
 * TakeTaps hands over once.
 */
#include "frontend/PointerInput.h"

#include <utility>

namespace checkers {

void PointerInput::Push(const PointerEvent& event) {
    if (event.source == PointerSource::SyntheticMouse)
        return;
    // Source and id must both match, since a mouse button and a finger may share a number.
    const bool same = held_ && held_->source == event.source && held_->id == event.id;
    switch (event.action) {
        case PointerAction::Down:
            if (!held_)
                held_ = Held{event.source, event.id, event.at};
            return;
        case PointerAction::Move:
            if (same)
                held_->at = event.at;
            return;
        case PointerAction::Up:
            if (same) {
                taps_.push_back(event.at);
                held_.reset();
            }
            return;
    }
}

std::vector<Vec2> PointerInput::TakeTaps() {
    return std::exchange(taps_, {});
}

std::optional<Vec2> PointerInput::held() const {
    if (!held_)
        return std::nullopt;
    return held_->at;
}

// Taps already queued stay; a release with nothing held makes no tap.
void PointerInput::Cancel() {
    held_.reset();
}

}  // namespace checkers
