/*
 * Gives the parent's material to the belt shape once, at creation, and sets its stripe scale;
 * without a parent, material or belt nothing changes.
 */
#include "level/looks/BeltMaterialLook.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Material.h"
#include "engine/scene/Shape.h"

void BeltMaterialLook::OnCreate() {
    Engine::Transform* parent = GetTransform().Parent();
    Engine::Material* material = parent ? parent->GetGameObject().GetComponent<Engine::Material>() : nullptr;
    if (Engine::Shape* belt = _belt.Get(); belt && material) {
        belt->_material = material;
        material->SetTextureScale(belt->_textureProperty, Engine::Vec2{1.0f, 1.6f});
    }
}
