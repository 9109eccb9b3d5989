#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Handles.h"

namespace checkers {

class Engine;

// A node of the scene: name, tag, active flag, parent, ordered children, components and a rectangle.
// Objects are made and destroyed by the Engine only. A pointer or reference to one is good for the
// current operation; keep an ObjectRef (or a Ref<T> to a component) across steps.
class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Engine& engine() const { return engine_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // Takes effect at once for every tag query.
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    // Active itself and every parent active: only such objects are drawn, tapped and stepped.
    bool activeInHierarchy() const;
    void SetActive(bool active) { active_ = active; }

    GameObject* parent() const { return parent_; }
    // The children in order, as a copy taken now: a loop over it may destroy or add children (the game
    // clears a square by destroying what stands on it). A child destroyed while the loop runs stays in
    // the copy and reads !alive(); its memory lasts until the step ends, like every destroyed object's.
    std::vector<GameObject*> children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    // The child at `index`, or null when there is none.
    GameObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }

    // A root object marked to survive lives on through scene loads, with everything under it. Only a
    // root can be marked: on a child this is an error line and changes nothing (the child goes or stays
    // with its root).
    bool survivesLoads() const { return survivesLoads_; }
    void SetSurvivesLoads(bool survives);

    // Drawing layer of a root object, 0 unless set. Roots are drawn (and hit) by layer, lower first, and
    // in creation order within a layer, so a root on a high layer stays above every scene, also one
    // loaded after it. Only a root has a layer: on a child this is an error line and changes nothing.
    int drawLayer() const { return drawLayer_; }
    void SetDrawLayer(int layer);

    // True for a template and everything under it: kept out of the scene (not drawn, not tapped, not
    // found by tag, no hooks), only copied.
    bool isTemplate() const { return template_; }
    // False once destroyed.
    bool alive() const { return anchor_->target != nullptr; }

    // Placement in the parent's rectangle; the parent's GridLayout, when it has one, places it instead.
    const RectLayout& layout() const { return layout_; }
    void SetLayout(const RectLayout& layout) { layout_ = layout; }
    // The rectangle in screen layout units that drawing and hit tests use. For an object that is not
    // active itself, the rectangle it would take if it alone were switched on (its would-be grid cell);
    // it is neither drawn nor hit there.
    Rect ScreenRect() const;

    // Adds a component. Outside a scene build its OnCreate runs before this returns and its OnStart is
    // queued; during a scene build both wait for the whole layout.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get()))
                return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<ComponentBase>>& components() const { return components_; }

    // True when one of its components receives taps.
    bool TakesTaps() const;

  private:
    friend class Engine;
    friend class ObjectRef;

    GameObject(Engine& engine, std::string name);
    void Attach(std::unique_ptr<ComponentBase> component);

    Engine& engine_;
    std::shared_ptr<detail::Anchor<GameObject>> anchor_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool survivesLoads_ = false;
    bool template_ = false;
    int drawLayer_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<ComponentBase>> components_;
    RectLayout layout_;
};

}  // namespace checkers
