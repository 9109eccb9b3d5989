/*
 * Holds an object's own state and the anchor its handles share. Handles keep the anchor, not the
 * object, so clearing one target empties them all. Layer and survival are merely stored here; the
 * engine reads them later.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "platform/Log.h"

namespace checkers {

ObjectRef::ObjectRef(GameObject& object) : anchor_(object.anchor_) {}

ObjectRef::ObjectRef(GameObject* object) {
    if (object)
        anchor_ = object->anchor_;
}

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), anchor_(std::make_shared<detail::Anchor<GameObject>>(this)), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Handles can outlive the object, so the shared anchor must read null before the memory goes.
    anchor_->target = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_)
            return false;
    }
    return true;
}

bool GameObject::TakesTaps() const {
    for (const auto& c : components_) {
        if (c->alive() && c->TakesTaps())
            return true;
    }
    return false;
}

void GameObject::SetSurvivesLoads(bool survives) {
    // Load checks the flag on roots only; a child is destroyed along with its root.
    if (parent_ != nullptr) {
        engine_.log().Error("SetSurvivesLoads on \"" + name_ +
                            "\" ignored: only a root object survives scene loads");
        return;
    }
    survivesLoads_ = survives;
}

void GameObject::SetDrawLayer(int layer) {
    if (parent_ != nullptr) {
        engine_.log().Error("SetDrawLayer on \"" + name_ + "\" ignored: only a root object has a layer");
        return;
    }
    drawLayer_ = layer;
}

void GameObject::Attach(std::unique_ptr<ComponentBase> component) {
    // The engine runs OnCreate at once, after a running scene build, or not at all on a template.
    engine_.Attach(*this, std::move(component));
}

}  // namespace checkers
