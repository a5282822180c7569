#include "render/ShapeMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace Cradlewick::Render {

using Engine::ShapeKind;

namespace {

constexpr float kPi = 3.14159265358979f;
// Around cylinders, capsules and spheres (a multiple of 4: the rims reach x and z), and rings from a
// pole to the equator of a sphere or a capsule end, per level of detail.
struct Rounds {
    int segments;
    int rings;
};
constexpr Rounds kFine{16, 4};
constexpr Rounds kCoarse{8, 2};

std::uint16_t Add(Mesh& mesh, const MeshVertex& vertex) {
    mesh.vertices.push_back(vertex);
    return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

void Quad(Mesh& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A bevelled box: each face is a 4 x 4 grid whose outer ring sits half-way round the edge, so the six
// grids meet along the edges' middle lines and at the corners without gaps.
void BevelledBox(Mesh& mesh) {
    const float sign[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    const float lean[4] = {-1.0f, 0.0f, 0.0f, 1.0f};  // how far an edge vertex leans toward the next face
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::uint16_t grid[4][4];
            for (int i = 0; i < 4; ++i) {
                for (int j = 0; j < 4; ++j) {
                    Vec3 scaled{0.0f}, direction{0.0f};
                    scaled[axis] = side;
                    scaled[u] = sign[i];
                    scaled[v] = sign[j];
                    direction[axis] = side;
                    direction[u] = lean[i];
                    direction[v] = lean[j];
                    direction = glm::normalize(direction);
                    grid[i][j] = Add(mesh, {scaled, direction, direction});
                }
            }
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) Quad(mesh, grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]);
        }
    }
}

// The coarse bevelled box: six flat faces inset by the bevel, a flat strip along each edge and a
// triangle at each corner; each vertex keeps its face's normal, so the light still rounds the edges.
void ChamferedBox(Mesh& mesh) {
    // Vertex `axis * 8 + corner`: the corner (bits x, y, z: 1 for +1) of the face across `axis` on
    // that corner's side.
    const auto sign = [](int corner, int axis) { return (corner >> axis) & 1 ? 1.0f : -1.0f; };
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 normal{0.0f};
            normal[axis] = sign(corner, axis);
            Add(mesh, {{sign(corner, 0), sign(corner, 1), sign(corner, 2)}, normal, normal});
        }
    }
    const auto at = [](int axis, int corner) { return static_cast<std::uint16_t>(axis * 8 + corner); };
    for (int axis = 0; axis < 3; ++axis) {
        const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
        for (int side : {0, 1 << axis})
            Quad(mesh, at(axis, side), at(axis, side | u), at(axis, side | u | v), at(axis, side | v));
    }
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            const int c = 1 << (3 - a - b);
            for (int sides = 0; sides < 4; ++sides) {
                const int corner = (sides & 1 ? 1 << a : 0) | (sides & 2 ? 1 << b : 0);
                Quad(mesh, at(a, corner), at(a, corner | c), at(b, corner | c), at(b, corner));
            }
        }
    }
    for (int corner = 0; corner < 8; ++corner)
        mesh.indices.insert(mesh.indices.end(), {at(0, corner), at(1, corner), at(2, corner)});
}

// Six flat faces with square edges (slabs: floors, notes, markings cover the most pixels, so they get
// the fewest triangles).
void PlainBox(Mesh& mesh) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 normal{0.0f};
            normal[axis] = side;
            std::uint16_t corner[4];
            const float us[4] = {-1.0f, 1.0f, 1.0f, -1.0f}, vs[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
            for (int c = 0; c < 4; ++c) {
                Vec3 scaled = normal;
                scaled[u] = us[c];
                scaled[v] = vs[c];
                corner[c] = Add(mesh, {scaled, Vec3{0.0f}, normal});
            }
            Quad(mesh, corner[0], corner[1], corner[2], corner[3]);
        }
    }
}

void Cylinder(Mesh& mesh, Rounds rounds) {
    const int segments = rounds.segments;
    for (float side : {-1.0f, 1.0f}) {
        const std::uint16_t centre = Add(mesh, {{0.0f, side, 0.0f}, Vec3{0.0f}, {0.0f, side, 0.0f}});
        std::uint16_t previous = 0;
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / segments;
            const std::uint16_t rim =
                Add(mesh, {{std::cos(angle), side, std::sin(angle)}, Vec3{0.0f}, {0.0f, side, 0.0f}});
            if (s > 0) mesh.indices.insert(mesh.indices.end(), {centre, previous, rim});
            previous = rim;
        }
    }
    std::uint16_t previousBottom = 0, previousTop = 0;
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / segments;
        const Vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
        const std::uint16_t bottom = Add(mesh, {{out.x, -1.0f, out.z}, Vec3{0.0f}, out});
        const std::uint16_t top = Add(mesh, {{out.x, 1.0f, out.z}, Vec3{0.0f}, out});
        if (s > 0) Quad(mesh, previousBottom, bottom, top, previousTop);
        previousBottom = bottom;
        previousTop = top;
    }
}

// Latitude rings from the south pole to the north pole; `rounded` puts the sphere in the rounded part
// (capsule ends, lifted by `scaled` = (0, +-1, 0)), else in the scaled part (a plain ellipsoid).
void Sphere(Mesh& mesh, bool capsule, Rounds rounds) {
    const int segments = rounds.segments, toEquator = rounds.rings;
    const int rings = 2 * toEquator + (capsule ? 1 : 0);  // a capsule repeats the equator: one ring per end
    std::vector<std::uint16_t> previous, current;
    for (int r = 0; r <= rings; ++r) {
        const int latitudeStep = capsule && r > toEquator ? r - 1 : r;
        const float latitude = -0.5f * kPi + kPi * static_cast<float>(latitudeStep) / (2 * toEquator);
        const float lift = capsule ? (r <= toEquator ? -1.0f : 1.0f) : 0.0f;
        current.clear();
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / segments;
            const Vec3 point{std::cos(latitude) * std::cos(angle), std::sin(latitude),
                             std::cos(latitude) * std::sin(angle)};
            const MeshVertex vertex = capsule ? MeshVertex{{0.0f, lift, 0.0f}, point, point}
                                              : MeshVertex{point, Vec3{0.0f}, point};
            current.push_back(Add(mesh, vertex));
        }
        if (r > 0)
            for (int s = 0; s < segments; ++s) Quad(mesh, previous[s], current[s], current[s + 1], previous[s + 1]);
        std::swap(previous, current);
    }
}

// Puts every triangle's winding in line with its vertices' normals (placed at a size where no part
// collapses), so that the builders above need not get each one right by hand.
void OrientTriangles(Mesh& mesh, ShapeKind kind) {
    const Vec3 probe{1.0f, 3.0f, 1.4f};
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
        const Vec3 pa = PlaceVertex(a, kind, probe), pb = PlaceVertex(b, kind, probe), pc = PlaceVertex(c, kind, probe);
        const Vec3 face = glm::cross(pb - pa, pc - pa);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
}

}  // namespace

ShapeRounding RoundingOf(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Box: return ShapeRounding::Bevel;
        case ShapeKind::Capsule: return ShapeRounding::Capsule;
        case ShapeKind::Cylinder:
        case ShapeKind::Sphere:
        case ShapeKind::Slab: return ShapeRounding::None;
    }
    return ShapeRounding::None;
}

float RoundingRadius(ShapeKind kind, const Vec3& size) {
    const Vec3 half = size * 0.5f;
    switch (RoundingOf(kind)) {
        case ShapeRounding::None: return 0.0f;
        case ShapeRounding::Bevel: return std::min(kBevel, 0.4f * std::min({half.x, half.y, half.z}));
        case ShapeRounding::Capsule: return std::min(half.x, half.z);
    }
    return 0.0f;
}

Vec3 PlaceVertex(const MeshVertex& vertex, ShapeKind kind, const Vec3& size) {
    Vec3 half = size * 0.5f;
    const float r = RoundingRadius(kind, size);
    if (RoundingOf(kind) == ShapeRounding::Capsule) {
        half.y = std::max(half.y, r);
        return {vertex.rounded.x * half.x, vertex.scaled.y * (half.y - r) + vertex.rounded.y * r, vertex.rounded.z * half.z};
    }
    return vertex.scaled * (half - r) + vertex.rounded * r;
}

bool HasCoarseMesh(ShapeKind kind) { return kind != ShapeKind::Slab; }

Mesh BuildMesh(ShapeKind kind, MeshDetail detail) {
    Mesh mesh;
    const Rounds rounds = detail == MeshDetail::Fine ? kFine : kCoarse;
    switch (kind) {
        case ShapeKind::Box: detail == MeshDetail::Fine ? BevelledBox(mesh) : ChamferedBox(mesh); break;
        case ShapeKind::Slab: PlainBox(mesh); break;  // no coarse one (HasCoarseMesh)
        case ShapeKind::Cylinder: Cylinder(mesh, rounds); break;
        case ShapeKind::Capsule: Sphere(mesh, true, rounds); break;
        case ShapeKind::Sphere: Sphere(mesh, false, rounds); break;
    }
    OrientTriangles(mesh, kind);
    return mesh;
}

Mesh BuildShadowFootprint() {
    // An octagon around the unit disc the shadow fades out in: a sixth less blended area than a square.
    Mesh mesh;
    const Vec3 up{0.0f, 1.0f, 0.0f};
    const float reach = 1.0f / std::cos(kPi / 8.0f);
    for (int corner = 0; corner < 8; ++corner) {
        const float angle = kPi / 8.0f + kPi / 4.0f * static_cast<float>(corner);
        Add(mesh, {{reach * std::cos(angle), 0.0f, reach * std::sin(angle)}, Vec3{0.0f}, up});
    }
    for (std::uint16_t corner = 1; corner + 1 < 8; ++corner)
        mesh.indices.insert(mesh.indices.end(), {0, corner, static_cast<std::uint16_t>(corner + 1)});
    OrientTriangles(mesh, ShapeKind::Slab);
    return mesh;
}

}  // namespace Cradlewick::Render
