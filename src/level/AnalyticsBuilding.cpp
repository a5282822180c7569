/*
 * Creates the analytics objects and wires them to what the scene already holds. The EventAnalytics
 * component comes first because the senders and the logger all point to it, and the scene gets a
 * reference to it at the end.
 */
#include "level/AnalyticsBuilding.h"

#include "analytics/EventAnalytics.h"
#include "analytics/EventAnalyticsBuyZoneEventSender.h"
#include "analytics/EventAnalyticsPlayTimeLogger.h"
#include "analytics/EventAnalyticsUpgradeEventSender.h"
#include "level/AnalyticsSession.h"

namespace Cradlewick::Level {

void BuildAnalytics(Engine::World& world, LevelScene& scene) {
    // A root of its own: it outlives the scene when the debug panel reloads it.
    world.CreateObject("Analytics session").AddComponent<AnalyticsSession>();
    Engine::GameObject& object = world.CreateObject("Analytics");
    auto& analytics = object.AddComponent<EventAnalytics>();
    analytics._moneyHolder = scene.money;
    auto& zones = object.AddComponent<EventAnalyticsBuyZoneEventSender>();
    zones._eventAnalytics = &analytics;
    // Copies the list as it stands now; a buy zone added to the scene later is not in it.
    for (const auto& zone : scene.buyZones) zones._buyZones.push_back(zone);
    // A level without a shop gets no upgrade sender.
    if (scene.shop) {
        auto& upgrades = object.AddComponent<EventAnalyticsUpgradeEventSender>();
        upgrades._eventAnalytics = &analytics;
        upgrades._tracks = scene.tracks;
    }
    object.AddComponent<EventAnalyticsPlayTimeLogger>()._eventAnalytics = &analytics;
    scene.analytics = &analytics;
}

}  // namespace Cradlewick::Level
