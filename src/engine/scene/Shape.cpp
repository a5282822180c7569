#include "engine/scene/Shape.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

// The world's drawable shapes, kept by the shapes as they switch on and off (a world service).
struct Shape::ActiveList {
    std::vector<Shape*> shapes;
};

Shape::~Shape() { Leave(); }

const std::vector<Shape*>& Shape::ActiveShapes(const World& world) {
    static const std::vector<Shape*> none;
    const ActiveList* list = world.FindService<ActiveList>();
    return list ? list->shapes : none;
}

void Shape::OnValidate() {
    _size = glm::max(_size, Vec3{0.0f});
    _color = glm::clamp(_color, Color{0.0f}, Color{1.0f});
}

void Shape::OnEnable() {
    Leave();
    _listedIn = &GetWorld().Service<ActiveList>();
    _slot = _listedIn->shapes.size();
    _listedIn->shapes.push_back(this);
}

void Shape::OnDisable() { Leave(); }

// Swap-and-pop keeps switching off O(1) with thousands of shapes.
// The world's services outlive its objects, so the list is there for every shape that leaves it.
void Shape::Leave() {
    if (!_listedIn) return;
    std::vector<Shape*>& list = _listedIn->shapes;
    Shape* last = list.back();
    list[_slot] = last;
    last->_slot = _slot;
    list.pop_back();
    _listedIn = nullptr;
}

}  // namespace Engine
