#pragma once
// What the look recipes build with: one shape at a time, a child object for a piece that moves on its
// own, a colour made lighter or darker.
#include <string>
#include <vector>

#include "base/Ref.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Shape.h"
#include "level/looks/Look.h"

namespace Cradlewick::Level::Looks {

// A shape on `object`: the size kept non-negative, the colour within 0 to 1.
Engine::Shape& Put(Engine::GameObject& object, ShapeKind kind, const Engine::Vec3& size, const Engine::Vec3& center,
                   const Engine::Color& color, bool shadow = false);

// The footprint as one shape.
Engine::Shape& PutFootprint(Engine::GameObject& object, const Footprint& footprint);

// A child object of `parent` at a local position.
Engine::GameObject& Piece(Engine::GameObject& parent, const std::string& name, const Engine::Vec3& position = Engine::Vec3{0.0f});

// Dashes around a `width` x `depth` rectangle on the floor centred on `object`, their tops `y` high: along
// each edge, dashes of about `dash` with `gap` between, `line` wide, ending at the corners. Each shape
// goes into `parts` when given.
struct DashStyle {
    float dash = 0.3f, gap = 0.18f, line = 0.12f;
};
void PutDashedOutline(Engine::GameObject& object, float width, float depth, float y, const Engine::Color& color,
                      const DashStyle& style, std::vector<Engine::Ref<Engine::Shape>>* parts = nullptr);

// `color` with its red, green and blue multiplied by `factor` (its alpha kept).
inline Engine::Color Shade(const Engine::Color& color, float factor) { return Engine::Color{glm::vec3(color) * factor, color.a}; }

}  // namespace Cradlewick::Level::Looks
