#pragma once
// The coroutine library types the engine's routines are written with, from <coroutine>, or from
// <experimental/coroutine> where the standard library has only that (the browser build's libc++ 13).
// Everything that uses coroutines includes this header rather than either of those.
//
// The experimental handle's destroy() is not const: keep handles that are destroyed non-const.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::Coro
#endif
