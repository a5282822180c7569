#pragma once
// BuyZoneMarkingLook: a buy zone's floor marking. The fill grows from the near edge as the zone is
// paid; once it is paid the marking goes. On the marking object, a child of the zone's presenter.
#include <vector>

#include "base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Shape;
}
class BuyZonePresenter;

class BuyZoneMarkingLook final : public Engine::Component {
public:
    // Scene settings.
    Engine::Ref<Engine::Shape> _fill;
    std::vector<Engine::Ref<Engine::Shape>> _parts;  // hidden once the zone is paid
    float _depth = 1.0f;                             // of the fill when whole, along local z

protected:
    void OnCreate() override;
    void OnLateUpdate(float deltaTime) override;

private:
    Engine::Ref<BuyZonePresenter> _presenter;
    bool _paid = false;
    // What the marking shows now.
    bool _shown = false;
    int _shownLeft = 0;
    int _shownTotal = 0;
};
