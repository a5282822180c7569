/*
 * Turns look descriptions into shape components on game objects. The other helpers that draw come
 * down to Put, which clamps size and colour, so callers may pass an inset size that went negative
 * or a shade brighter than 1. Piece makes a child for parts needing their own transform.
 */
#include "level/looks/LookPieces.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Cradlewick::Level::Looks {

Engine::Shape& Put(Engine::GameObject& object, ShapeKind kind, const Engine::Vec3& size, const Engine::Vec3& center,
                   const Engine::Color& color, bool shadow) {
    auto& shape = object.AddComponent<Engine::Shape>();
    shape._kind = kind;
    shape._size = glm::max(size, Engine::Vec3{0.0f});
    shape._center = center;
    shape._color = glm::clamp(color, Engine::Color{0.0f}, Engine::Color{1.0f});
    shape._blobShadow = shadow;
    return shape;
}

Engine::Shape& PutFootprint(Engine::GameObject& object, const Footprint& footprint) {
    return Put(object, footprint.kind, footprint.size, footprint.center, footprint.color, footprint.blobShadow);
}

Engine::GameObject& Piece(Engine::GameObject& parent, const std::string& name, const Engine::Vec3& position) {
    Engine::GameObject& piece = parent.GetWorld().CreateObject(name, &parent.GetTransform());
    piece.GetTransform().SetLocalPosition(position);
    return piece;
}

void PutDashedOutline(Engine::GameObject& object, float width, float depth, float y, const Engine::Color& color,
                      const DashStyle& style, std::vector<Engine::Ref<Engine::Shape>>* parts) {
    constexpr float kThickness = 0.01f;
    const auto edge = [&](float length, bool alongX, float offset) {
        // Rounds down to whole dashes, then stretches them so the gaps stay exact and the last
        // dash ends at the corner. Length 3 with dash 0.3 and gap 0.18 gives 6 dashes, a step of
        // 0.53 and dashes of 0.35. An edge too short for one still gets a single dash of its full
        // length.
        const int count = std::max(1, static_cast<int>((length + style.gap) / (style.dash + style.gap)));
        const float step = (length + style.gap) / static_cast<float>(count);
        const float dash = step - style.gap;
        for (int i = 0; i < count; ++i) {
            const float at = -0.5f * length + static_cast<float>(i) * step + 0.5f * dash;
            const Engine::Vec3 size =
                alongX ? Engine::Vec3{dash, kThickness, style.line} : Engine::Vec3{style.line, kThickness, dash};
            const Engine::Vec3 centre = alongX ? Engine::Vec3{at, y - 0.5f * kThickness, offset}
                                               : Engine::Vec3{offset, y - 0.5f * kThickness, at};
            Engine::Shape& shape = Put(object, ShapeKind::Slab, size, centre, color);
            if (parts) parts->emplace_back(&shape);
        }
    };
    for (float side : {-1.0f, 1.0f}) {
        // Moved inward by half the line width, so the outline's outer side lies on the rectangle.
        edge(width, true, side * (0.5f * depth - 0.5f * style.line));
        edge(depth, false, side * (0.5f * width - 0.5f * style.line));
    }
}

}  // namespace Cradlewick::Level::Looks
