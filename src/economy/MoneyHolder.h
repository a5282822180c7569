#pragma once
// MoneyHolder: the player's money. It owns the balance, which it creates and loads from the store on
// every enabling, saves after every change and on disabling, and announces after every change. A damaged
// saved balance plays as 0 and stays as stored until the balance first changes (MoneyBalance).
//
// Listeners of BalanceChanged see the new balance before it is written; by the time AddMoney or
// SpendMoney returns it has been handed to the store (committed with the frame's other sets).
#include <memory>

#include "base/Event.h"
#include "engine/core/Component.h"
#include "model/MoneyBalance.h"

class MoneyHolder : public Engine::Component {
public:
    // The balance; 0 before the first enabling.
    int Value() const { return _money ? _money->Value() : 0; }
    bool HasMoney() const { return Value() > 0; }
    // Throw ArgumentOutOfRangeError("value") for 0 or less; InvalidOperationError before the first
    // enabling (there is no balance yet).
    void AddMoney(int value);
    // Spending more than the balance leaves 0.
    void SpendMoney(int value);

    // The balance after a change. Belongs to the holder, so subscribers outlive a re-enabling.
    Engine::Event<int> BalanceChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Cradlewick::Model::MoneyBalance& Money();
    void OnMoneyChanged();

    std::unique_ptr<Cradlewick::Model::MoneyBalance> _money;
    Engine::Subscription _onMoneyChanged;
};
