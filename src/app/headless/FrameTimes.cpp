/*
 * Keeps the running maxima of frame and analytics time, and formats them with the start and exit
 * figures as one line.
 */
#include "app/headless/FrameTimes.h"

#include <cstdio>

namespace Cradlewick::App {
namespace {

double Milliseconds(FrameTimes::Duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

void FrameTimes::Add(std::int64_t frame, Duration wall, Duration analytics) {
    // The test for 0 lets the first frame in whatever its length. After that only a strictly
    // longer one replaces it, so a tie keeps the earlier frame.
    if (longestFrameAt == 0 || wall > longestFrame) {
        longestFrame = wall;
        longestFrameAt = frame;
    }
    // Kept apart from the frame maximum, as the two may fall in different frames. A frame with
    // zero analytics time never gets in, which leaves the frame number at 0.
    if (analytics > longestAnalytics) {
        longestAnalytics = analytics;
        longestAnalyticsAt = frame;
    }
}

std::string FrameTimesLine(const FrameTimes& times) {
    char line[224];
    std::snprintf(line, sizeof line,
                  "longest frame %.3f ms (frame %lld), longest in analytics %.3f ms (frame %lld), analytics at "
                  "start %.3f ms, at exit %.3f ms",
                  Milliseconds(times.longestFrame), static_cast<long long>(times.longestFrameAt),
                  Milliseconds(times.longestAnalytics), static_cast<long long>(times.longestAnalyticsAt),
                  Milliseconds(times.analyticsAtStart), Milliseconds(times.analyticsAtExit));
    return line;
}

}  // namespace Cradlewick::App
