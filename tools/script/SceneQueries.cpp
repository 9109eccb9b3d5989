/*
 * Finds scene objects by name and walks up from an object to the one that takes its taps, or down
 * to its first text label. Each search returns null when nothing fits, and the pointers refer to
 * objects owned elsewhere.
 */
#include "script/SceneQueries.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

namespace checkers {
namespace {

GameObject* FindIn(GameObject& object, std::string_view name, bool activeOnly) {
    // In the active pass a hidden object ends the search of its whole subtree, so whatever is
    // found has active parents as well.
    if (!object.alive() || (activeOnly && !object.activeSelf()))
        return nullptr;
    if (object.name() == name)
        return &object;
    for (GameObject* child : object.children()) {
        if (GameObject* found = FindIn(*child, name, activeOnly))
            return found;
    }
    return nullptr;
}

}  // namespace

GameObject* FindAnyObject(const Engine& engine, std::string_view name) {
    // A shown object first: a name shared by a hidden panel's control and a shown one means the shown.
    for (bool activeOnly : {true, false}) {
        for (GameObject* root : engine.Roots()) {
            if (GameObject* found = FindIn(*root, name, activeOnly))
                return found;
        }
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
        // A child that is no longer alive is passed over together with its subtree.
        if (!child->alive())
            continue;
        if (const Text* found = TextOf(*child))
            return found;
    }
    return nullptr;
}

}  // namespace checkers
