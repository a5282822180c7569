#include "analytics/EventAnalyticsPlayTimeLogger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "analytics/EventAnalytics.h"

using Cradlewick::Analytics::FormatDuration;
using Cradlewick::Analytics::ParseDuration;
using Cradlewick::Analytics::Ticks;
using Cradlewick::Analytics::TotalMinutes;

namespace {
// Far above what float frame times lose over a second (about 1e-7 s), far below any frame.
constexpr double kTickSlack = 1e-6;
}  // namespace

void EventAnalyticsPlayTimeLogger::OnStart() {
    _time = Ticks(0);
    const std::string zero = FormatDuration(_time);
    const std::optional<std::string> text = _allPlayTime.ReadText(zero);
    if (!text) return;
    // The game never writes a negative total; counted on, it would report milestones below zero. A
    // damaged text must not stop the game from starting: the count begins again, and the first tick's
    // total replaces it.
    if (const auto stored = ParseDuration(*text); stored && *stored >= Ticks(0))
        _time = *stored;
    else
        _allPlayTime.Damaged("not a total play time of zero or more", zero);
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

void EventAnalyticsPlayTimeLogger::SetAllPlayTime(const std::string& value) { _allPlayTime.WriteText(value); }
