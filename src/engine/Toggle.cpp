/*
 * Keeps toggles in step with their group: a tap goes through OnTap to SetIsOn, which calls itself
 * to switch the other toggles off before running this toggle's own handler.
 */
#include "engine/Toggle.h"

#include <vector>

#include "engine/GameObject.h"

namespace checkers {

ToggleGroup* Toggle::group() const {
    const GameObject* parent = object().parent();
    return parent ? parent->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_)
        return;
    // Stored before any handler runs, so a handler that sets this same state again returns at the
    // check above instead of recursing.
    isOn_ = on;
    if (on && group() != nullptr) {
        // Handles, because the handlers that run here may destroy or add siblings.
        std::vector<Ref<Toggle>> others;
        for (GameObject* sibling : object().parent()->children()) {
            Toggle* t = sibling->GetComponent<Toggle>();
            if (t != nullptr && t != this && t->isOn_)
                others.emplace_back(t);
        }
        for (const Ref<Toggle>& other : others) {
            if (other)
                other->SetIsOn(false);
        }
    }
    if (onValueChanged) {
        auto handler = onValueChanged;
        handler(*this);
    }
}

void Toggle::OnTap() {
    if (!interactable)
        return;
    if (isOn_ && group() != nullptr)
        return;
    SetIsOn(!isOn_);
}

}  // namespace checkers
