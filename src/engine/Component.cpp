/*
 * Ties a component to its handles and its engine: every Ref shares the anchor made here, which can
 * outlive the component and reads as null once the destructor clears it.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace checkers {

ComponentBase::ComponentBase() : anchor_(std::make_shared<detail::Anchor<ComponentBase>>(this)) {}

ComponentBase::ComponentBase(const ComponentBase&)
    : anchor_(std::make_shared<detail::Anchor<ComponentBase>>(this)) {}

ComponentBase::~ComponentBase() {
    anchor_->target = nullptr;
}

// This and the two accessors below need an owning object, so a constructor cannot use them.
Engine& ComponentBase::engine() const {
    return object_->engine();
}
Platform& ComponentBase::platform() const {
    return object_->engine().platform();
}
Log& ComponentBase::log() const {
    return object_->engine().log();
}

void ComponentBase::StartRoutine(Routine routine) {
    if (object_ == nullptr || !alive())
        return;
    object_->engine().StartRoutine(*this, std::move(routine));
}

void ComponentBase::StopRoutines() {
    if (object_ != nullptr)
        object_->engine().EndRoutinesOf(*this);
}

}  // namespace checkers
