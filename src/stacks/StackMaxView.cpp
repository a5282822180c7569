/*
 * Switches the marker object by comparing count with capacity, moving its own transform only when
 * the marker appears.
 */
#include "stacks/StackMaxView.h"

#include "engine/core/Transform.h"

void StackMaxView::OnCreate() { _maxText->SetActive(false); }

void StackMaxView::Render(int currentCount, int capacity, float topPositionY) {
    if (currentCount == capacity) {
        if (_maxText->ActiveSelf()) return;
        _maxText->SetActive(true);
        Engine::Transform& self = GetTransform();
        const Engine::Vec3 position = self.Position();
        // Only the height follows the pile; x and z stay as placed.
        self.SetPosition(Engine::Vec3{position.x, topPositionY + _offsetY, position.z});
    } else if (_maxText->ActiveSelf()) {
        _maxText->SetActive(false);
    }
}
