#pragma once
// BeltMaterialLook: the belt's stripes follow the Material the conveyor's root carries. The material
// is added after the look is built, so it is looked up when the scene is created. On the belt object,
// a child of the conveyor's root.
#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Shape;
}

class BeltMaterialLook final : public Engine::Component {
public:
    // Scene settings.
    Engine::Ref<Engine::Shape> _belt;

protected:
    void OnCreate() override;
};
