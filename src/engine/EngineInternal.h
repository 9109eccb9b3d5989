#pragma once

// Pieces of the engine shared by its source files; not for the game.

#if defined(__EMSCRIPTEN__)
#include "engine/CoroutineCompat.h"
#else
#include <coroutine>
#endif
#include <cstdint>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Routine.h"

namespace checkers {

struct Engine::RoutineSlot {
    std::coroutine_handle<Routine::promise_type> handle;
    const ComponentBase* owner = nullptr;
    std::int64_t wakeMicros = 0;
    std::uint64_t sequence = 0;  // start order, to break ties between routines due at the same time
    bool running = false;
    bool ended = false;
};

namespace detail {

// Runs `f` on scope exit, also when an exception leaves the scope.
template <class F>
class OnExit {
  public:
    explicit OnExit(F f) : f_(std::move(f)) {}
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    ~OnExit() { f_(); }

  private:
    F f_;
};

}  // namespace detail

template <class F>
void Engine::RunOperation(F&& operation) {
    // What one tap or step writes to the preferences reaches storage together, once it is over.
    PreferenceStore::Batch step(platform_.prefs);
    {
        ++depth_;
        detail::OnExit leave([this] { --depth_; });
        operation();
    }
    RunPending();
}

}  // namespace checkers
