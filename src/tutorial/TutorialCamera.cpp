/*
 * Aims the three shot cameras through their follow targets and plays each shot as a routine that
 * sets one animator trigger, waits, and then sets the trigger back to the player.
 */
#include "tutorial/TutorialCamera.h"

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

void TutorialCamera::InitializeConveyourCamera(Engine::Transform& conveyour) { _conveyourCamera->_follow = &conveyour; }

void TutorialCamera::InitializeBabyBedCamera(Engine::Transform& babyBed) { _babyBedCamera->_follow = &babyBed; }

void TutorialCamera::InitializeMotherCamera(Engine::Transform& mother) { _motherCamera->_follow = &mother; }

void TutorialCamera::ShowConveyour() { StartRoutine(ShowFor(_showDuration, ShowConveyourTrigger)); }

void TutorialCamera::ShowBabyBed() { StartRoutine(ShowFor(_showDuration, ShowBabyBedTrigger)); }

void TutorialCamera::ShowMother() { StartRoutine(ShowFor(_showMotherDuration, ShowMotherTrigger)); }

// The duration is passed by value when a shot starts, so changing the setting during a shot
// affects later shots only.
Engine::Routine TutorialCamera::ShowFor(float duration, const char* trigger) {
    _animator->SetTrigger(trigger);
    co_await Engine::WaitForSeconds{duration};
    _animator->SetTrigger(ShowPlayerTrigger);
}
