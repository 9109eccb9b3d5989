/*
 * Moves a keyboard focus among the things a tap would reach, and turns Press into a tap at the
 * centre of the focused one. Key and Follow take a fresh target list from the engine, so the
 * rectangles they compare belong to the screen as it is at that call. Between calls only the
 * focused object, its last rectangle and two flags remain; that rectangle is the starting point
 * when the object is no longer a target. Follow should run after input has been handled, as that
 * input may have changed what can be reached.
 */
#include "frontend/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"

namespace checkers {
namespace {

// A control that a finger could use now, or a plain tap receiver; never a panel (it only keeps taps
// from what lies under it).
bool CanTakeATap(const GameObject& object) {
    // The first component found settles the answer: a button that is not interactable is no
    // target, even if the object is tappable as well.
    if (const Button* button = object.GetComponent<Button>())
        return button->interactable;
    if (const Toggle* toggle = object.GetComponent<Toggle>())
        return toggle->interactable;
    return object.GetComponent<Tappable>() != nullptr;
}

// The object counts as within itself; null is within nothing, so a centre that hits no taker drops
// its candidate.
bool Within(const GameObject* object, const GameObject& ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == &ancestor)
            return true;
    }
    return false;
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// On equal distances the earlier target in the list wins; an empty list gives -1.
int Nearest(const std::vector<TapTarget>& targets, Vec2 to) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const float d = Distance(targets[k].rect.Center(), to);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

}  // namespace

std::vector<TapTarget> TapTargets(const Engine& engine) {
    struct Drawn {
        const GameObject* object;
        Rect rect;
    };
    std::vector<Drawn> takers;  // everything that takes taps, in drawing order, so the last hit is on top
    std::vector<std::size_t> candidates;
    engine.ForEachDrawn([&](const GameObject& o, const Rect& r) {
        if (!o.TakesTaps())
            return;
        // The index is taken before the push below, so it points at this object's own entry.
        // Objects that fail this test still go into takers, because a panel or a disabled control
        // covers what lies under it.
        if (r.width > 0.0f && r.height > 0.0f && CanTakeATap(o))
            candidates.push_back(takers.size());
        takers.push_back({&o, r});
    });
    // All candidates are gathered before the first is judged, so an inner one is recognised
    // whether its ancestor was drawn before or after it.
    std::unordered_set<const GameObject*> named;
    for (const std::size_t k : candidates)
        named.insert(takers[k].object);

    std::vector<TapTarget> targets;
    for (const std::size_t k : candidates) {
        const Drawn& c = takers[k];
        bool inner = false;
        for (const GameObject* up = c.object->parent(); up != nullptr && !inner; up = up->parent())
            inner = named.count(up) != 0;
        if (inner)
            continue;
        const Vec2 centre = c.rect.Center();
        const GameObject* hit = nullptr;
        // Walks from the last drawn to the first, so the first rectangle that holds the centre is
        // the topmost.
        for (auto it = takers.rbegin(); it != takers.rend() && hit == nullptr; ++it) {
            if (it->rect.Contains(centre))
                hit = it->object;
        }
        // The hit may be a child: a piece lying on a square still counts as reaching that square.
        if (Within(hit, *c.object))
            targets.push_back({const_cast<GameObject*>(c.object), c.rect});
    }
    return targets;
}

int NextTarget(const std::vector<TapTarget>& targets, const Rect& from, FocusKey direction) {
    const bool across = direction == FocusKey::Left || direction == FocusKey::Right;
    // Left and Up run towards smaller coordinates; multiplying by the sign makes "further that
    // way" positive for all four arrows.
    const float sign = direction == FocusKey::Left || direction == FocusKey::Up ? -1.0f : 1.0f;
    // Along the arrow: position, and size; beside it: start and end.
    const auto along = [&](const Rect& r) { return across ? r.x : r.y; };
    const auto length = [&](const Rect& r) { return across ? r.width : r.height; };
    const auto side = [&](const Rect& r) { return across ? r.y : r.x; };
    const auto breadth = [&](const Rect& r) { return across ? r.height : r.width; };

    const float fromCentre = along(from) + length(from) * 0.5f;
    const float fromSide = side(from) + breadth(from) * 0.5f;
    int best = -1;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const Rect& r = targets[k].rect;
        const float centre = along(r) + length(r) * 0.5f;
        // Its nearer edge must lie beyond the focus's centre: not the focus itself, nor what it overlaps
        // mostly.
        const float nearEdge = sign > 0 ? along(r) : along(r) + length(r);
        // Going right from x 100, width 40 (centre 120), a target starting at 140 passes, while
        // one starting at 110 is skipped because its near edge lies 10 before that centre.
        if ((centre - fromCentre) * sign < 1.0f || (nearEdge - fromCentre) * sign < 0.0f)
            continue;
        const float farEdge = sign > 0 ? along(from) + length(from) : along(from);
        const float gap = std::max(0.0f, (nearEdge - farEdge) * sign);
        // Shared extent across the arrow's direction; when negative, its size is the empty space
        // between the two spans.
        const float overlap =
            std::min(side(r) + breadth(r), side(from) + breadth(from)) - std::max(side(r), side(from));
        // Spans that merely touch, as those of diagonal neighbours do, must not count as in line,
        // hence a threshold above zero.
        const bool inLine = overlap > 0.5f;
        const float offset = std::abs(side(r) + breadth(r) * 0.5f - fromSide);
        const float score = gap + 0.5f * offset + (inLine ? 0.0f : 2.0f * std::max(0.0f, -overlap));
        // Being in line outranks any score. With 40-unit squares, going right from (0, 0), the
        // diagonal one at (40, 40) scores 20 and the one at (80, 0) scores 40, yet the latter
        // wins. On equal scores the earlier target stays.
        if (best < 0 || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = static_cast<int>(k);
            bestInLine = inLine;
            bestScore = score;
        }
    }
    return best;
}

bool KeyFocus::Key(Engine& engine, FocusKey key) {
    const std::vector<TapTarget> targets = TapTargets(engine);
    const auto current = std::find_if(targets.begin(), targets.end(),
                                      [&](const TapTarget& t) { return t.object == focused_.get(); });
    // A key that finds the ring hidden or its object unreachable is used up here, so even Press
    // makes no tap this time.
    if (!shown_ || current == targets.end()) {
        // The first key shows where the focus is; on a new screen it starts where it last was, or in
        // the middle.
        shown_ = true;
        // When the object is still a target, showing the ring is enough and the focus stays on it.
        if (current == targets.end()) {
            const Vec2 middle{engine.screenSize().x * 0.5f, engine.screenSize().y * 0.5f};
            const int nearest = Nearest(targets, placed_ ? last_.Center() : middle);
            if (nearest >= 0)
                Place(targets[static_cast<std::size_t>(nearest)]);
        }
        return false;
    }
    if (key == FocusKey::Press) {
        // Recorded before the tap, since the tap may remove the object and Follow then searches
        // from this place.
        last_ = current->rect;
        return engine.TapAt(current->rect.Center());
    }
    const int next = NextTarget(targets, current->rect, key);
    if (next >= 0)
        Place(targets[static_cast<std::size_t>(next)]);
    return false;
}

// Nothing checks here that the object is a target; if it is not, the next Follow moves the focus
// to the nearest one.
void KeyFocus::FocusOn(const GameObject& object) {
    focused_ = const_cast<GameObject*>(&object);
    last_ = object.ScreenRect();
    placed_ = true;
    shown_ = true;
}

void KeyFocus::Follow(const Engine& engine) {
    if (!shown_)
        return;
    const std::vector<TapTarget> targets = TapTargets(engine);
    for (const TapTarget& t : targets) {
        if (t.object == focused_.get()) {
            // The object may have moved while staying reachable, so its place is refreshed each
            // time.
            last_ = t.rect;
            return;
        }
    }
    // With no targets at all, the focus and its last place are left as they are for a later call
    // to start from.
    if (const int nearest = Nearest(targets, last_.Center()); nearest >= 0)
        Place(targets[static_cast<std::size_t>(nearest)]);
}

const GameObject* KeyFocus::shown() const {
    return shown_ ? focused_.get() : nullptr;
}

// Leaves shown_ alone: both callers have the ring showing by the time they place it.
void KeyFocus::Place(const TapTarget& target) {
    focused_ = target.object;
    last_ = target.rect;
    placed_ = true;
}

}  // namespace checkers
