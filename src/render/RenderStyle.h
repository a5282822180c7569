#pragma once
// The look of a frame: the light, the ambient sky and ground tints, the background. Plain values the app
// may tune; defaults give a bright, calm daylight.
#include "engine/core/Math.h"

namespace Cradlewick::Render {

struct RenderStyle {
    // Toward the light, world axes: from the upper left of a camera looking along +z, behind it enough
    // that the faces the camera sees (walls, furniture fronts) are lit, not grey.
    Engine::Vec3 toLight{-0.45f, 0.80f, -0.48f};
    Engine::Vec3 lightColor{0.50f, 0.48f, 0.44f};
    Engine::Vec3 skyAmbient{0.66f, 0.68f, 0.74f};
    Engine::Vec3 groundAmbient{0.54f, 0.51f, 0.50f};
    Engine::Vec3 background{0.80f, 0.87f, 0.92f};
    float shadowHeight = 0.012f;  // blob shadows lie this far above y = 0
};

}  // namespace Cradlewick::Render
