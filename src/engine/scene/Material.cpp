/*
 * Reads texture placements back, with neutral defaults for unknown properties.
 */
#include "engine/scene/Material.h"

namespace Engine {

Vec2 Material::GetTextureOffset(const std::string& property) const {
    // Uses find, as operator[] would insert an entry and cannot be called on a const map.
    const auto it = _textures.find(property);
    return it == _textures.end() ? Vec2{0.0f, 0.0f} : it->second.offset;
}

Vec2 Material::GetTextureScale(const std::string& property) const {
    const auto it = _textures.find(property);
    return it == _textures.end() ? Vec2{1.0f, 1.0f} : it->second.scale;
}

}  // namespace Engine
