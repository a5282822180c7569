#pragma once
// ShopView: the shop panel. Its object stays inactive while the shop is closed; while it is shown, a
// click of the close button is raised as CloseButtonClicked.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class ShopView : public Engine::Component {
public:
    Engine::Event<> CloseButtonClicked;

    // Scene setting, required.
    Engine::Ref<Engine::Button> _closeButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseButtonClicked() { CloseButtonClicked.Raise(); }

    Engine::Subscription _onCloseButtonClicked;
};
