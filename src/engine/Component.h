#pragma once

// Behaviour attached to an object. A component class derives from Component<Itself>, holds plain
// fields that the scene layout fills, and overrides the hooks it needs:
//
//   OnCreate     its "comes to life" step: when the component is added or its object is copied from a
//                template; for a scene being loaded, after the whole layout is built, in layout order,
//                before any OnStart of the scene.
//   OnStart      once, after the operation that created the component has returned and before the
//                next tap or fixed step; a scene's components start in layout order.
//   OnFixedStep  at every fixed step of the engine clock while the object is active in the hierarchy.
//   OnDestroy    when its object is destroyed (only for components that came to life); by then the
//                component reads as not alive and every handle to it is null.
//
// Components on templates never run hooks. The hooks run whether or not the object is active: only
// drawing, taps and the fixed step look at the active flag.

#include <memory>
#include <type_traits>

#include "engine/Handles.h"
#include "engine/Routine.h"

namespace checkers {

class Engine;
class GameObject;
class Log;
struct Platform;

class ComponentBase {
  public:
    virtual ~ComponentBase();
    ComponentBase& operator=(const ComponentBase&) = delete;

    // The object the component belongs to, and through it the engine and the device services.
    GameObject& object() const { return *object_; }
    Engine& engine() const;
    Platform& platform() const;
    Log& log() const;

    // False once its object has been destroyed.
    bool alive() const { return anchor_->target != nullptr; }

    // Runs `routine` at once up to its first wait; see Routine.h. Ignored on a destroyed component.
    void StartRoutine(Routine routine);
    // Ends every routine this component started: none resumes again. One that is running now (the
    // caller) ends when it next waits.
    void StopRoutines();

  protected:
    ComponentBase();
    // A copy takes the field values of its original and nothing of its identity: it belongs to no object
    // yet, has its own handle anchor and has not come to life.
    ComponentBase(const ComponentBase& other);

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnDestroy() {}

    // Tap receivers (buttons, toggles, tappables, panels) say so; the hit test only stops at objects
    // that have one.
    virtual bool TakesTaps() const { return false; }
    virtual void OnTap() {}

  private:
    friend class Engine;
    friend class GameObject;
    template <class T>
    friend class Ref;

    virtual std::unique_ptr<ComponentBase> Clone() const = 0;

    GameObject* object_ = nullptr;
    std::shared_ptr<detail::Anchor<ComponentBase>> anchor_;
    bool created_ = false;
    bool started_ = false;
};

// Base of every component class: gives the engine the copy it makes when a template is instantiated,
// through the class's own copy constructor, so every field value is carried over.
template <class Derived>
class Component : public ComponentBase {
  private:
    std::unique_ptr<ComponentBase> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// A handle to a component of type T; null once its object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& component) : anchor_(static_cast<const ComponentBase&>(component).anchor_) {}
    Ref(T* component) {
        if (component)
            anchor_ = static_cast<const ComponentBase&>(*component).anchor_;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : anchor_(other.anchor_) {}

    T* get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Anchor<ComponentBase>> anchor_;
};

}  // namespace checkers
