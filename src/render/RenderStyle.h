#pragma once
// The look of a frame: the light, the ambient sky and ground tints, the background. Plain values the app
// may tune; defaults give a bright, calm daylight.
#include "engine/core/Math.h"

namespace Cradlewick::Render {

struct RenderStyle {
    // Toward the light, world axes: from the upper left of a camera looking along +z, a little behind it.
    Engine::Vec3 toLight{-0.45f, 0.85f, -0.30f};
    Engine::Vec3 lightColor{0.50f, 0.48f, 0.44f};
    Engine::Vec3 skyAmbient{0.66f, 0.68f, 0.74f};
    Engine::Vec3 groundAmbient{0.50f, 0.47f, 0.46f};
    Engine::Vec3 background{0.80f, 0.87f, 0.92f};
    float shadowHeight = 0.012f;  // blob shadows lie this far above y = 0
};

}  // namespace Cradlewick::Render
