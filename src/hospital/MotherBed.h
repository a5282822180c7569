#pragma once
// MotherBed: a hospital bed, free or holding one mother, who lies attached to its container. Beds exist
// only once unlocked and are never removed.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Mother;

class MotherBed : public Engine::Component {
public:
    bool IsFree() const { return !_acceptedMother; }
    // Lays `mother` into the bed: her transform goes under the container at its origin, unturned; then
    // Accepted. Throws InvalidOperationError if the bed already holds a mother (callers test IsFree in
    // the same step).
    void Accept(Mother& mother);
    // True and the mother if the bed holds one; false and an empty reference otherwise.
    bool TryGetMother(Engine::Ref<Mother>& mother) const;
    // The mother given this bed, or null: a look that copies no handle.
    Mother* AcceptedMother() const { return _acceptedMother.Get(); }
    // Lets the mother go: she is detached where she lies (world position kept), turned to identity, and
    // the bed is free at once. Does nothing on a free bed. No event.
    void Free();

    // A mother has been placed in the bed.
    Engine::Event<> Accepted;

    // Template setting, required: where a lying mother is attached.
    Engine::Ref<Engine::Transform> _container;

private:
    Engine::Ref<Mother> _acceptedMother;
};
