#pragma once
// FramePacer: caps the loop at a frame rate (60 by default) when vsync does not, sleeping out what is
// left of each frame's period. A frame that ran late moves the schedule on instead of rushing the
// following frames to catch up.
#include <cstdint>

namespace Cradlewick::App {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0) : _period(1.0 / framesPerSecond) {}

    // Sleeps until the current frame's period is over, then starts the next period.
    void Wait();
    // Forget the schedule (after a pause), so the next frame is not counted as late.
    void Reset() { _started = false; }

    // When the frame after one due at `deadline` is due, seen at `now` (seconds): one period on, unless
    // that has already passed, when it is one period from now.
    static double NextDeadline(double deadline, double now, double period);

private:
    double _period;
    double _deadline = 0.0;
    bool _started = false;
};

}  // namespace Cradlewick::App
