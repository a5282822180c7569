#pragma once
// ShopPresenter: opens the shop panel once the player's stack has stood _waitTime seconds in the shop
// zone, and closes it when the panel's close button is clicked.
//
//   enter the zone        the wait starts (the timer view fills up)
//   leave before the end  the wait stops; nothing opens
//   wait over             the panel's object is activated, the joystick input is switched off (the
//                         player stops at once) and so is the joystick's canvas (the widget is gone)
//   close clicked         the panel's object is deactivated, joystick input and canvas switched on
// After closing, the shop opens again only when the stack leaves the zone and comes in anew.
//
// The presenter owns its timer and advances it every frame; the timer view is bound to it on enabling.
#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "model/Timer.h"

class JoystickInput;
class PlayerStackPresenter;
class ShopView;
class ShopZone;
class TimerView;

class ShopPresenter : public Engine::Component {
public:
    // The panel is shown.
    bool IsOpen() const;
    const Cradlewick::Model::Timer& Timer() const { return _timer; }

    // Scene settings, all required.
    Engine::Ref<ShopZone> _shopZone;
    Engine::Ref<ShopView> _shopView;
    Engine::Ref<TimerView> _timerView;
    Engine::Ref<JoystickInput> _joystickInput;
    // What draws the joystick widget (its canvas; the level may point it at the widget itself, which
    // then also lets go of the stick).
    Engine::Ref<Engine::Component> _joystickCanvas;
    float _waitTime = 1.0f;  // seconds in the zone before the panel opens

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;

private:
    void OnEnter(PlayerStackPresenter* player);
    void OnExit(PlayerStackPresenter* player);
    void OnTimerCompleted();
    void OnCloseButtonClicked();

    Cradlewick::Model::Timer _timer;
    Engine::Subscriptions _subscriptions;
};
