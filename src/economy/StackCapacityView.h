#pragma once
// StackCapacityView: a stack's count and capacity as text ("3/10"), shown only while the player is near:
// it fades in when the player's money holder enters the volume around the stack and fades out 1.5 s
// after the player has left, unless the player comes back within that time. A stack indicator that lives
// here, beside the money holder it waits for, because the money sits above the stacks.
#include <functional>

#include "base/Event.h"
#include "base/Ref.h"
#include "economy/MoneyHolder.h"
#include "engine/core/Routine.h"
#include "stacks/StackUIView.h"
#include "stacks/Trigger.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

class StackCapacityView : public StackUIView {
public:
    static constexpr float kFadeDuration = 0.5f;
    static constexpr float kHideDelay = 1.5f;

    // Scene settings.
    Engine::Ref<Trigger<MoneyHolder>> _trigger;
    Engine::Ref<Engine::Text> _capacityText;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;

protected:
    void Render(int currentCount, int capacity, float topPositionY) override;
    // Hidden (alpha 0) from every enabling until the player enters.
    void Enable() override;
    void Disable() override;

private:
    void OnEnter(MoneyHolder* moneyHolder);
    void OnExit(MoneyHolder* moneyHolder);
    void FadeTo(float alpha);
    Engine::Routine WaitBeforeDo(float duration, std::function<void()> action);

    // The newest delayed hide; an older one still waiting is not cancelled by an entry.
    Engine::RoutineHandle _waitBeforeRoutine;
    Engine::Subscriptions _triggerSubscriptions;
};
