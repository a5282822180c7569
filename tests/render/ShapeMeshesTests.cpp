// The unit meshes placed at a size: they fill exactly that size and face outward everywhere.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <glm/geometric.hpp>

#include "render/ShapeMeshes.h"

namespace Cradlewick::Render {
namespace {

using Engine::ShapeKind;

// Indexed by the enum's numeric value, so the names must follow the order of ShapeKind and grow
// with it.
const char* Name(ShapeKind kind) {
    constexpr const char* names[] = {"Box", "Cylinder", "Capsule", "Sphere", "Slab"};
    return names[static_cast<int>(kind)];
}

constexpr ShapeKind kKinds[] = {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Capsule, ShapeKind::Sphere,
                                ShapeKind::Slab};
// A unit cube, a thin board, a wide low shape, a tall one and a very long one, so that each axis
// is at some point the longest or the shortest.
const Vec3 kSizes[] = {{1.0f, 1.0f, 1.0f}, {0.5f, 0.06f, 0.26f}, {2.1f, 0.42f, 1.1f}, {0.72f, 1.32f, 0.62f},
                       {0.3f, 1.6f, 12.3f}};

constexpr MeshDetail kDetails[] = {MeshDetail::Fine, MeshDetail::Coarse};

TEST(ShapeMeshes, EachKindFillsItsSizeExactly) {
    for (const MeshDetail detail : kDetails)
        for (const ShapeKind kind : kKinds) {
            const Mesh mesh = BuildMesh(kind, detail);
            for (const Vec3& size : kSizes) {
                Vec3 low{1e9f}, high{-1e9f};
                for (const MeshVertex& vertex : mesh.vertices) {
                    const Vec3 p = PlaceVertex(vertex, kind, size);
                    low = glm::min(low, p);
                    high = glm::max(high, p);
                }
                Vec3 expected = size;
                // A capsule is never shorter than it is wide.
                if (kind == ShapeKind::Capsule) expected.y = std::max(size.y, std::min(size.x, size.z));
                // Rings of a round kind touch their widest extent only at some segments.
                const float tolerance =
                    kind == ShapeKind::Box || kind == ShapeKind::Slab ? 1e-5f : 0.02f * glm::length(size);
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_NEAR(high[axis] - low[axis], expected[axis], tolerance) << Name(kind) << " axis " << axis;
                    EXPECT_NEAR(high[axis] + low[axis], 0.0f, 1e-4f) << Name(kind) << " is centred, axis " << axis;
                }
            }
        }
}

TEST(ShapeMeshes, TrianglesWindOutwardAndNormalsPointOut) {
    for (const MeshDetail detail : kDetails)
        for (const ShapeKind kind : kKinds) {
            const Mesh mesh = BuildMesh(kind, detail);
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            ASSERT_GT(mesh.indices.size(), 0u);
            for (const Vec3& size : kSizes) {
                int faces = 0;
                for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
                    const MeshVertex &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                                     &c = mesh.vertices[mesh.indices[t + 2]];
                    const Vec3 pa = PlaceVertex(a, kind, size), pb = PlaceVertex(b, kind, size),
                               pc = PlaceVertex(c, kind, size);
                    const Vec3 face = glm::cross(pb - pa, pc - pa);
                    if (glm::length(face) < 1e-7f) continue;  // the pole triangles of round kinds
                    ++faces;
                    // Every kind is convex and centred: outward means away from the centre.
                    const Vec3 centroid = (pa + pb + pc) / 3.0f;
                    EXPECT_GT(glm::dot(face, centroid), 0.0f) << Name(kind) << " triangle " << t / 3;
                    for (const MeshVertex* v : {&a, &b, &c})
                        EXPECT_GT(glm::dot(v->normal, PlaceVertex(*v, kind, size)), -1e-4f) << Name(kind);
                }
                EXPECT_GT(faces, 10) << Name(kind);
            }
        }
}

// The coarse meshes are there to spare vertices. Both are closed surfaces with no gap where their parts
// meet (each edge between placed positions used once each way), so no background shows through a seam.
TEST(ShapeMeshes, MeshesAreClosedAndCoarseOnesLighter) {
    for (const MeshDetail detail : kDetails)
        for (const ShapeKind kind : kKinds) {
            const Mesh fine = BuildMesh(kind, MeshDetail::Fine), coarse = BuildMesh(kind, detail);
            if (detail == MeshDetail::Coarse && kind != ShapeKind::Slab) {
                EXPECT_LT(coarse.indices.size(), fine.indices.size() * 3 / 5) << Name(kind);
            }
            const Vec3 size{0.8f, 1.3f, 0.6f};
            std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> directed;
            const auto key = [&](std::uint16_t i) {
                const Vec3 p = PlaceVertex(coarse.vertices[i], kind, size);
                // Rounded to a grid, so that vertices of different parts at one place meet.
                return std::array<float, 3>{std::round(p.x * 1e4f), std::round(p.y * 1e4f), std::round(p.z * 1e4f)};
            };
            for (std::size_t t = 0; t < coarse.indices.size(); t += 3) {
                const auto a = key(coarse.indices[t]), b = key(coarse.indices[t + 1]), c = key(coarse.indices[t + 2]);
                if (a == b || b == c || c == a) continue;  // collapsed at a pole
                for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
                    ++directed[{from, to}];
            }
            for (const auto& [edge, uses] : directed) {
                const auto back = directed.find({edge.second, edge.first});
                EXPECT_EQ(uses, 1) << Name(kind);
                EXPECT_TRUE(back != directed.end() && back->second == 1) << Name(kind) << " has an open edge";
            }
        }
}

// The shadow fades out at the unit circle: its footprint must hold the whole disc, face up, with no
// more than a sixth beyond it (the blended area a software renderer pays for).
TEST(ShapeMeshes, TheShadowFootprintHoldsTheUnitDiscFacingUp) {
    const Mesh footprint = BuildShadowFootprint();
    float area = 0.0f;
    for (std::size_t t = 0; t + 2 < footprint.indices.size(); t += 3) {
        const Vec3 a = footprint.vertices[footprint.indices[t]].scaled,
                   b = footprint.vertices[footprint.indices[t + 1]].scaled,
                   c = footprint.vertices[footprint.indices[t + 2]].scaled;
        const Vec3 face = glm::cross(b - a, c - a);
        EXPECT_GT(face.y, 0.0f) << "triangle " << t / 3;
        area += 0.5f * glm::length(face);
    }
    // Convex, so the disc is inside when every corner lies beyond it and every rim edge stays clear of it.
    const std::size_t n = footprint.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 a = footprint.vertices[i].scaled, b = footprint.vertices[(i + 1) % n].scaled;
        const Vec3 edge = glm::normalize(b - a);
        const Vec3 nearest = a - edge * glm::dot(a, edge);
        EXPECT_GE(glm::length(nearest), 0.9999f) << "rim edge " << i;
    }
    EXPECT_GE(area, 3.14159f);
    EXPECT_LE(area, 3.14159f * 7.0f / 6.0f);
}

TEST(ShapeMeshes, BevelsAndCapsuleEndsKeepTheirRadiusAtAnySize) {
    EXPECT_FLOAT_EQ(RoundingRadius(ShapeKind::Box, {2.0f, 2.0f, 2.0f}), kBevel);
    // The fifth comes from the thinnest side: 0.1 / 5 = 0.02, in place of the fixed bevel.
    EXPECT_FLOAT_EQ(RoundingRadius(ShapeKind::Box, {2.0f, 0.1f, 2.0f}), 0.02f);  // thin boards: a fifth of the thickness
    EXPECT_FLOAT_EQ(RoundingRadius(ShapeKind::Slab, {2.0f, 0.1f, 2.0f}), 0.0f);
    // Half the narrower horizontal side, 0.5 / 2 = 0.25; the height plays no part here. Slabs and
    // spheres have no rounding radius at all.
    EXPECT_FLOAT_EQ(RoundingRadius(ShapeKind::Capsule, {0.7f, 1.8f, 0.5f}), 0.25f);
    EXPECT_FLOAT_EQ(RoundingRadius(ShapeKind::Sphere, {0.7f, 1.8f, 0.5f}), 0.0f);
}

}  // namespace
}  // namespace Cradlewick::Render
