#include "app/window/FramePacer.h"

#include <SDL.h>

namespace Cradlewick::App {

namespace {
double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

double FramePacer::NextDeadline(double deadline, double now, double period) {
    const double next = deadline + period;
    return next < now ? now + period : next;
}

void FramePacer::Wait() {
    double now = Now();
    if (!_started) {
        _started = true;
        _deadline = now + _period;
        return;
    }
    // SDL_Delay sleeps whole milliseconds and may oversleep one: sleep short, then yield to the deadline.
    while (_deadline - now > 0.002) {
        SDL_Delay(static_cast<Uint32>((_deadline - now - 0.001) * 1000.0));
        now = Now();
    }
    while (now < _deadline) {
        SDL_Delay(0);
        now = Now();
    }
    _deadline = NextDeadline(_deadline, now, _period);
}

}  // namespace Cradlewick::App
