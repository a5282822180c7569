#include "hospital/MotherPayer.h"

#include <algorithm>

#include "economy/Dollar.h"
#include "economy/MoneyZone.h"
#include "engine/core/World.h"

void MotherPayer::OnValidate() { _dollars = std::max(_dollars, 0); }

MotherPayer& MotherPayer::Pay(MoneyZone& moneyZone) {
    StartRoutine(Paying(&moneyZone, _dollars));
    return *this;
}

MotherPayer& MotherPayer::OnPayCompleted(std::function<void()> action) {
    _payCompleted = std::move(action);
    return *this;
}

Engine::Routine MotherPayer::Paying(Engine::Ref<MoneyZone> moneyZone, int count) {
    // With nothing to pay the action is not stored yet inside Pay: wait a frame for it.
    if (count <= 0) co_await Engine::NextFrame{};
    for (int i = 0; i < count; ++i) {
        Dollar& note = GetWorld().Instantiate(_dollarTemplate, GetTransform().Position());
        if (moneyZone) moneyZone->Add(&note);
        co_await Engine::NextFrame{};
    }
    if (_payCompleted) {
        const std::function<void()> action = _payCompleted;  // the action may store another one
        action();
    }
    _payCompleted = nullptr;
}
