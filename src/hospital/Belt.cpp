/*
 * Adds speed times frame time, so the scroll rate does not depend on frame rate.
 */
#include "hospital/Belt.h"

#include "engine/scene/Material.h"

void Belt::OnUpdate(float deltaTime) {
    _currentOffsetY += _speed * deltaTime;
    _beltMaterial->SetTextureOffset(kTextureProperty, Engine::Vec2{0.0f, _currentOffsetY});
}
