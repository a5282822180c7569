#pragma once
// RunWindow: the hospital game in a window until it is closed, or, with --screenshot FILE, for --frames
// N frames (vsync and sound off, as fast as it goes) after which the last frame is saved as a PNG.
//
// Every frame advances the game by the run's fixed step (--dt), as headless runs do, so a session's
// recording (--record) replays frame for frame with --input (headless or in the window) under the same
// seed and step; the 60 fps cap and vsync keep that step in real time. `script` (from --input) is played
// into the game as headless runs play it; --seed, --prefs, --level, --autoplay, --timeline and
// --dump-state mean what they mean there (the outputs are written when the window closes).
// Returns the exit status: 0 after a clean close or a written picture, 2 for a bad level (one line, before
// anything is opened), 1 when no window could be opened (one line on `err` saying so and how to run
// headless), the picture or an output could not be written, or the recording failed.
#include <optional>
#include <ostream>

#include "app/cli/Options.h"
#include "app/input/InputPlayer.h"

namespace Cradlewick::App {

int RunWindow(const Options& options, std::optional<InputPlayer>& script, std::ostream& out, std::ostream& err);

}  // namespace Cradlewick::App
