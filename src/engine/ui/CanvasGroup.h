#pragma once
// UI widget state. Drawing comes from the renderer; here is what the game sets and tests observe.
#include "engine/core/Component.h"

namespace Engine {

// Fades a whole piece of UI at once.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

private:
    float _alpha = 1.0f;
};

}  // namespace Engine
