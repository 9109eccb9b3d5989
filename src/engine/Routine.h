#pragma once

// Cooperative routines with timed waits on the engine clock.
//
//     Routine Blink(Ref<Image> image) {
//         image->color = red;
//         co_await WaitSeconds(0.8f);
//         if (!image)
//             co_return;   // its object went while we waited
//         image->color = white;
//     }
//     ...
//     StartRoutine(Blink(image));   // from a component
//
// A started routine runs at once up to its first wait; the engine resumes it on the main thread in the
// first fixed step at which the clock has reached the end of the wait. Its owner is the component that
// started it: when that component's object is destroyed (also by a scene load) the routine is destroyed
// too and never resumes. A routine may start another one and end; waiting on another routine is not
// offered.
//
// Only the owner is sure to outlive the wait, so a member routine may use `this` freely. Anything else
// the routine reaches after a wait is held by a handle (Ref, ObjectRef) and checked, never by a plain
// reference or pointer: another object may be destroyed while the routine waits, and the memory goes
// with the step that destroyed it.

#if defined(__EMSCRIPTEN__)
#include "engine/CoroutineCompat.h"
#else
#include <coroutine>
#endif
#include <cstdint>
#include <utility>

namespace checkers {

// `co_await WaitSeconds(s)` inside a Routine: suspend for s seconds of engine time. A wait of zero or
// less lasts until the next fixed step.
class WaitSeconds {
  public:
    explicit WaitSeconds(float seconds);

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const noexcept {
        handle.promise().waitMicros = micros_;
    }
    void await_resume() const noexcept {}

  private:
    std::int64_t micros_;
};

class Routine {
  public:
    struct promise_type {
        // Length of the wait the routine asked for when it last suspended, in microseconds.
        std::int64_t waitMicros = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        // Only timed waits may be awaited: the engine is what resumes a routine, and only on its clock.
        WaitSeconds await_transform(WaitSeconds wait) const noexcept { return wait; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    // Hands the coroutine over to the engine.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace checkers
