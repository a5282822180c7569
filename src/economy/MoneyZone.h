#pragma once
// MoneyZone: a place where notes pile up in a box layout and are taken off from the top, newest first.
// There is no capacity limit. The zone refers to its notes; the world owns them.
#include <vector>

#include "base/Ref.h"
#include "engine/core/Component.h"

class BoxStackHolder;
class Dollar;

class MoneyZone : public Engine::Component {
public:
    int Dollars() const { return static_cast<int>(_dollars.size()); }
    // Puts the note on the pile (it flies to its cell). Called by the mothers paying.
    void Add(Dollar* dollar);
    // Takes the newest note off the pile: it leaves the layout with no parent and its animations
    // finished. Throws InvalidOperationError("No money") when the zone is empty.
    Dollar* Remove();

    // Scene settings.
    Engine::Ref<BoxStackHolder> _moneyView;

private:
    std::vector<Engine::Ref<Dollar>> _dollars;  // oldest first
};
