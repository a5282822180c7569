#include "engine/scene/Shape.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/World.h"

namespace Engine {

namespace {
// One list per world, kept by the shapes as they switch on and off; a world's list goes with its last
// shape, which unloading the scene guarantees before the world goes.
std::unordered_map<const World*, std::vector<Shape*>>& Lists() {
    static std::unordered_map<const World*, std::vector<Shape*>> lists;
    return lists;
}
}  // namespace

Shape::~Shape() { Leave(); }

const std::vector<Shape*>& Shape::ActiveShapes(const World& world) {
    static const std::vector<Shape*> none;
    const auto& lists = Lists();
    const auto it = lists.find(&world);
    return it == lists.end() ? none : it->second;
}

void Shape::OnValidate() {
    _size = glm::max(_size, Vec3{0.0f});
    _color = glm::clamp(_color, Color{0.0f}, Color{1.0f});
}

void Shape::OnEnable() {
    Leave();
    _listedIn = &GetWorld();
    auto& list = Lists()[_listedIn];
    _slot = list.size();
    list.push_back(this);
}

void Shape::OnDisable() { Leave(); }

// Swap-and-pop keeps switching off O(1) with thousands of shapes.
void Shape::Leave() {
    if (!_listedIn) return;
    auto& lists = Lists();
    if (const auto it = lists.find(_listedIn); it != lists.end()) {
        auto& list = it->second;
        Shape* last = list.back();
        list[_slot] = last;
        last->_slot = _slot;
        list.pop_back();
        if (list.empty()) lists.erase(it);
    }
    _listedIn = nullptr;
}

}  // namespace Engine
