#pragma once
// What a headless run measures of its frames when asked (--frame-times): the longest frame's wall time,
// and the longest time in analytics in a frame, the game thread's wall time in the analytics client's calls
// during that frame (queueing events, handing done rows back to the store, waking the sender). Besides
// the frames: the client's work before the first frame (starting the sender) and after the last
// (stopping it, which may wait out its grace for a batch on its way). Waiting on the network in any of
// them shows here; scripts/reliability/analytics-faults holds these figures to its budgets.
#include <chrono>
#include <cstdint>
#include <string>

namespace Cradlewick::App {

struct FrameTimes {
    using Duration = std::chrono::nanoseconds;

    std::int64_t longestFrameAt = 0;  // the frame's number, from 1; 0: no frame ran
    Duration longestFrame{0};
    std::int64_t longestAnalyticsAt = 0;  // 0: no frame did analytics work
    Duration longestAnalytics{0};
    Duration analyticsAtStart{0}, analyticsAtExit{0};

    // Frame `frame` took `wall`, `analytics` of it in the client's calls.
    void Add(std::int64_t frame, Duration wall, Duration analytics);
};

// "longest frame 1.234 ms (frame 1), longest in analytics 0.012 ms (frame 3601), analytics at start
// 0.500 ms, at exit 0.020 ms": the run's last line with --frame-times (after "cradlewick: ").
std::string FrameTimesLine(const FrameTimes& times);

}  // namespace Cradlewick::App
