/*
 * Enabling joins a shape to the world list that ActiveShapes returns; disabling takes it out.
 */
#include "engine/scene/Shape.h"

#include <algorithm>

namespace Engine {

const std::vector<Shape*>& Shape::ActiveShapes(const World& world) { return WorldList<Shape>::Of(world); }

void Shape::OnValidate() {
    // Per axis: (-1, 2, 3) becomes (0, 2, 3).
    _size = glm::max(_size, Vec3{0.0f});
    _color = glm::clamp(_color, Color{0.0f}, Color{1.0f});
}

void Shape::OnEnable() { _listed.Join(GetWorld(), *this); }

void Shape::OnDisable() { _listed.Leave(); }

}  // namespace Engine
