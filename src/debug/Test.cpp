/*
 * Turns button clicks and a key press into changes of the saved values, the balance and the
 * world's time scale.
 */
#include "debug/Test.h"

#include "base/PreferenceStore.h"
#include "economy/MoneyHolder.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"

void Test::OnEnable() {
    _subscriptions += _resetButton->Clicked.Subscribe(this, &Test::OnResetButtonClicked);
    _subscriptions += _addButton->Clicked.Subscribe(this, &Test::OnAddButtonClicked);
}

void Test::OnDisable() { _subscriptions.Clear(); }

void Test::OnUpdate(float) {
    if (!_input->WentDown(Engine::ActionKey::Escape)) return;
    Engine::World& world = GetWorld();
    // The threshold lies between both speeds, avoiding an exact float comparison: 0.1 goes to 1, 1
    // to 0.1.
    world.SetTimeScale(world.TimeScale() < 0.5f ? 1.0f : SlowTimeScale);
}

void Test::OnResetButtonClicked() {
    // Deleting after the spending would drop the balance it saves.
    DeletePrefs();
    _moneyHolder->SpendMoney(ResetSpending);
    _reloadScene();
}

void Test::OnAddButtonClicked() { _moneyHolder->AddMoney(AddedMoney); }

void Test::DeletePrefs() { Engine::Preferences().DeleteAll(); }
