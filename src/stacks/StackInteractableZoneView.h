#pragma once
// Enlarges a zone's floor marking while a stack is being served there, and shrinks it back after.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class StackInteractableZoneView : public Engine::Component {
public:
    // Each finishes the marking's running animation first, so the new one starts from its end.
    void Enter();
    void Exit();

    // Scene settings.
    Engine::Ref<Engine::Transform> _underlay;
    float _enterSize = 1.1f;  // uniform scale while a stack is served
    float _animationDuration = 0.25f;

private:
    void ScaleUnderlay(float size);
};
