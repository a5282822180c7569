#pragma once
// MoneyMagnit: the point on the player that notes fly to. Attract flies a note from where it is to the
// magnet's world position of that moment (it does not follow the player afterwards), raises Attracted
// with the note's value on arrival, shrinks the note and destroys it.
//
// The note must have no parent (MoneyZone::Remove leaves it so). Once started, the flight, shrinking and
// destruction run to the end even if the magnet is destroyed meanwhile; only Attracted is then lost.
#include "base/Event.h"
#include "engine/core/Component.h"

class Dollar;

class MoneyMagnit : public Engine::Component {
public:
    void Attract(Dollar* dollar);

    // The value of a note that has arrived.
    Engine::Event<int> Attracted;

    // Scene settings, seconds.
    float _attractDuration = 0.05f;
    float _reduceDuration = 0.1f;
};
