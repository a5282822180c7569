/*
 * Runs the shop panel from four events: zone enter and exit start and stop the timer, its
 * completion opens the panel, and the close click shuts it. Opening and closing mirror each other
 * over the same three objects, so a change to one needs its counterpart in the other.
 */
#include "shop/ShopPresenter.h"

#include "engine/core/GameObject.h"
#include "player/JoystickInput.h"
#include "shop/ShopView.h"
#include "shop/ShopZone.h"
#include "stacks/TimerView.h"

bool ShopPresenter::IsOpen() const {
    const ShopView* view = _shopView.Get();
    // An empty panel reference counts as closed, so callers need no check of their own.
    return view && view->GetGameObject().ActiveSelf();
}

void ShopPresenter::OnEnable() {
    _timerView->Init(Engine::PartRef(*this, _timer));
    _subscriptions += _shopZone->Enter.Subscribe(this, &ShopPresenter::OnEnter);
    _subscriptions += _shopZone->Exit.Subscribe(this, &ShopPresenter::OnExit);
    _subscriptions += _timer.Completed().Subscribe(this, &ShopPresenter::OnTimerCompleted);
    _subscriptions += _shopView->CloseButtonClicked.Subscribe(this, &ShopPresenter::OnCloseButtonClicked);
}

void ShopPresenter::OnDisable() { _subscriptions.Clear(); }

// The wait advances only through this call; Completed is what opens the panel.
void ShopPresenter::OnUpdate(float deltaTime) { _timer.Update(deltaTime); }

void ShopPresenter::OnEnter(PlayerStackPresenter*) { _timer.Start(_waitTime); }

void ShopPresenter::OnExit(PlayerStackPresenter*) { _timer.Stop(); }

void ShopPresenter::OnTimerCompleted() {
    _shopView->GetGameObject().SetActive(true);
    _joystickInput->SetEnabled(false);
    _joystickCanvas->SetEnabled(false);
}

void ShopPresenter::OnCloseButtonClicked() {
    _shopView->GetGameObject().SetActive(false);
    _joystickInput->SetEnabled(true);
    _joystickCanvas->SetEnabled(true);
}
