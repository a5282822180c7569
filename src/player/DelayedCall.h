#pragma once
// DelayedCall: a routine that waits `seconds` of scaled time, then runs `action` if one was given.
// Start it on a component (Component::StartRoutine) and keep the handle to cancel it.
#include <functional>

#include "engine/core/Routine.h"

inline Engine::Routine DelayedCall(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSeconds{seconds};
    if (action) action();
}
