#pragma once
// What a navigation mesh is built from: floor rectangles and static furniture. Plain data; the level
// fills it (every floor area, also those still hidden, so an unlock later needs no rebuild).
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// A walkable rectangle on the x-z plane at height center.y, turned by `yaw` degrees about y
// (+90 turns its forward edge toward +x, as transforms do).
struct NavFloorArea {
    Vec3 center{0.0f};
    Vec2 size{1.0f, 1.0f};  // x, z
    float yaw = 0.0f;
    bool operator==(const NavFloorArea&) const = default;
};

// A piece of static furniture: a box whose footprint (widened by the agent radius) is not walkable.
struct NavFurnitureBox {
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    float yaw = 0.0f;
    bool operator==(const NavFurnitureBox&) const = default;
};

struct NavMeshInput {
    std::vector<NavFloorArea> floors;
    std::vector<NavFurnitureBox> furniture;
    bool operator==(const NavMeshInput&) const = default;
};

// How fine the mesh is and what kind of agent it is made for. Agents should not be wider than
// agentRadius: the mesh keeps that much room from walls and furniture.
struct NavMeshSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    int tileSize = 48;  // cells per tile side; obstacles rebuild only the tiles they touch
    int maxObstacles = 128;
    int maxAgents = 128;
    // How far a destination may lie off the mesh and still be mapped onto it (half extents).
    Vec3 destinationExtents{1.0f, 2.0f, 1.0f};
    // How far an agent switched on may stand off the mesh and still be put on it (half extents).
    Vec3 placementExtents{1.0f, 2.0f, 1.0f};
    bool operator==(const NavMeshSettings&) const = default;
};

}  // namespace Engine
