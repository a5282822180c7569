#pragma once
// The run's clock, the same headless and in the window: frame k (counted from 1) is at k * step,
// whatever the world's time scale, so scripts and recordings land in the same frames.
#include <cstdint>

namespace Cradlewick::App {

// The game time of frame `frame` (from 1).
inline double FrameTime(std::int64_t frame, double deltaTime) { return static_cast<double>(frame) * deltaTime; }

}  // namespace Cradlewick::App
