#pragma once

// For the web toolchain only: its standard library (libc++ 13) has no <coroutine> yet and keeps the
// coroutine library in std::experimental, where its compiler also looks for it. The names the engine
// uses are brought into std, so the engine's code reads the same on every platform.

#if !defined(__EMSCRIPTEN__)
#error "only the web build needs this header; elsewhere include <coroutine>"
#endif

#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
