#pragma once
// PaymentNotes: on a buy zone, the money seen going in. While the player pays into the zone
// (BuyZonePresenter::Paid), notes fly from over the player into the zone on a short arc, at most
// _notesPerSecond a second however many dollars go (a payment of 1 a frame or 30 a frame looks alike),
// and each vanishes as it lands. The notes are plain copies of _note (the note's look, no stack item):
// the world owns them, this refers to those in flight and destroys each at the end of its flight.
//
// _presenter and _note are required (checked on creation: InvalidOperationError naming the object).
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

class BuyZonePresenter;
class MoneyHolder;

// Marks the root of a note flying into a buy zone.
class FlyingNote final : public Engine::Component {};

class PaymentNotes final : public Engine::Component {
public:
    // Notes in flight now.
    int InFlight() const;

    // Scene settings.
    Engine::Ref<BuyZonePresenter> _presenter;
    Engine::Template<FlyingNote> _note;
    float _notesPerSecond = 6.0f;
    float _flightSeconds = 0.5f;
    float _arcHeight = 1.5f;      // how far the arc rises over its straight line
    float _launchHeight = 1.3f;   // over the player's origin
    float _landingHeight = 0.1f;  // over the zone's floor
    // The notes land around the zone's middle, each a little further round than the last (the golden
    // angle), so they read as a shower rather than one spot under the zone's price.
    float _landingSpread = 0.8f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPaid(MoneyHolder* holder, int amount);

    std::vector<Engine::Ref<FlyingNote>> _flying;
    double _lastLaunch = -1e9;
    int _launched = 0;
    Engine::Subscription _onPaid;
};
