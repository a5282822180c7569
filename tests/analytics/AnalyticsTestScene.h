#pragma once
// A scene for the analytics tests: the player's money holder, EventAnalytics and the play-time logger,
// talking to a client of the test's own (no endpoint: rows only gather) whose queued rows are written
// down as short lines:
//   set once reg_day="23/12/26"     set session_count=1     game_start {"count":1}
// Restart() ends the run (the world goes, as on quitting) and starts the next on the same store.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/EventAnalytics.h"
#include "analytics/EventAnalyticsPlayTimeLogger.h"
#include "base/PreferenceStore.h"
#include "economy/MoneyHolder.h"
#include "engine/analytics/Client.h"
#include "engine/core/World.h"
#include "MemoryPreferencesScope.h"

namespace AnalyticsTesting {

using namespace std::chrono;
using Cradlewick::Analytics::Culture;

inline std::string Describe(const nlohmann::ordered_json& row) {
    const std::string type = row.at("event_type").get<std::string>();
    if (type == "$identify") {
        const auto& operations = row.at("user_properties");
        const auto operation = operations.begin();
        const auto property = operation.value().begin();
        return std::string(operation.key() == "$setOnce" ? "set once " : "set ") + property.key() + "=" +
               property.value().dump();
    }
    return type + " " + row.at("event_properties").dump();
}

// The rows queued while it lives.
class Outbox {
public:
    explicit Outbox(Engine::Analytics::Client& client)
        : _subscription(client.Queued().Subscribe([this](const nlohmann::ordered_json& row) { lines.push_back(Describe(row)); })) {}
    // The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;

private:
    Engine::Subscription _subscription;
};

class AnalyticsScene {
public:
    // Extra objects of a run, built with the scene after EventAnalytics (senders, zones, a player of its
    // own, which it then hands to analytics->_moneyHolder and `holder`).
    using Extra = std::function<void(Engine::World&, AnalyticsScene&)>;

    void Start(year_month_day day, Extra extra = {}) {
        today = day;
        world = std::make_unique<Engine::World>();
        world->LoadScene([&](Engine::World& w) {
            if (makeHolder) holder = &w.CreateObject("Player").AddComponent<MoneyHolder>();
            Engine::GameObject& object = w.CreateObject("Analytics");
            analytics = &object.AddComponent<EventAnalytics>();
            analytics->_moneyHolder = holder;
            analytics->_clientOverride = &client;
            analytics->_culture = culture;
            analytics->_today = [this] { return today; };
            logger = &object.AddComponent<EventAnalyticsPlayTimeLogger>();
            logger->_eventAnalytics = analytics;
            if (extra) extra(w, *this);
        });
    }
    // Quits (every object disabled and destroyed) and starts again on `day`.
    void Restart(year_month_day day, Extra extra = {}) {
        Quit();
        Start(day, std::move(extra));
    }
    void Quit() {
        world.reset();
        holder = nullptr;
        analytics = nullptr;
        logger = nullptr;
    }
    std::string Stored(const char* key) const { return Engine::Preferences().GetString(key); }

    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    Engine::Analytics::Client client;  // no endpoint: nothing is sent
    Outbox outbox{client};
    Culture culture = *Culture::Named("C");
    year_month_day today{year{2026}, December, day{23}};
    std::unique_ptr<Engine::World> world;
    bool makeHolder = true;  // false: the Extra builds the player
    MoneyHolder* holder = nullptr;
    EventAnalytics* analytics = nullptr;
    EventAnalyticsPlayTimeLogger* logger = nullptr;
};

}  // namespace AnalyticsTesting
