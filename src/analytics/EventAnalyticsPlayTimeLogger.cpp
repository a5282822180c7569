#include "analytics/EventAnalyticsPlayTimeLogger.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "analytics/EventAnalytics.h"
#include "engine/prefs/PreferenceStore.h"

using Cradlewick::Analytics::FormatDuration;
using Cradlewick::Analytics::ParseDuration;
using Cradlewick::Analytics::Ticks;
using Cradlewick::Analytics::TotalMinutes;

void EventAnalyticsPlayTimeLogger::OnStart() {
    if (const auto stored = ParseDuration(AllPlayTime())) {
        _time = *stored;
    } else {
        // A damaged text must not stop the game from starting; the count begins again.
        std::fprintf(stderr, "cradlewick: the stored total play time does not read as a duration; counting from zero\n");
        _time = Ticks(0);
    }
}

void EventAnalyticsPlayTimeLogger::OnUpdate(float deltaTime) {
    _elapsedTime += deltaTime;
    if (_elapsedTime < DelayBetweenAddIntervalInSeconds) return;

    const double minutes = TotalMinutes(_time);
    const auto whole = static_cast<long long>(std::trunc(minutes));
    const int interval = minutes >= TimeAfterChangeIntervalInMinutes ? SecondIntervalInMinutes : FirstIntervalInMinutes;
    const long long threshold = whole - whole % interval + interval;

    _time += std::chrono::seconds(1);
    SetAllPlayTime(FormatDuration(_time));
    _elapsedTime = 0.0f;

    const double now = TotalMinutes(_time);
    if (now >= static_cast<double>(threshold)) _eventAnalytics->LogTime(static_cast<int>(std::trunc(now)));
}

std::string EventAnalyticsPlayTimeLogger::AllPlayTime() const {
    return Engine::Preferences().GetString(AllPlayTimeKey, FormatDuration(Ticks(0)));
}

void EventAnalyticsPlayTimeLogger::SetAllPlayTime(const std::string& value) {
    Engine::Preferences().SetString(AllPlayTimeKey, value);
}
