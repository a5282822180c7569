#pragma once
// What the renderer is told to draw for a level object: a primitive, its size and colour. The builder
// calls AddShape on everything visible; the palette lives here so the level reads the same everywhere.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Cradlewick::Level {

enum class ShapeKind { Box, Cylinder, Capsule, Sphere, Slab };

struct ShapeSpec {
    ShapeKind kind = ShapeKind::Box;
    Engine::Vec3 size{1.0f};
    Engine::Vec3 center{0.0f};
    glm::vec4 color{1.0f};
    bool blobShadow = false;
};

// Puts the drawable state on `object` (the renderer's Shape component once it is part of the engine).
void AddShape(Engine::GameObject& object, const ShapeSpec& shape);

namespace Palette {
inline constexpr glm::vec4 FloorA{0.93f, 0.95f, 0.96f, 1.0f};
inline constexpr glm::vec4 FloorB{0.88f, 0.92f, 0.95f, 1.0f};
inline constexpr glm::vec4 Wall{0.98f, 0.98f, 0.98f, 1.0f};
inline constexpr glm::vec4 WallStripe{0.45f, 0.72f, 0.80f, 1.0f};
inline constexpr glm::vec4 Bed{0.70f, 0.84f, 0.96f, 1.0f};
inline constexpr glm::vec4 Player{0.30f, 0.55f, 0.85f, 1.0f};
inline constexpr glm::vec4 Gowns[] = {{0.98f, 0.78f, 0.82f, 1.0f}, {0.80f, 0.90f, 0.72f, 1.0f},
                                       {0.95f, 0.88f, 0.65f, 1.0f}, {0.82f, 0.78f, 0.95f, 1.0f}};
inline constexpr glm::vec4 Baby{1.0f, 0.72f, 0.78f, 1.0f};
inline constexpr glm::vec4 Diapered{0.86f, 0.93f, 1.0f, 1.0f};
inline constexpr glm::vec4 Money{0.35f, 0.75f, 0.40f, 1.0f};
inline constexpr glm::vec4 Zone{0.55f, 0.80f, 0.95f, 0.6f};
inline constexpr glm::vec4 BuyZone{0.30f, 0.70f, 0.40f, 0.5f};
inline constexpr glm::vec4 Furniture{0.85f, 0.80f, 0.72f, 1.0f};
inline constexpr glm::vec4 Gate{0.75f, 0.75f, 0.78f, 1.0f};
}  // namespace Palette

}  // namespace Cradlewick::Level
