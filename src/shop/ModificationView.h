#pragma once
// ModificationView: the buy button and price label of one upgrade track. Clicks of the button are
// raised as TryBuy while this view is enabled; the presenter decides what a click does.
//
// Render shows a purchasable next level (its price, button on); RenderLocked switches the button off
// and leaves the label; RenderCompleted shows "Max" with the button off. The presenter draws the view
// also while the shop panel holding it is closed.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/ModificationData.h"

class ModificationView : public Engine::Component {
public:
    static constexpr const char* kCompletedText = "Max";

    template <class T>
    void Render(const Cradlewick::Model::ModificationData<T>& modificationData) {
        RenderPrice(modificationData.Price());
    }
    void RenderLocked();
    void RenderCompleted();

    Engine::Event<> TryBuy;

    // Scene settings, both required.
    Engine::Ref<Engine::Button> _buyButton;
    Engine::Ref<Engine::Text> _price;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RenderPrice(int price);
    void OnBuyButtonClicked();

    Engine::Subscription _onBuyButtonClicked;
};
