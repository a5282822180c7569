#pragma once
// Material: the per-texture placement a renderer applies when drawing with it (offset and scale of each
// named texture property, such as "_MainTex"). A component so that scene references to it are weak
// handles; the object carrying it stands for the material. A property never set has offset (0, 0) and
// scale (1, 1). Values are kept as given (no wrap-around); the texture is expected to repeat.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Material : public Component {
public:
    void SetTextureOffset(const std::string& property, const Vec2& offset) { _textures[property].offset = offset; }
    Vec2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, const Vec2& scale) { _textures[property].scale = scale; }
    Vec2 GetTextureScale(const std::string& property) const;

private:
    struct Placement {
        Vec2 offset{0.0f, 0.0f};
        Vec2 scale{1.0f, 1.0f};
    };
    std::map<std::string, Placement, std::less<>> _textures;
};

}  // namespace Engine
