#pragma once
// EventAnalyticsUpgradeEventSender: reports every upgrade level bought in the shop as "soft_spent" of
// type "Upgrade", named after the track (its name in the track table, ModificationTypeName), for the
// price paid. Listens only while enabled, to every track of its list.
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "model/ModificationType.h"
#include "shop/UpgradeTrack.h"

class EventAnalytics;

class EventAnalyticsUpgradeEventSender : public Engine::Component {
public:
    // Scene settings: the scene's EventAnalytics (required) and the shop's tracks.
    Engine::Ref<EventAnalytics> _eventAnalytics;
    std::vector<Engine::Ref<UpgradeTrack>> _tracks;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnModificationUpgrading(Cradlewick::Model::ModificationType modificationType, int price);

    Engine::Subscriptions _subscriptions;
};
