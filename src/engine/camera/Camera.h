#pragma once
// Camera: the real camera, the one the renderer draws from. Its object's transform is its pose. A
// CameraBrain on the same object drives it from the virtual cameras; without one it stays where the
// scene puts it.
#include "engine/core/Component.h"

namespace Engine {

class World;

class Camera final : public Component {
public:
    // The main camera of `world`: the first camera marked main (depth first, in sibling order) whose
    // object is active and which is enabled; null when there is none. Components look it up on
    // creation: during a scene build every camera of the scene counts, created yet or not.
    static Camera* Main(World& world);

    // Scene settings.
    bool _isMain = true;
    float _fieldOfView = 40.0f;  // vertical, degrees
};

}  // namespace Engine
