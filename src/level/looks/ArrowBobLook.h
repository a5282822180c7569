#pragma once
// ArrowBobLook: a tutorial arrow bobs over what it points at. On a child of the arrow's root, so only
// the arrow's own drawing moves, never the point the tutorial placed it at.
#include "engine/core/Component.h"

class ArrowBobLook final : public Engine::Component {
protected:
    void OnLateUpdate(float deltaTime) override;

private:
    float _phase = 0.0f;
};
