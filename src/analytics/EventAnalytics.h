#pragma once
// EventAnalytics: the game's side of the analytics client. On creation it takes the client, switches its
// logging on and initialises it; on start (every component enabled, so the balance is loaded) it records
// the registration day once, counts the start, sets the player's days in game and number of starts, and
// sends "game_start". The senders of the other events go through OnSoftSpent and LogTime.
//
// Every event is preceded by the user property "current_soft", the balance at that moment. Nothing is
// read back from the client; every call is fire-and-forget.
//
// Saved: "RegDay" (the first start's date at 00:00:00 as the device culture's general date-and-time
// text), "SessionCount" (starts so far, this one included; the count stops at the int maximum). A stored
// count the game never writes (below 1, not an int) is damaged: one line on stderr names the key and the
// start counts as the first. A "RegDay" that does not read back in the culture (the device's culture has
// changed, the text is damaged) is rewritten as today, and that start counts 0 days in game; one line on
// stderr names the key.
#include <chrono>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/Culture.h"
#include "analytics/DateText.h"
#include "base/Ref.h"
#include "engine/core/Component.h"

class MoneyHolder;

namespace Engine::Analytics {
class Client;
}

class EventAnalytics : public Engine::Component {
public:
    static constexpr const char* RegDayKey = "RegDay";
    static constexpr const char* SessionCountKey = "SessionCount";

    // "soft_spent" with "type", "name" and "amount", in that order. Legal once created.
    void OnSoftSpent(const std::string& productType, const std::string& productName, int amount);
    // "play_time" with "elapsed_minutes". Legal once created.
    void LogTime(int elapsedMinutes);

    // Scene settings.
    Engine::Ref<MoneyHolder> _moneyHolder;  // required: the player's
    std::string _apiKey;                    // empty: the key of the analytics settings (engine/analytics/Settings.h)

    // Where the client, the culture and the day come from; the defaults are the device's. Tools and tests
    // replace them before creation. A client given here is not owned and must outlive this component.
    Engine::Analytics::Client* _clientOverride = nullptr;
    Cradlewick::Analytics::Culture _culture = Cradlewick::Analytics::Culture::Device();
    std::function<std::chrono::year_month_day()> _today;  // empty: the local calendar's today

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void FireEvent(const std::string& eventName, const nlohmann::ordered_json& eventProps);
    void SetBasicProperty(int sessionCount);
    Cradlewick::Analytics::LocalDateTime Today() const;

    std::string RegDay() const;
    void SetRegDay(const std::string& value);

    Engine::Analytics::Client* _client = nullptr;
};
