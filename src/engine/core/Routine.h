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
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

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
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().waitKind = WaitKind::Until;
        h.promise().waitCondition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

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
