#pragma once
// EventAnalyticsBuyZoneEventSender: reports every buy zone the player pays off as "soft_spent" of type
// "Buying an object", named after what the zone unlocks, for the zone's full price (also when it was paid
// over several visits or runs). Zones restored as paid on start raise no Unlocked, so they send nothing.
// Listens only while enabled.
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"

class BuyZonePresenter;
class EventAnalytics;

class EventAnalyticsBuyZoneEventSender : public Engine::Component {
public:
    // Scene settings: the scene's EventAnalytics (required) and the zones whose purchases are reported,
    // subscribed in list order (an empty entry is skipped).
    Engine::Ref<EventAnalytics> _eventAnalytics;
    std::vector<Engine::Ref<BuyZonePresenter>> _buyZones;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnZoneUnlocked(BuyZonePresenter* zone);

    Engine::Subscriptions _subscriptions;
};
