/*
 * Tweens the underlay to _enterSize on Enter and to scale 1 on Exit, whatever scale it had before.
 */
#include "stacks/StackInteractableZoneView.h"

#include "engine/tween/Tweens.h"

void StackInteractableZoneView::Enter() { ScaleUnderlay(_enterSize); }

void StackInteractableZoneView::Exit() { ScaleUnderlay(1.0f); }

void StackInteractableZoneView::ScaleUnderlay(float size) {
    Engine::Tweens::Complete(*_underlay);
    Engine::Tweens::Scale(*_underlay, size, _animationDuration);
}
