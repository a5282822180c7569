#pragma once
// The game's colours: the builders' footprints and the parts of the richer looks.
#include "engine/core/Math.h"

namespace Cradlewick::Level::Palette {

inline constexpr glm::vec4 FloorA{0.95f, 0.93f, 0.89f, 1.0f};
inline constexpr glm::vec4 FloorB{0.87f, 0.93f, 0.95f, 1.0f};
inline constexpr glm::vec4 FloorC{0.94f, 0.90f, 0.97f, 1.0f};
// The areas' floors in the level's order: each wing a tint of its own, the first three apart.
inline constexpr glm::vec4 FloorTints[] = {FloorA, FloorB, FloorC};
inline constexpr glm::vec4 Wall{0.98f, 0.98f, 0.99f, 1.0f};
inline constexpr glm::vec4 WallStripe{0.45f, 0.72f, 0.80f, 1.0f};
inline constexpr glm::vec4 Bed{0.62f, 0.80f, 0.96f, 1.0f};
inline constexpr glm::vec4 Player{0.27f, 0.63f, 0.82f, 1.0f};
inline constexpr glm::vec4 Gowns[] = {{0.98f, 0.76f, 0.83f, 1.0f}, {0.78f, 0.90f, 0.74f, 1.0f},
                                       {0.97f, 0.88f, 0.66f, 1.0f}, {0.80f, 0.76f, 0.96f, 1.0f}};
inline constexpr glm::vec4 Baby{1.0f, 0.72f, 0.78f, 1.0f};
inline constexpr glm::vec4 Diapered{0.88f, 0.94f, 1.0f, 1.0f};
inline constexpr glm::vec4 Money{0.35f, 0.75f, 0.40f, 1.0f};
inline constexpr glm::vec4 Zone{0.55f, 0.80f, 0.95f, 0.6f};
inline constexpr glm::vec4 BuyZone{0.30f, 0.70f, 0.40f, 0.5f};
inline constexpr glm::vec4 Furniture{0.85f, 0.80f, 0.72f, 1.0f};
inline constexpr glm::vec4 Gate{0.75f, 0.75f, 0.78f, 1.0f};

// The pieces of the richer looks.
inline constexpr glm::vec4 Skin{0.99f, 0.84f, 0.72f, 1.0f};
inline constexpr glm::vec4 Hair{0.42f, 0.30f, 0.26f, 1.0f};
inline constexpr glm::vec4 Eye{0.20f, 0.22f, 0.30f, 1.0f};
inline constexpr glm::vec4 Sheet{0.99f, 0.99f, 1.0f, 1.0f};
inline constexpr glm::vec4 MoneyLight{0.62f, 0.88f, 0.62f, 1.0f};
inline constexpr glm::vec4 Metal{0.80f, 0.84f, 0.88f, 1.0f};
inline constexpr glm::vec4 Belt{0.42f, 0.47f, 0.55f, 1.0f};
inline constexpr glm::vec4 Wood{0.98f, 0.85f, 0.62f, 1.0f};
inline constexpr glm::vec4 ZoneShade{0.20f, 0.30f, 0.40f, 0.18f};
inline constexpr glm::vec4 ZoneFill{0.38f, 0.80f, 0.45f, 0.75f};
inline constexpr glm::vec4 Shop{0.99f, 0.78f, 0.35f, 1.0f};
inline constexpr glm::vec4 Arrow{1.0f, 0.62f, 0.20f, 1.0f};
inline constexpr glm::vec4 Door{0.70f, 0.84f, 0.90f, 1.0f};


// Outside the building: a lawn apart from the pale floors, paths, props.
inline constexpr glm::vec4 Lawn{0.66f, 0.84f, 0.60f, 1.0f};
inline constexpr glm::vec4 PathStone{0.93f, 0.88f, 0.78f, 1.0f};
inline constexpr glm::vec4 Leaves{0.45f, 0.74f, 0.50f, 1.0f};
inline constexpr glm::vec4 BushLeaves{0.52f, 0.80f, 0.54f, 1.0f};
inline constexpr glm::vec4 LampPost{0.62f, 0.66f, 0.72f, 1.0f};
inline constexpr glm::vec4 Trunk{0.68f, 0.52f, 0.42f, 1.0f};
inline constexpr glm::vec4 Blossom{0.99f, 0.74f, 0.80f, 1.0f};
inline constexpr glm::vec4 Ambulance{0.98f, 0.97f, 0.96f, 1.0f};
inline constexpr glm::vec4 AmbulanceStripe{0.93f, 0.42f, 0.42f, 1.0f};
inline constexpr glm::vec4 Glass{0.55f, 0.72f, 0.86f, 1.0f};
inline constexpr glm::vec4 Tyre{0.32f, 0.34f, 0.40f, 1.0f};
inline constexpr glm::vec4 Bulb{1.0f, 0.95f, 0.72f, 1.0f};
// A wing still to buy: its floor ghosted into the lawn, its edge a dim dashed line.
inline constexpr glm::vec4 GhostLine{0.48f, 0.60f, 0.56f, 1.0f};
// The buy zones' dashes: dark enough to read on the pale floors.
inline constexpr glm::vec4 BuyZoneDash{0.24f, 0.56f, 0.46f, 1.0f};
inline constexpr glm::vec4 SignBoard{0.36f, 0.64f, 0.78f, 1.0f};
inline constexpr glm::vec4 WallCap{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace Cradlewick::Level::Palette
