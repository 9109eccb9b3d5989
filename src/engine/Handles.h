#pragma once

// References that may outlive what they point at. The game keeps object references in static fields
// (the tile grid, every `instance`) that live across scene loads; once the object is destroyed such a
// reference reads as null instead of dangling. Handles are for the main thread only.

#include <cstddef>
#include <memory>

namespace checkers {

class GameObject;
class ComponentBase;

namespace detail {
// Shared between a live object (or component) and every handle to it; the engine clears it on destroy.
template <class T>
struct Anchor {
    explicit Anchor(T* t) : target(t) {}
    T* target;
};
}  // namespace detail

// A handle to an object; null once the object is destroyed.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject& object);
    ObjectRef(GameObject* object);

    GameObject* get() const { return anchor_ ? anchor_->target : nullptr; }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    std::shared_ptr<detail::Anchor<GameObject>> anchor_;
};

// A handle to a component of type T (defined in Component.h).
template <class T>
class Ref;

}  // namespace checkers
