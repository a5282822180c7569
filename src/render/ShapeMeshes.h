#pragma once
// The unit meshes of the shape kinds, built in code once at start. One mesh per kind serves every size:
// the vertex shader places a vertex at
//     scaled * (half - r) + rounded * r
// where half is half the instance's size and r the kind's rounding radius (ShapeRounding), so bevels
// stay round whatever the size. A capsule's cross-section stretches to x and z (rounded.xz * half.xz)
// while its ends keep the height r. Normals are the vertex's `normal`, divided by the stretch for the
// kinds that stretch (cylinders, spheres, capsules).
//
// Triangles wind so that the cross product (b - a) x (c - a) of the placed positions points along the
// outward normal.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Shape.h"

namespace Cradlewick::Render {

using Engine::Vec3;

struct MeshVertex {
    Vec3 scaled;
    Vec3 rounded;
    Vec3 normal;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

enum class ShapeRounding {
    None,     // r = 0: the mesh is stretched to the size
    Bevel,    // r = min(kBevel, a fifth of the smallest extent)
    Capsule,  // r = half the smaller of x and z: the height of each end; the height is at least 2 r
};

inline constexpr float kBevel = 0.06f;

ShapeRounding RoundingOf(Engine::ShapeKind kind);
// The radius the shader uses for a shape of full size `size` (the same rule, for tests and bounds).
float RoundingRadius(Engine::ShapeKind kind, const Vec3& size);
// Where a vertex lands for a shape of full size `size` (what the vertex shader computes).
Vec3 PlaceVertex(const MeshVertex& vertex, Engine::ShapeKind kind, const Vec3& size);

// Two levels of detail: shapes a few pixels across are drawn from the coarse one, whose fewer vertices
// a software renderer shades one by one; up close the fine one keeps silhouettes round. Kinds with
// flat faces only have one mesh for both.
enum class MeshDetail { Fine, Coarse };
inline constexpr std::size_t kMeshDetailCount = 2;

Mesh BuildMesh(Engine::ShapeKind kind, MeshDetail detail = MeshDetail::Fine);
// Whether the kind's coarse mesh differs from its fine one (else its shapes need not be told apart).
bool HasCoarseMesh(Engine::ShapeKind kind);
// The blob shadow's footprint: an octagon facing up whose inner circle is the unit disc (x, z).
Mesh BuildShadowFootprint();

}  // namespace Cradlewick::Render
