#pragma once
// FrameGate: whether the game steps at an animation frame the browser hands it. The game's step is
// fixed (--dt), so its play stays the same frame for frame whatever the display; the display may refresh
// at 60, 90 or 120 Hz, or unevenly. The gate lets one step through per period of real time and never
// more than one per animation frame: a faster display draws fewer steps than frames, a late frame moves
// the schedule on (as FramePacer does) instead of bursting steps to catch up. A frame up to a quarter
// period early counts as on time, so a 60 Hz display's jitter around a 60 Hz step skips no frame.
namespace Cradlewick::App {

class FrameGate {
public:
    explicit FrameGate(double period) : _period(period) {}

    // At an animation frame seen at `now` (seconds, any steady clock): true when the game steps in it.
    bool Due(double now);
    // Forget the schedule (after a pause): the next frame steps.
    void Reset() { _started = false; }

private:
    double _period;
    double _deadline = 0.0;
    bool _started = false;
};

}  // namespace Cradlewick::App
