#pragma once
// Button: a clickable widget. The UI's event handling (or a test) calls Click(); the listeners of
// Clicked run inside that call, in subscription order. A button that is not interactable, or whose
// component is disabled or object inactive, ignores the click.
#include "base/Event.h"
#include "engine/core/Component.h"

namespace Engine {

class Button : public Component {
public:
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Raises Clicked when the button takes clicks now; says whether it did.
    bool Click() {
        if (!_interactable || !IsActiveAndEnabled()) return false;
        Clicked.Raise();
        return true;
    }

    // The click listeners (subscribe on enabling, reset the token on disabling).
    Event<> Clicked;

private:
    bool _interactable = true;
};

}  // namespace Engine
