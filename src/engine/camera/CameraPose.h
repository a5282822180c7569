#pragma once
// Where a camera stands and how it sees: world position, world rotation, vertical field of view.
#include "engine/core/Math.h"

namespace Engine {

struct CameraPose {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    float fieldOfView = 40.0f;  // vertical, degrees
};

}  // namespace Engine
