#pragma once
// Routines: sequences of steps that run across frames on a component, written as C++20 coroutines.
//
//   Engine::Routine Blink(Light& light) {
//       co_await Engine::WaitForSeconds{0.5f};
//       light.Toggle();
//       co_await Engine::WaitUntil{[&] { return light.IsOn(); }};
//       co_await Engine::NextFrame{};
//   }
//   RoutineHandle handle = StartRoutine(Blink(light));   // runs at once up to its first wait
//
// Timing (the world's frame, slot "routines", after the every-frame updates):
//  - NextFrame resumes in the next frame;
//  - WaitForSeconds counts scaled time and resumes in the first frame at which that much has passed;
//  - WaitUntil tests its condition once per frame (a routine that starts waiting during the routines slot
//    is first tested in the next frame).
// A routine ends after its last step, when stopped through its handle, or when its component's object is
// deactivated or destroyed; an ended routine frees its coroutine frame at once. A routine whose step or
// WaitUntil condition throws ends too, and the error leaves the frame (see World::Frame); the routines
// not resumed yet keep waiting.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Coroutine.h"

namespace Engine {

enum class WaitKind { None, Seconds, NextFrame, Until };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0.0f;
        std::function<bool()> waitCondition;
        std::exception_ptr error;

        promise_type() { ++_liveFrames; }
        ~promise_type() { --_liveFrames; }
        Routine get_return_object() { return Routine(Coro::coroutine_handle<promise_type>::from_promise(*this)); }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Coroutine frames alive right now, for tests that check nothing leaks.
    static std::int64_t LiveFrames() { return _liveFrames; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, {}); }

    Handle _handle;
    static inline std::int64_t _liveFrames = 0;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::Seconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Awaited once, right where it is made (`co_await WaitUntil{cond}`, or a named one awaited once).
// g++ 12 destroys the temporaries of a co_await operand twice when the co_await sits in a loop. So the
// awaiter itself is trivially destructible (it hands its condition, kept on the heap, to the routine
// when it suspends), and a condition made in place must be trivially destructible too: capture `this`,
// references (to locals of the routine as well: they live in its frame) and plain values, not a Ref,
// a string or a std::function, which would be released twice. A named condition may hold anything.
class WaitUntil {
public:
    template <class Condition>
        requires std::is_invocable_r_v<bool, Condition&> &&
                 (std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>)
    WaitUntil(Condition&& condition) : _condition(new std::function<bool()>(std::forward<Condition>(condition))) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().waitKind = WaitKind::Until;
        h.promise().waitCondition = std::move(*_condition);
        delete std::exchange(_condition, nullptr);
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()>* _condition;
};
static_assert(std::is_trivially_destructible_v<WaitUntil>);

struct RoutineState;

// What the starter keeps of a routine: it can stop it and ask whether it still runs. An empty handle
// stands for "no routine started".
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Empty() const { return _state.expired() && !_started; }
    bool IsRunning() const;
    void Stop();

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)), _started(true) {}
    std::weak_ptr<RoutineState> _state;
    bool _started = false;
};

}  // namespace Engine
