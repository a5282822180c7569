#include "render/ShapeBatches.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/scene/Material.h"

namespace Cradlewick::Render {

namespace {
constexpr float kShadowSpread = 0.62f;  // shadow radius per unit of the wider footprint extent
constexpr float kShadowOpacity = 0.32f;
constexpr float kShadowFadeHeight = 2.5f;  // a shape this far above the floor casts none
}  // namespace

void ShapeBatches::Gather(const Engine::World& world) {
    for (auto& list : _opaque) list.clear();
    for (auto& list : _translucent) list.clear();
    _shadows.clear();
    for (const Engine::Shape* shape : Engine::Shape::ActiveShapes(world)) {
        if (!shape->_visible || shape->_color.a <= 0.0f) continue;
        const ShapeInstance instance = Describe(*shape);
        if (instance.size.x <= 0.0f || instance.size.y < 0.0f || instance.size.z <= 0.0f) continue;
        auto& lists = shape->_color.a < kTranslucentBelow ? _translucent : _opaque;
        lists[Index(shape->_kind)].push_back(instance);
        if (shape->_blobShadow) _shadows.push_back(ShadowOf(instance));
    }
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
    return instance;
}

ShadowInstance ShapeBatches::ShadowOf(const ShapeInstance& instance) {
    const glm::vec3 centre{instance.placement[3]};
    const float footprint = std::max(instance.size.x, instance.size.z);
    const float bottom = std::max(0.0f, centre.y - 0.5f * instance.size.y);
    const float fade = std::clamp(1.0f - bottom / kShadowFadeHeight, 0.0f, 1.0f);
    return {glm::vec4(centre.x, centre.z, kShadowSpread * footprint * (1.0f + 0.3f * (1.0f - fade)),
                      kShadowOpacity * fade * instance.color.a)};
}

}  // namespace Cradlewick::Render
