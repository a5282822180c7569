#include "economy/MoneyView.h"

#include "economy/MoneyHolder.h"

void MoneyView::OnEnable() {
    _onBalanceChanged = _playerMoney->BalanceChanged.Subscribe(this, &MoneyView::OnBalanceChanged);
}

void MoneyView::OnDisable() { _onBalanceChanged.Reset(); }

// The holder loaded its balance on enabling, before any start.
void MoneyView::OnStart() { _text->SetNumber(_playerMoney->Value()); }

void MoneyView::OnBalanceChanged(int balance) { _text->SetNumber(balance); }
