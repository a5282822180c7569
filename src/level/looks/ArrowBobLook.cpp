/*
 * Swings the object's height by a sine, 0.25 either way, overwriting its local position.
 */
#include "level/looks/ArrowBobLook.h"

#include <cmath>

#include "engine/core/Transform.h"

void ArrowBobLook::OnLateUpdate(float deltaTime) {
    _phase += deltaTime * 4.0f;
    GetTransform().SetLocalPosition(Engine::Vec3{0.0f, 0.25f * std::sin(_phase), 0.0f});
}
