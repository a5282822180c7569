#pragma once
// RunWindow: the hospital game in a window until it is closed, or, with --screenshot FILE, for --frames
// N frames (vsync and sound off, as fast as it goes) after which the last frame is saved as a PNG.
//
// Every frame advances the game by the run's fixed step (--dt), as headless runs do, so a session's
// recording (--record) replays frame for frame with --input (headless or in the window) under the same
// seed and step; the 60 fps cap and vsync keep that step in real time. `game` is the checked game of the
// options (RunApp has read its level and the script), `script` (from --input) is played into it as
// headless runs play it; --seed, --prefs, --autoplay, --timeline and --dump-state mean what they mean
// there (the outputs are written when the window closes).
// Returns the exit status: 0 after a clean close or a written picture, 1 when no window could be opened
// (one line on `err` saying so and how to run headless), the recording could not be opened or the store
// is in use by another game (one line each, nothing written), the picture or an output could not be
// written, or the recording failed.
#include <memory>
#include <optional>
#include <ostream>

#include "app/cli/Options.h"
#include "app/game/Game.h"
#include "app/input/InputPlayer.h"

namespace Cradlewick::App {

int RunWindow(const Options& options, std::unique_ptr<Game> game, std::optional<InputPlayer> script, std::ostream& out,
              std::ostream& err);

}  // namespace Cradlewick::App
