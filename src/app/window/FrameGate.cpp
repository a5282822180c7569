/*
 * Decides whether an animation frame is due for a game step, against a deadline kept between
 * calls.
 */
#include "app/window/FrameGate.h"

#include "app/window/FramePacer.h"

namespace Cradlewick::App {

bool FrameGate::Due(double now) {
    if (!_started) {
        _started = true;
        _deadline = now + _period;
        return true;
    }
    // With a period of 0.016 and a deadline of 1.000, a frame at 0.997 steps and one at 0.990 does
    // not.
    if (now < _deadline - _period * 0.25) return false;
    _deadline = FramePacer::NextDeadline(_deadline, now, _period);
    return true;
}

}  // namespace Cradlewick::App
