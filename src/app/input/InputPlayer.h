#pragma once
// Plays a script: before each frame the runner tells it the game time of the frame about to run, and it
// hands the sink every command that is due by then, in script order.
//
// The clock is the run's own: frame k (from 1) has the time k * step, the time the game sees during
// that frame when nothing slows it down. It ignores the world's time scale, so a recording made while
// the debug panel slowed the game replays in the same frames. A command is due in the first frame
// whose time reaches its own; a hair of tolerance (a millionth of a millionth, relative) keeps a
// hand-written "at 1.85" in frame 111 at a step of 1/60 although 111 * (1/60) falls a rounding error short.
#include <cstddef>

#include "app/input/InputCommand.h"

namespace Cradlewick::App {

class InputPlayer {
public:
    explicit InputPlayer(InputScript commands) : _commands(std::move(commands)) {}

    // Delivers to `sink` every command not yet delivered whose time is at most `frameTime`.
    void PlayUntil(double frameTime, IInputSink& sink);

    bool Finished() const { return _next == _commands.size(); }
    std::size_t Remaining() const { return _commands.size() - _next; }
    const InputScript& Commands() const { return _commands; }

    // Whether a command at `commandTime` is due in a frame at `frameTime`.
    static bool IsDue(double commandTime, double frameTime) { return commandTime <= frameTime * (1.0 + 1e-12); }

private:
    InputScript _commands;
    std::size_t _next = 0;
};

}  // namespace Cradlewick::App
