#pragma once
// ShapeBatches: the frame's shapes sorted into one instance list per kind (opaque and translucent apart)
// plus the blob shadows, ready to upload as instance buffers. Gathering reads the world and writes only
// these lists; their capacity is kept from frame to frame, so a steady scene allocates nothing.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Shape.h"

namespace Engine {
class World;
}

namespace Cradlewick::Render {

// One instance as the vertex shader reads it (attribute layout in Renderer.cpp).
struct ShapeInstance {
    glm::vec4 placement[4];  // columns of the world matrix of the shape's centre: rotation and position only
    glm::vec4 size;          // full world extents (x, y, z), w: the checker's shade of every other tile
    glm::vec4 color;         // RGBA
    glm::vec4 stripes;       // x: scroll (fraction of a stripe), y: stripes per unit (0: none),
                             // z, w: checker tiles across local x and z (0: none)
};

// One blob shadow on the floor: an ellipse under the shape, turned with it.
struct ShadowInstance {
    glm::vec4 disc;  // x, z of the centre, opacity, unused
    glm::vec4 axes;  // the ellipse's half axes on the floor: (x, z) of the first, (x, z) of the second
};

class ShapeBatches {
public:
    static constexpr float kTranslucentBelow = 0.999f;  // alpha under which a shape is blended

    // A shape whose largest half extent covers fewer pixels than this is drawn from the coarse mesh.
    static constexpr float kFineFromPixels = 10.0f;
    // A bevelled box, however large, is drawn from the coarse (chamfered) mesh while its bevel's radius
    // covers fewer pixels than this: across a band that narrow the rounded edge and the chamfer shade
    // alike, and the fine mesh's edges are slivers a software rasteriser walks for next to no pixels.
    static constexpr float kFineBevelFromPixels = 2.5f;

    // Replaces the lists with the shapes of `world` that are active, visible and of some size, and, when
    // `viewProjection` is given, not wholly outside its view (their shadows are kept all the same); then
    // the pieces of the particle bursts under way (ParticleBursts.h), as boxes.
    //
    // With a view, each opaque list is put in the order to draw it: the shapes that want the fine mesh
    // on a screen `viewportHeight` pixels high first (FineCount: kFineFromPixels, and for bevelled boxes
    // kFineBevelFromPixels), then the coarse ones, each group
    // nearest first by the far side of its bounds, so that the depth test turns away the hidden
    // fragments of what comes after (the floors under the furniture, the lawn under the floors).
    void Gather(const Engine::World& world, const Engine::Mat4* viewProjection = nullptr, float viewportHeight = 0.0f);
    std::size_t CulledCount() const { return _culled; }
    // How many of the kind's opaque instances, from the first, want the fine mesh (all without a view).
    std::size_t FineCount(Engine::ShapeKind kind) const { return _fine[Index(kind)]; }

    // Whether a sphere may show in the view of `viewProjection` (false only when it is wholly outside one
    // of the six planes).
    static bool MayShow(const Engine::Mat4& viewProjection, const Engine::Vec3& centre, float radius);

    const std::vector<ShapeInstance>& Opaque(Engine::ShapeKind kind) const { return _opaque[Index(kind)]; }
    const std::vector<ShapeInstance>& Translucent(Engine::ShapeKind kind) const { return _translucent[Index(kind)]; }
    const std::vector<ShadowInstance>& Shadows() const { return _shadows; }
    std::size_t InstanceCount() const;

    // The instance of one shape (also what Gather stores).
    static ShapeInstance Describe(const Engine::Shape& shape);
    // Its blob shadow: an ellipse a little wider than the footprint, fading as the shape rises off the floor.
    static ShadowInstance ShadowOf(const ShapeInstance& instance);

private:
    static std::size_t Index(Engine::ShapeKind kind) { return static_cast<std::size_t>(kind); }
    void Order(std::size_t kind, const Engine::Mat4& viewProjection, float viewportHeight);

    struct DrawKey {
        bool coarse;
        float depth;
        std::size_t index;
        bool operator<(const DrawKey& other) const {
            return coarse != other.coarse ? other.coarse
                   : depth != other.depth ? depth < other.depth
                                          : index < other.index;
        }
    };

    std::array<std::vector<ShapeInstance>, Engine::kShapeKindCount> _opaque;
    std::array<std::vector<ShapeInstance>, Engine::kShapeKindCount> _translucent;
    std::vector<ShadowInstance> _shadows;
    std::array<std::size_t, Engine::kShapeKindCount> _fine{};
    std::size_t _culled = 0;
    std::vector<DrawKey> _keys;             // scratch of Order, kept for its capacity
    std::vector<ShapeInstance> _reordered;  // likewise
};

}  // namespace Cradlewick::Render
