#pragma once
// TutorialCamera: plays the tutorial's short camera shots (the conveyor, the baby bed, the first
// mother) by setting triggers on the camera rig's animator, and aims the shot cameras at their targets.
// Each shot is its own routine: shots are not queued and do not cancel each other; every shot ends with
// "ShowPlayer", the way back to the gameplay camera.
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class Animator;
class Transform;
class VirtualCamera;
}  // namespace Engine

class TutorialCamera : public Engine::Component {
public:
    static constexpr const char* ShowBabyBedTrigger = "ShowBabyBed";
    static constexpr const char* ShowConveyourTrigger = "ShowConveyour";
    static constexpr const char* ShowMotherTrigger = "ShowMother";
    static constexpr const char* ShowPlayerTrigger = "ShowPlayer";

    // Set only the follow target; look-at targets stay as the scene has them.
    void InitializeConveyourCamera(Engine::Transform& conveyour);
    void InitializeBabyBedCamera(Engine::Transform& babyBed);
    void InitializeMotherCamera(Engine::Transform& mother);

    void ShowConveyour();
    void ShowBabyBed();
    void ShowMother();

    // Scene settings.
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::VirtualCamera> _conveyourCamera;
    Engine::Ref<Engine::VirtualCamera> _babyBedCamera;
    Engine::Ref<Engine::VirtualCamera> _motherCamera;
    float _showDuration = 1.0f;
    float _showMotherDuration = 4.0f;

private:
    Engine::Routine ShowFor(float duration, const char* trigger);
};
