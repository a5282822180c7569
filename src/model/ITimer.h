#pragma once
// The read-only side of a Timer: views subscribe to its events and never drive it.
#include "base/Event.h"

namespace Cradlewick::Model {

class ITimer {
public:
    // Full time of the run that begins.
    virtual Engine::Observable<float>& Started() = 0;
    virtual Engine::Observable<>& Stopped() = 0;
    virtual Engine::Observable<>& Completed() = 0;
    // Elapsed (not remaining) time after the frame's tick; may exceed the full time in the completing frame.
    virtual Engine::Observable<float>& Updated() = 0;

protected:
    // Observers only borrow a timer; its owner destroys it as a Timer.
    ~ITimer() = default;
};

}  // namespace Cradlewick::Model
