#include "economy/BuyZonePresenter.h"

#include <algorithm>
#include <limits>

#include "base/Errors.h"
#include "economy/BuyZoneIdentifiers.h"
#include "economy/BuyZoneView.h"
#include "economy/MoneyHolder.h"
#include "economy/MoneyHolderTrigger.h"
#include "economy/UnlockableObject.h"
#include "player/PlayerMovement.h"

using Cradlewick::Model::BuyZone;

void BuyZonePresenter::OnCreate() {
    BuyZoneIdentifiers::Check(*this);
    _buyZone = std::make_unique<BuyZone>(_totalCost, GUID());
}

void BuyZonePresenter::OnEnable() {
    _subscriptions += _trigger->Enter.Subscribe(this, &BuyZonePresenter::OnPlayerTriggerEnter);
    _subscriptions += _trigger->Exit.Subscribe(this, &BuyZonePresenter::OnPlayerTriggerExit);
    _subscriptions += _buyZone->Unlocked.Subscribe(this, &BuyZonePresenter::OnBuyZoneUnlocked);
}

void BuyZonePresenter::OnDisable() { _subscriptions.Clear(); }

void BuyZonePresenter::OnStart() {
    if (_alwaysUnlocked)
        _buyZone->ReduceCost(std::numeric_limits<int>::max());
    else
        _buyZone->Load();
    _view->RenderText(_buyZone->CurrentCost());
}

void BuyZonePresenter::OnPlayerTriggerEnter(MoneyHolder* moneyHolder) {
    PlayerMovement* movement = moneyHolder->GetComponent<PlayerMovement>();
    if (!movement)
        throw Cradlewick::Model::InvalidOperationError("buy zone \"" + GetGameObject().Name() +
                                                       "\": the money holder that entered has no PlayerMovement");
    _tryBuy.Stop();
    _tryBuy = StartRoutine(TryBuy(moneyHolder, movement));
}

void BuyZonePresenter::OnPlayerTriggerExit(MoneyHolder*) {
    _tryBuy.Stop();
    _buyZone->Save();
}

Engine::Routine BuyZonePresenter::TryBuy(Engine::Ref<MoneyHolder> moneyHolder, Engine::Ref<PlayerMovement> movement) {
    co_await Engine::NextFrame{};
    // Counts every frame of the visit, paying or not; wide so that a visit of any length cannot wrap it.
    for (std::int64_t iteration = 0;; ++iteration) {
        // The player was destroyed inside (no exit is reported then): nothing left to serve.
        if (!moneyHolder || !movement) co_return;
        if (!movement->IsMoving() && moneyHolder->HasMoney()) Pay(*moneyHolder, iteration);
        co_await Engine::NextFrame{};
    }
}

// The payment that completes the zone unlocks it inside ReduceCost, which also stops the running routine
// (through the volume's exit); the routine finishes this pass and is never resumed.
void BuyZonePresenter::Pay(MoneyHolder& moneyHolder, std::int64_t iteration) {
    const int currentCost = _buyZone->CurrentCost();
    const std::int64_t tier = iteration / kFramesPerStep;
    const int step = tier < currentCost ? static_cast<int>(tier) + 1 : currentCost;
    const int amount = std::clamp(step, 1, moneyHolder.Value());
    moneyHolder.SpendMoney(amount);
    Paid.Raise(&moneyHolder, amount);
    _buyZone->ReduceCost(amount);
    _buyZone->Save();
    _view->RenderText(_buyZone->CurrentCost());
}

void BuyZonePresenter::OnBuyZoneUnlocked() {
    const bool onLoad = _tryBuy.Empty();
    _trigger->Disable();
    _view->Hide();
    _unlockable->Unlock(GetTransform(), onLoad);
    if (!onLoad) Unlocked.Raise(this);
}
