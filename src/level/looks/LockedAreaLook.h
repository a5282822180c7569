#pragma once
// LockedAreaLook: the ghost of a wing still to buy (Look::LockedArea). It watches the wing's root and
// switches its own object off once the wing is active (bought now or restored at the start) and has
// grown to full size, so the ghost stays under the floor growing over it and is gone after.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class LockedAreaLook final : public Engine::Component {
public:
    // Scene setting: the wing's root.
    Engine::Ref<Engine::GameObject> _area;

protected:
    void OnLateUpdate(float deltaTime) override;
};
