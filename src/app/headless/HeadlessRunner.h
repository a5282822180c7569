#pragma once
// Runs a session without a window: `frames` frames as fast as they go, with the progress line of a long
// run on `progress` (null: none), then closes it. The caller writes the end (WriteRunEnd) and the
// "ran" line. With `times`, each frame is timed into it (FrameTimes.h), and the analytics client's sender
// is stopped, timed, just before the session closes (which would stop it first). A stop asked for by a
// signal while StopSignals catches them ends the run after the frame in progress, closed as at its last
// frame (StopSignals.h).
#include <cstdint>
#include <ostream>

#include "app/headless/FrameTimes.h"
#include "app/session/Session.h"

namespace Cradlewick::App {

SessionEnd RunHeadless(Session& session, std::int64_t frames, std::ostream* progress, FrameTimes* times = nullptr);

}  // namespace Cradlewick::App
