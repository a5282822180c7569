#pragma once
// EventAnalyticsPlayTimeLogger: counts the total play time over all runs and sends "play_time" at its
// milestones: every minute up to 10 minutes, then every 5 minutes (15, 20, ...).
//
// Time counts in ticks of exactly one second: once a second or more of frame time has gathered (to a
// microsecond, as float frame times lose a little), the total grows by 1 s (the rest of that frame's
// time is dropped), is saved under "AllPlayTime" as a duration text ("00:09:59", "1.00:00:00") and, if
// it has reached the next milestone, reported. Only frames count, at the world's time scale.
//
// A stored total that does not read as a duration, or is negative, is damaged: it counts from zero, one
// line on stderr names the key, and the stored text stays until the first tick saves the new total. A
// milestone beyond the int range of minutes is sent as the int maximum.
#include "analytics/DurationText.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "model/SavedRecord.h"

class EventAnalytics;

class EventAnalyticsPlayTimeLogger : public Engine::Component {
public:
    static constexpr const char* AllPlayTimeKey = "AllPlayTime";
    static constexpr int TimeAfterChangeIntervalInMinutes = 10;
    static constexpr int FirstIntervalInMinutes = 1;
    static constexpr int SecondIntervalInMinutes = 5;
    static constexpr float DelayBetweenAddIntervalInSeconds = 1.0f;

    // The total counted so far (after the start, the stored one).
    Cradlewick::Analytics::Ticks Time() const { return _time; }

    // Scene setting, required.
    Engine::Ref<EventAnalytics> _eventAnalytics;

protected:
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

private:
    void SetAllPlayTime(const std::string& value);

    Cradlewick::Analytics::Ticks _time{0};
    // In double, and a second counts from a hair below: sixty float frames of 1/60 s (or fifty of 0.02 s)
    // add up to just under 1, which would stretch every tick by a frame.
    double _elapsedTime = 0.0;
    Cradlewick::Model::SavedRecord _allPlayTime{AllPlayTimeKey};
};
