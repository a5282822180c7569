#pragma once
// StackMaxView: a full-stack marker. The marker object is shown exactly while the stack's count equals
// its capacity; when it appears, the indicator moves to _offsetY above the top of the pile as it stands
// then (an item just added counts where its flight starts) and stays there while the stack is full.
#include "base/Ref.h"
#include "engine/core/GameObject.h"
#include "stacks/StackUIView.h"

class StackMaxView : public StackUIView {
public:
    // Scene settings.
    Engine::Ref<Engine::GameObject> _maxText;
    float _offsetY = 0.0f;  // world units above the top of the pile

protected:
    // Hides the marker.
    void OnCreate() override;
    void Render(int currentCount, int capacity, float topPositionY) override;
};
