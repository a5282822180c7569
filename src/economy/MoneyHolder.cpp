/*
 * Owns the live balance and passes every change through Money(), so a change asked for too early
 * ends in an error rather than a null dereference.
 */
#include "economy/MoneyHolder.h"

#include "base/Errors.h"

using Cradlewick::Model::MoneyBalance;

void MoneyHolder::OnEnable() {
    _money = std::make_unique<MoneyBalance>();
    _money->Load();
    // Subscribed after Load, so nothing the load does can reach OnMoneyChanged.
    _onMoneyChanged = _money->Changed.Subscribe(this, &MoneyHolder::OnMoneyChanged);
}

void MoneyHolder::OnDisable() {
    _onMoneyChanged.Reset();
    _money->Save();
}

void MoneyHolder::AddMoney(int value) { Money().Add(value); }

void MoneyHolder::SpendMoney(int value) { Money().Spend(value); }

MoneyBalance& MoneyHolder::Money() {
    if (!_money) throw Cradlewick::Model::InvalidOperationError("the money holder has not been enabled yet");
    return *_money;
}

void MoneyHolder::OnMoneyChanged() {
    BalanceChanged.Raise(_money->Value());
    _money->Save();
}
