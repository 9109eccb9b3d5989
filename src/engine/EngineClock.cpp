// The engine clock: fixed steps, routines and work posted from other threads.

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineInternal.h"

namespace checkers {

void Engine::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return;
    unspentMicros_ += std::llround(std::min(seconds, 1e9) * 1e6);
    while (unspentMicros_ >= kFixedStepMicros) {
        unspentMicros_ -= kFixedStepMicros;
        Step();
    }
}

void Engine::Step() {
    // Start steps and a load left queued by code outside any operation (a test, a layout) come first.
    RunPending();
    nowMicros_ += kFixedStepMicros;

    std::vector<std::shared_ptr<RoutineSlot>> due;
    for (const auto& slot : routines_) {
        if (!slot->ended && slot->wakeMicros <= nowMicros_)
            due.push_back(slot);
    }
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->wakeMicros != b->wakeMicros ? a->wakeMicros < b->wakeMicros : a->sequence < b->sequence;
    });
    for (const auto& slot : due) {
        if (!slot->ended) {
            Resume(slot);
            RunPending();
        }
    }
    std::erase_if(routines_, [](const auto& slot) { return slot->ended; });

    for (auto& work : queue_->TakeAll())
        RunOperation(work);

    RunOperation([this] {
        std::vector<std::shared_ptr<detail::Anchor<ComponentBase>>> stepping;
        for (const auto& o : objects_) {
            if (!o->alive() || o->template_)
                continue;
            for (const auto& c : o->components_) {
                if (c->started_ && c->alive())
                    stepping.push_back(c->anchor_);
            }
        }
        for (const auto& anchor : stepping) {
            ComponentBase* c = anchor->target;
            if (c != nullptr && c->object_->activeInHierarchy())
                c->OnFixedStep();
        }
    });

    FreeDestroyed();
}

void Engine::StartRoutine(ComponentBase& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle)
        return;
    auto slot = std::make_shared<RoutineSlot>();
    slot->handle = handle;
    slot->owner = &owner;
    slot->sequence = ++routineSequence_;
    routines_.push_back(slot);
    // Its first leg belongs to the caller's operation: what it queues runs when that one returns, or,
    // outside any operation, at the next tap or step (or RunPending), as for any other caller.
    Resume(slot);
}

void Engine::Resume(const std::shared_ptr<RoutineSlot>& slot) {
    {
        ++depth_;
        slot->running = true;
        detail::OnExit leave([&] {
            slot->running = false;
            --depth_;
        });
        try {
            slot->handle.resume();
        } catch (...) {
            // The routine is dead (at its final point): never resume it again.
            slot->handle.destroy();
            slot->handle = {};
            slot->ended = true;
            throw;
        }
    }
    if (slot->ended || slot->handle.done()) {
        // Ended by its owner's destruction while it ran, or finished.
        slot->handle.destroy();
        slot->handle = {};
        slot->ended = true;
    } else {
        slot->wakeMicros = nowMicros_ + slot->handle.promise().waitMicros;
    }
}

std::optional<std::int64_t> Engine::NextWakeMicros() const {
    const auto live = [](const auto& anchor) { return anchor->target != nullptr; };
    if (requestedLoad_ || !queue_->Empty() || std::any_of(pendingStarts_.begin(), pendingStarts_.end(), live))
        return nowMicros_;
    std::optional<std::int64_t> earliest;
    for (const auto& slot : routines_) {
        if (!slot->ended && (!earliest || slot->wakeMicros < *earliest))
            earliest = slot->wakeMicros;
    }
    if (earliest)
        earliest = std::max(*earliest, nowMicros_);
    return earliest;
}

void Engine::EndRoutinesOf(const ComponentBase& owner) {
    for (const auto& slot : routines_) {
        if (slot->owner != &owner || slot->ended)
            continue;
        slot->ended = true;
        // A running routine (one that destroyed its own owner) is destroyed when it next suspends.
        if (!slot->running) {
            slot->handle.destroy();
            slot->handle = {};
        }
    }
}

}  // namespace checkers
