#pragma once
// MotherCanBirthView: the marker over a mother that tells the player she can still give birth. Hidden
// after her last birth; nothing shows it again.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MotherCanBirthView : public Engine::Component {
public:
    // Hides the marker.
    void Disable() { _symbol->SetActive(false); }

    // Template setting, required.
    Engine::Ref<Engine::GameObject> _symbol;
};
