#pragma once
// A rectangle on the floor: centre (x, z), size (along x, along z), turned by `yaw` degrees about y.
#include "engine/core/Math.h"

namespace Cradlewick::Level {

struct FloorRect {
    Engine::Vec2 center{0.0f};
    Engine::Vec2 size{1.0f};
    float yaw = 0.0f;
};

}  // namespace Cradlewick::Level
