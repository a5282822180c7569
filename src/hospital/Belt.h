#pragma once
// Belt: scrolls the conveyor belt's texture ("_MainTex") vertically at _speed texture units per second.
// The offset grows without bound; the texture is expected to repeat.
#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Material;
}

class Belt : public Engine::Component {
public:
    static constexpr const char* kTextureProperty = "_MainTex";

    float CurrentOffsetY() const { return _currentOffsetY; }

    // Scene settings: the belt's material (required) and the scroll speed.
    Engine::Ref<Engine::Material> _beltMaterial;
    float _speed = 0.0f;

protected:
    void OnUpdate(float deltaTime) override;

private:
    float _currentOffsetY = 0.0f;
};
