#pragma once
// MoneyView: the balance on screen, as a plain decimal integer.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class MoneyHolder;

class MoneyView : public Engine::Component {
public:
    // Scene settings.
    Engine::Ref<MoneyHolder> _playerMoney;
    Engine::Ref<Engine::Text> _text;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void OnBalanceChanged(int balance);

    Engine::Subscription _onBalanceChanged;
};
