#pragma once
// Runs a session without a window: `frames` frames as fast as they go, with the progress line of a long
// run on `progress` (null: none), then closes it. The caller writes the end (WriteRunEnd) and the
// "ran" line.
#include <cstdint>
#include <ostream>

#include "app/session/Session.h"

namespace Cradlewick::App {

SessionEnd RunHeadless(Session& session, std::int64_t frames, std::ostream* progress);

}  // namespace Cradlewick::App
