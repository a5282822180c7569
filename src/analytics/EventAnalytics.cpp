/*
 * Turns moments of the game into calls on the analytics client. OnCreate has to run first, as it
 * sets the client pointer that the other methods send through. OnStart then works from two
 * preference keys, the registration day and the start count, and sets the user properties drawn
 * from them before "game_start" goes out. All events pass through FireEvent, which puts the
 * current balance in front of them.
 */
#include "analytics/EventAnalytics.h"

#include <limits>

#include "base/PreferenceStore.h"
#include "economy/MoneyHolder.h"
#include "engine/analytics/Client.h"
#include "model/SavedRecord.h"

using Cradlewick::Analytics::FormatDayMonthYear;
using Cradlewick::Analytics::FormatGeneralDate;
using Cradlewick::Analytics::LocalDateTime;
using Cradlewick::Analytics::ParseGeneralDate;
using Cradlewick::Analytics::WholeDaysBetween;

void EventAnalytics::OnCreate() {
    _client = _clientOverride ? _clientOverride : &Engine::Analytics::Client::Default();
    _client->SetLogging(true);
    _client->Initialize(_apiKey);
}

void EventAnalytics::OnStart() {
    // The key's presence alone marks a first start, so "reg_day" is not sent again when a later
    // start finds the text unreadable; SetBasicProperty deals with that case.
    if (!Engine::Preferences().HasKey(RegDayKey)) {
        const LocalDateTime today = Today();
        SetRegDay(FormatGeneralDate(today, _culture));
        _client->SetUserPropertyOnce("reg_day", FormatDayMonthYear(today.date, _culture));
    }
    // The count stops at the int maximum. A stored count the game never writes (below 1, not a number)
    // is damaged: said in one line, and this start counts as the first.
    Cradlewick::Model::SavedRecord sessionCount(SessionCountKey, "this start counts as the first");
    // The 0 for a missing or refused count becomes 1 below, and a stored 4 becomes 5. The maximum
    // is tested before adding, since adding 1 to it would overflow.
    const int stored = sessionCount.ReadInt(1, std::numeric_limits<int>::max(), 0).value_or(0);
    const int count = stored == std::numeric_limits<int>::max() ? stored : stored + 1;
    sessionCount.WriteInt(count);
    SetBasicProperty(count);
    FireEvent("game_start", {{"count", count}});
}

void EventAnalytics::OnSoftSpent(const std::string& productType, const std::string& productName, int amount) {
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    props["type"] = productType;
    props["name"] = productName;
    props["amount"] = amount;
    FireEvent("soft_spent", props);
}

void EventAnalytics::LogTime(int elapsedMinutes) { FireEvent("play_time", {{"elapsed_minutes", elapsedMinutes}}); }

void EventAnalytics::FireEvent(const std::string& eventName, const nlohmann::ordered_json& eventProps) {
    _client->SetUserProperty("current_soft", _moneyHolder->Value());
    _client->LogEvent(eventName, eventProps);
}

void EventAnalytics::SetBasicProperty(int sessionCount) {
    const LocalDateTime today = Today();
    int days = 0;
    // The text must be read in the culture that wrote it. When it cannot be, days stays at 0.
    if (const auto regDay = ParseGeneralDate(RegDay(), _culture)) {
        days = WholeDaysBetween(*regDay, today);
    } else {
        // Left as it is, the text would fail every later start too; today is a readable new beginning.
        Cradlewick::Model::ReportStoredValue(RegDayKey, "does not read as a registration day in the device's culture",
                                             RegDay(), "it is now today");
        SetRegDay(FormatGeneralDate(today, _culture));
    }
    _client->SetUserProperty("days_in_game", days);
    _client->SetUserProperty("session_count", sessionCount);
}

LocalDateTime EventAnalytics::Today() const {
    // An injected day wins over the local calendar.
    return LocalDateTime{_today ? _today() : Cradlewick::Analytics::LocalToday()};
}

std::string EventAnalytics::RegDay() const {
    // Without a stored day, today stands in, which gives 0 days in game.
    if (!Engine::Preferences().HasKey(RegDayKey)) return FormatGeneralDate(Today(), _culture);
    return Engine::Preferences().GetString(RegDayKey);
}

void EventAnalytics::SetRegDay(const std::string& value) { Engine::Preferences().SetString(RegDayKey, value); }
