#pragma once

// Play without a pointer: the arrow keys move a focus over what a finger could tap (the board's
// squares, the screen's controls) by where things are on the screen, and Enter or Space taps the
// focused thing at its centre, through the same hit test a finger's tap goes through. The focus is
// shown (a ring) from the first key until a pointer is used again.

#include <vector>

#include "engine/Geometry.h"
#include "engine/Handles.h"

namespace checkers {

class Engine;
class GameObject;

enum class FocusKey { Left, Right, Up, Down, Press };

struct TapTarget {
    GameObject* object;
    Rect rect;
};

// What a tap can reach on the screen as it is now, in drawing order: the controls that can be used and
// the plain tap receivers (a board's squares), each one where a tap at its centre reaches it (or a part
// of it, such as the piece on a square) rather than something over it, such as an open panel. Something
// that takes taps inside another target (the piece on a square, a label on a button) is part of it.
std::vector<TapTarget> TapTargets(const Engine& engine);

// The target the focus goes to from `from` in the arrow's direction: the nearest one beyond `from`
// that way, those in line with it before those off to the side. -1 when nothing lies that way.
int NextTarget(const std::vector<TapTarget>& targets, const Rect& from, FocusKey direction);

class KeyFocus {
  public:
    // An arrow moves the focus (the first one shows it, where it was or on the target nearest the
    // screen's centre); Press taps the focused target. True when a tap was made.
    bool Key(Engine& engine, FocusKey key);
    // A pointer was used: the ring goes until the next key.
    void Hide() { shown_ = false; }
    // The focus goes to `object` (a screen reader moved there), and shows.
    void FocusOn(const GameObject& object);
    // After the screen changed: a focus on something a tap cannot reach any more (a panel opened over
    // it, its scene went) moves to the target nearest where it was.
    void Follow(const Engine& engine);
    // The object the ring is drawn round, or null.
    const GameObject* shown() const;

  private:
    void Place(const TapTarget& target);

    ObjectRef focused_;
    Rect last_;  // where the focus was last, to start from when what it was on is gone
    bool placed_ = false;
    bool shown_ = false;
};

}  // namespace checkers
