/*
 * Finds the presenter on the parent once, then compares its costs with the last ones shown every
 * late update, and touches the shapes only when they differ.
 */
#include "level/looks/BuyZoneMarkingLook.h"

#include <algorithm>

#include "economy/BuyZonePresenter.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Shape.h"

void BuyZoneMarkingLook::OnCreate() {
    if (Engine::Transform* parent = GetTransform().Parent())
        _presenter = parent->GetGameObject().GetComponent<BuyZonePresenter>();
}

void BuyZoneMarkingLook::OnLateUpdate(float) {
    const BuyZonePresenter* presenter = _presenter.Get();
    if (!presenter || presenter->State() != Engine::LifecycleState::Running) return;
    // At least 1, because the fraction below divides by it.
    const int total = std::max(1, presenter->TotalCost());
    const int left = presenter->CurrentCost();
    // Most frames pay nothing: the marking stays as it was put.
    if (_shown && left == _shownLeft && total == _shownTotal) return;
    _shown = true;
    _shownLeft = left;
    _shownTotal = total;
    const bool paid = left <= 0;
    if (paid != _paid) {
        _paid = paid;
        for (auto& part : _parts)
            if (Engine::Shape* shape = part.Get()) shape->_visible = !paid;
    }
    if (Engine::Shape* fill = _fill.Get()) {
        const float fraction = std::clamp(1.0f - static_cast<float>(left) / static_cast<float>(total), 0.0f, 1.0f);
        fill->_visible = !paid && fraction > 0.0f;
        fill->_size.z = _depth * fraction;
        // Holds the near edge at -_depth / 2 while the fill grows: with depth 2 and half paid,
        // size 1 and centre -0.5 span -1 to 0.
        fill->_center.z = -0.5f * _depth + 0.5f * _depth * fraction;
    }
}
