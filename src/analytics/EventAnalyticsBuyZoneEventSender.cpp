/*
 * Turns each zone's Unlocked event into one OnSoftSpent call on the scene's EventAnalytics.
 * OnEnable collects the subscriptions and OnDisable clears them, so enabling again subscribes anew
 * instead of reporting a purchase twice.
 */
#include "analytics/EventAnalyticsBuyZoneEventSender.h"

#include <string>

#include "analytics/EventAnalytics.h"
#include "economy/BuyZonePresenter.h"
#include "economy/UnlockableObject.h"

void EventAnalyticsBuyZoneEventSender::OnEnable() {
    for (const Engine::Ref<BuyZonePresenter>& zone : _buyZones)
        if (zone) _subscriptions += zone->Unlocked.Subscribe(this, &EventAnalyticsBuyZoneEventSender::OnZoneUnlocked);
}

void EventAnalyticsBuyZoneEventSender::OnDisable() { _subscriptions.Clear(); }

void EventAnalyticsBuyZoneEventSender::OnZoneUnlocked(BuyZonePresenter* zone) {
    _eventAnalytics->OnSoftSpent("Buying an object", std::string(ToString(zone->UnlockableObject()->Type())),
                                 zone->TotalCost());
}
