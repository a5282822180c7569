#include "level/looks/LookPieces.h"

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

}  // namespace Cradlewick::Level::Looks
