#include "script/SceneQueries.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

namespace checkers {
namespace {

GameObject* FindIn(GameObject& object, std::string_view name) {
    if (!object.alive())
        return nullptr;
    if (object.name() == name)
        return &object;
    for (GameObject* child : object.children()) {
        if (GameObject* found = FindIn(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

GameObject* FindAnyObject(const Engine& engine, std::string_view name) {
    for (GameObject* root : engine.Roots()) {
        if (GameObject* found = FindIn(*root, name))
            return found;
    }
    return nullptr;
}

GameObject* TapReceiver(GameObject& object) {
    for (GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->TakesTaps())
            return o;
    }
    return nullptr;
}

const Text* TextOf(const GameObject& object) {
    if (const Text* own = object.GetComponent<Text>())
        return own;
    for (const GameObject* child : object.children()) {
        if (!child->alive())
            continue;
        if (const Text* found = TextOf(*child))
            return found;
    }
    return nullptr;
}

}  // namespace checkers
