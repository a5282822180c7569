#include "analytics/EventAnalyticsPlayTimeLogger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "analytics/EventAnalytics.h"
#include "engine/prefs/PreferenceStore.h"

using Cradlewick::Analytics::FormatDuration;
using Cradlewick::Analytics::ParseDuration;
using Cradlewick::Analytics::Ticks;
using Cradlewick::Analytics::TotalMinutes;

namespace {
// Far above what float frame times lose over a second (about 1e-7 s), far below any frame.
constexpr double kTickSlack = 1e-6;
}  // namespace

void EventAnalyticsPlayTimeLogger::OnStart() {
    // The game never writes a negative total; counted on, it would report milestones below zero.
    if (const auto stored = ParseDuration(AllPlayTime()); stored && *stored >= Ticks(0)) {
        _time = *stored;
    } else {
        // A damaged text must not stop the game from starting; the count begins again.
        std::fprintf(stderr, "cradlewick: the stored total play time does not read as a duration of zero or more; counting from zero\n");
        _time = Ticks(0);
    }
}

void EventAnalyticsPlayTimeLogger::OnUpdate(float deltaTime) {
    _elapsedTime += deltaTime;
    if (_elapsedTime + kTickSlack < DelayBetweenAddIntervalInSeconds) return;

    const double minutes = TotalMinutes(_time);
    const auto whole = static_cast<long long>(std::trunc(minutes));
    const int interval = minutes >= TimeAfterChangeIntervalInMinutes ? SecondIntervalInMinutes : FirstIntervalInMinutes;
    const long long threshold = whole - whole % interval + interval;

    _time += std::chrono::seconds(1);
    SetAllPlayTime(FormatDuration(_time));
    _elapsedTime = 0.0;

    const double now = TotalMinutes(_time);
    // A total read from the store may hold more minutes than an int: the event carries the most it can.
    constexpr double kMostMinutes = std::numeric_limits<int>::max();
    if (now >= static_cast<double>(threshold))
        _eventAnalytics->LogTime(static_cast<int>(std::min(std::trunc(now), kMostMinutes)));
}

std::string EventAnalyticsPlayTimeLogger::AllPlayTime() const {
    return Engine::Preferences().GetString(AllPlayTimeKey, FormatDuration(Ticks(0)));
}

void EventAnalyticsPlayTimeLogger::SetAllPlayTime(const std::string& value) {
    Engine::Preferences().SetString(AllPlayTimeKey, value);
}
