/*
 * One endless routine handles a single baby per pass, so the next is taken only after the previous
 * one is delivered or gone.
 */
#include "hospital/ChildConveyor.h"

#include "engine/tween/Tweens.h"
#include "hospital/Child.h"
#include "stacks/StackPresenter.h"

void ChildConveyor::OnStart() { StartRoutine(Transformation()); }

Engine::Routine ChildConveyor::Transformation() {
    for (;;) {
        Engine::WaitUntil work{[this] { return !_endStack->IsFull() && _startStack->Count() > 0; }};
        co_await work;
        Engine::Ref<Child> baby = static_cast<Child*>(_startStack->RemoveFromStack(StackableType::Baby));
        Engine::Tweens::Move(baby->GetTransform(), _transfomrateBox->Position(), kMoveToBoxDuration);
        // At 10 segments per second the 2.5 s shake has 25 segments.
        Engine::Tweens::ShakeScale(*_transfomrateBox, kTransformationTime, kShakeStrength, kShakeVibrato,
                                   kShakeRandomness, true);
        co_await Engine::WaitForSeconds{kTransformationTime};
        // A baby destroyed while in the box leaves nothing to deliver.
        if (!baby) continue;
        // The type must change first, because the end stack accepts only BabyInDiapers.
        baby->Transformate();
        _endStack->AddToStack(baby.Get());
    }
}
