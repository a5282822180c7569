#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Engine {

// An image; a filled image shows the part given by its fill amount (0 empty, 1 full).
class Image : public Component {
public:
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

private:
    float _fillAmount = 1.0f;
    std::string _sprite;
};

}  // namespace Engine
