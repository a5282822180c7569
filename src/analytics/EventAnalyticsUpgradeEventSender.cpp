/*
 * Forwards the Upgrading events of three shop presenters to EventAnalytics through one shared
 * handler. The handler needs no sender, since the event itself carries the track and the price.
 */
#include "analytics/EventAnalyticsUpgradeEventSender.h"

#include <string>

#include "analytics/EventAnalytics.h"
#include "analytics/ModificationTypeName.h"

void EventAnalyticsUpgradeEventSender::OnEnable() {
    _subscriptions += _playerSpeedModificationPresenter->Upgrading.Subscribe(
        this, &EventAnalyticsUpgradeEventSender::OnModificationUpgrading);
    _subscriptions += _motherSpeedModificationPresenter->Upgrading.Subscribe(
        this, &EventAnalyticsUpgradeEventSender::OnModificationUpgrading);
    _subscriptions += _birthSpeedModificationPresenter->Upgrading.Subscribe(
        this, &EventAnalyticsUpgradeEventSender::OnModificationUpgrading);
}

// Dropping all three at once keeps a later OnEnable from adding second subscriptions, which would
// report each upgrade twice.
void EventAnalyticsUpgradeEventSender::OnDisable() { _subscriptions.Clear(); }

void EventAnalyticsUpgradeEventSender::OnModificationUpgrading(Cradlewick::Model::ModificationType modificationType,
                                                               int price) {
    _eventAnalytics->OnSoftSpent("Upgrade", std::string(ModificationTypeName(modificationType)), price);
}
