#include "app/input/InputPlayer.h"

namespace Cradlewick::App {

void InputPlayer::PlayUntil(double frameTime, IInputSink& sink) {
    // The index moves before delivering, so a sink that throws never gets the same command twice.
    while (_next < _commands.size() && IsDue(_commands[_next].time, frameTime)) Deliver(_commands[_next++], sink);
}

}  // namespace Cradlewick::App
