#include "render/ShapeBatches.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/scene/Material.h"
#include "render/ParticleBursts.h"
#include "render/ShapeMeshes.h"

namespace Cradlewick::Render {

namespace {
constexpr float kShadowSpread = 0.66f;  // shadow radius per unit of the wider footprint extent
constexpr float kShadowOpacity = 0.42f;
constexpr float kShadowFadeHeight = 2.5f;  // a shape this far above the floor casts none
}  // namespace

void ShapeBatches::Gather(const Engine::World& world, const Engine::Mat4* viewProjection, float viewportHeight) {
    for (auto& list : _opaque) list.clear();
    for (auto& list : _translucent) list.clear();
    _shadows.clear();
    _culled = 0;
    for (const Engine::Shape* shape : Engine::Shape::ActiveShapes(world)) {
        if (!shape->_visible || shape->_color.a <= 0.0f) continue;
        const ShapeInstance instance = Describe(*shape);
        if (instance.size.x <= 0.0f || instance.size.y < 0.0f || instance.size.z <= 0.0f) continue;
        // A shadow is wider than its shape and may show while the shape does not.
        if (shape->_blobShadow) _shadows.push_back(ShadowOf(instance));
        if (viewProjection &&
            !MayShow(*viewProjection, glm::vec3(instance.placement[3]), 0.5f * glm::length(glm::vec3(instance.size)))) {
            ++_culled;
            continue;
        }
        auto& lists = shape->_color.a < kTranslucentBelow ? _translucent : _opaque;
        lists[Index(shape->_kind)].push_back(instance);
    }
    // Bursts of confetti: small, short-lived and cast no shadow.
    ParticleBursts::Gather(world, _opaque[Index(Engine::ShapeKind::Box)]);
    for (std::size_t k = 0; k < Engine::kShapeKindCount; ++k) {
        _fine[k] = _opaque[k].size();
        if (viewProjection) Order(k, *viewProjection, viewportHeight);
    }
}

void ShapeBatches::Order(std::size_t kind, const Engine::Mat4& m, float viewportHeight) {
    std::vector<ShapeInstance>& list = _opaque[kind];
    if (list.empty()) return;
    // Clip w is the depth along the view; the y row's length is the projection's vertical scale.
    const glm::vec4 depthRow{m[0][3], m[1][3], m[2][3], m[3][3]};
    const float pixelsPerUnitAtOne = glm::length(glm::vec3(m[0][1], m[1][1], m[2][1])) * 0.5f * viewportHeight;
    const auto shapeKind = static_cast<Engine::ShapeKind>(kind);
    const bool split = HasCoarseMesh(shapeKind);
    const bool bevelled = RoundingOf(shapeKind) == ShapeRounding::Bevel;
    _keys.clear();
    std::size_t fine = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ShapeInstance& instance = list[i];
        const glm::vec3 size{instance.size};
        const float depth = glm::dot(depthRow, instance.placement[3]);
        const float halfExtent = 0.5f * std::max({size.x, size.y, size.z});
        // A box's fine mesh rounds only its bevel more finely: wanted only while the bevel shows.
        const bool coarse = split && depth > 0.0f &&
                            (halfExtent * pixelsPerUnitAtOne < kFineFromPixels * depth ||
                             (bevelled && RoundingRadius(shapeKind, size) * pixelsPerUnitAtOne < kFineBevelFromPixels * depth));
        _keys.push_back({coarse, depth + 0.5f * glm::length(size), i});
        fine += !coarse;
    }
    std::sort(_keys.begin(), _keys.end());
    _reordered.clear();
    for (const DrawKey& key : _keys) _reordered.push_back(list[key.index]);
    std::copy(_reordered.begin(), _reordered.end(), list.begin());
    _fine[kind] = fine;
}

// The planes of the clip volume (-w <= x, y, z <= w) as rows of the matrix (Gribb and Hartmann).
bool ShapeBatches::MayShow(const Engine::Mat4& m, const Engine::Vec3& centre, float radius) {
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    const glm::vec4 point(centre, 1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            const glm::vec4 plane = row[3] + side * row[axis];
            const float length = glm::length(glm::vec3(plane));
            if (length > 0.0f && glm::dot(plane, point) / length < -radius) return false;
        }
    }
    return true;
}

std::size_t ShapeBatches::InstanceCount() const {
    std::size_t count = 0;
    for (const auto& list : _opaque) count += list.size();
    for (const auto& list : _translucent) count += list.size();
    return count;
}

// One walk up the hierarchy: the world matrix's columns give the rotation and the lossy scale.
ShapeInstance ShapeBatches::Describe(const Engine::Shape& shape) {
    const Engine::Mat4 world = shape.GetTransform().LocalToWorld();
    ShapeInstance instance{};
    glm::vec3 scale{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column{world[axis]};
        scale[axis] = glm::length(column);
        instance.placement[axis] = glm::vec4(scale[axis] > 0.0f ? column / scale[axis] : glm::vec3{0.0f}, 0.0f);
    }
    instance.placement[3] = world * glm::vec4(shape._center, 1.0f);
    instance.size = glm::vec4(shape._size * scale, 0.0f);
    instance.color = shape._color;
    if (const Engine::Material* material = shape._material.Get()) {
        const float perUnit = material->GetTextureScale(shape._textureProperty).y;
        const float offset = material->GetTextureOffset(shape._textureProperty).y;
        // Reduced here so that a long-running belt keeps its precision on the GPU.
        instance.stripes = glm::vec4(offset - std::floor(offset), perUnit > 0.0f ? perUnit : 1.0f, 0.0f, 0.0f);
    }
    if (shape._checker.x >= 1.0f && shape._checker.y >= 1.0f) {
        instance.size.w = shape._checkerShade;
        instance.stripes.z = shape._checker.x;
        instance.stripes.w = shape._checker.y;
    }
    return instance;
}

ShadowInstance ShapeBatches::ShadowOf(const ShapeInstance& instance) {
    const glm::vec3 centre{instance.placement[3]};
    const float bottom = std::max(0.0f, centre.y - 0.5f * instance.size.y);
    const float fade = std::clamp(1.0f - bottom / kShadowFadeHeight, 0.0f, 1.0f);
    // A shape's round footprint would be lost on a long one: the shadow keeps its proportions, a little
    // rounder, and widens as the shape rises.
    const float width = std::max(instance.size.x, instance.size.z);
    const float spread = kShadowSpread * (1.0f + 0.3f * (1.0f - fade));
    const float a = spread * (0.75f * instance.size.x + 0.25f * width);
    const float b = spread * (0.75f * instance.size.z + 0.25f * width);
    const glm::vec2 axisA = glm::vec2(instance.placement[0].x, instance.placement[0].z);
    const glm::vec2 axisB = glm::vec2(instance.placement[2].x, instance.placement[2].z);
    return {glm::vec4(centre.x, centre.z, kShadowOpacity * fade * instance.color.a, 0.0f),
            glm::vec4(axisA * a, axisB * b)};
}

}  // namespace Cradlewick::Render
