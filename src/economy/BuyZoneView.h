#pragma once
// BuyZoneView: a buy zone's label of the money still to be paid.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class BuyZoneView : public Engine::Component {
public:
    // The label reads `value` as a plain decimal integer.
    void RenderText(int value);
    // Deactivates the view's object.
    void Hide();

    // Scene setting.
    Engine::Ref<Engine::Text> _currentCost;
};
