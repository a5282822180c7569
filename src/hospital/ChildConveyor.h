#pragma once
// ChildConveyor: turns babies into babies in diapers, one at a time. From its start its routine takes
// the newest baby off the start stack whenever the end stack has room, moves it into the transformation
// box (1 s) while the box shakes, and 2.5 s after taking it puts the changed baby on the end stack; so at
// most one baby in diapers comes out per 2.5 s. While in process the baby belongs to no stack. Only this
// routine adds to the end stack, so the room seen when taking a baby is still there when it is done.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class StackPresenter;

class ChildConveyor : public Engine::Component {
public:
    static constexpr float kMoveToBoxDuration = 1.0f;
    static constexpr float kTransformationTime = 2.5f;
    // The box's scale shake while a baby is inside.
    static constexpr float kShakeStrength = 20.0f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;

    // Scene settings, all required: babies waiting (accepts Baby), babies done (accepts BabyInDiapers),
    // the box the baby moves into.
    Engine::Ref<StackPresenter> _startStack;
    Engine::Ref<StackPresenter> _endStack;
    Engine::Ref<Engine::Transform> _transfomrateBox;

protected:
    void OnStart() override;

private:
    Engine::Routine Transformation();
};
