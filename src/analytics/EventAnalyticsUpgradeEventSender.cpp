/*
 * Subscribes to each listed track on enable and passes its purchases to OnSoftSpent as they are
 * raised.
 */
#include "analytics/EventAnalyticsUpgradeEventSender.h"

#include <string>

#include "analytics/EventAnalytics.h"
#include "analytics/ModificationTypeName.h"

void EventAnalyticsUpgradeEventSender::OnEnable() {
    // Empty entries are skipped. The subscriptions are gathered in one set, so that OnDisable can
    // drop them together.
    for (const auto& ref : _tracks)
        if (UpgradeTrack* track = ref.Get())
            _subscriptions += track->Upgrading.Subscribe(this, &EventAnalyticsUpgradeEventSender::OnModificationUpgrading);
}

void EventAnalyticsUpgradeEventSender::OnDisable() { _subscriptions.Clear(); }

void EventAnalyticsUpgradeEventSender::OnModificationUpgrading(Cradlewick::Model::ModificationType modificationType,
                                                               int price) {
    _eventAnalytics->OnSoftSpent("Upgrade", std::string(ModificationTypeName(modificationType)), price);
}
