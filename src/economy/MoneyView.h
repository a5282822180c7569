#pragma once
// MoneyView: the balance on screen, as a plain decimal integer.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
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
