#pragma once
// The first-run tutorial as the level has it: the camera rig with its three shots (each shot's
// `position` minus its `lookAt` is where its camera stands from the target the tutorial aims it at,
// looking at that target), the arrow template, and the Tutorial itself over the mother spawner and the
// conveyor's and baby bed's unlock targets. The reporters it listens to ride on the conveyor's and baby
// bed's copies (AddConveyorReporter, AddBabyBedReporter). Called by BuildLevel inside its build scope,
// after the hospital.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "level/LevelData.h"
#include "level/LevelScene.h"

class StackPresenter;
class TutorialCamera;
namespace Engine {
class VirtualCamera;
}

namespace Cradlewick::Level {

void BuildTutorial(Engine::World& world, const TutorialCameraData& tutorial, LevelScene& scene);

// The rig that shows the three shots in turn, on `rigObject`, which already carries the Animator the
// tutorial triggers: a state-driven camera choosing the shot by trigger (none for the player's own
// camera) and the TutorialCamera over them. The shot cameras may stand anywhere.
TutorialCamera& AddTutorialCameraRig(Engine::GameObject& rigObject, Engine::VirtualCamera& conveyor,
                                     Engine::VirtualCamera& babyBed, Engine::VirtualCamera& mother);

// The reporters on a copy's root: the conveyor's (arrow points over its two stacks' piles) and the baby
// bed's (over its pile).
void AddConveyorReporter(Engine::GameObject& root, StackPresenter& start, StackPresenter& end);
void AddBabyBedReporter(Engine::GameObject& root, StackPresenter& stack);

}  // namespace Cradlewick::Level
