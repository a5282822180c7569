#pragma once
// Tutorial: the first-run guide. A floating arrow hangs over the first mother of the run, then points
// at the conveyor's input, its output and the baby bed, while short camera shots show the conveyor, the
// baby bed and at the end the mother. When the first item lands on the baby bed the arrow goes and the
// marker "Tutorial" is written, so later runs skip the tutorial.
//
// It works through events only, each handled on its first occurrence:
//   1. the spawner's first Spawned: arrow as a child of that mother (it walks with her), mother camera
//      aimed at her;
//   2. her first ChildCreated: arrow at the conveyor's StartPoint, conveyor shot there;
//   3. the first item landing in the conveyor's input: arrow at its EndPoint;
//   4. the first item landing in the conveyor's output: conveyor shot at the EndPoint;
//   5. the first item taken from the conveyor's output: arrow at the baby bed, baby-bed shot;
//   6. the first item landing on the baby bed: arrow destroyed, mother shot, "Tutorial" = 1.
// Steps 3 to 5 are armed when the conveyor is unlocked, step 6 when the baby bed is; each fires on its
// own event, independently of the others. A step whose target is not there yet waits for its unlock
// instead: step 2 before the conveyor is unlocked is done at the conveyor's unlock, step 5 before the
// baby bed is unlocked at the baby bed's. A copy grows from nothing for a second after its unlock, so a
// step placing the arrow at a point on a copy still growing is done once the copy has grown (a point on
// a copy of scale 0 stands at the copy's origin).
//
// Arming: on its first enabling, unless the store has the key "Tutorial" (any value). The scene
// enables everything before any start, so the unlocks the buy zones restore on start reach it. It
// never disarms on disabling, and a later enabling does not arm it again.
//
// Ownership: the world owns the arrow; the tutorial refers to it and destroys it at the end. The first
// mother, the conveyor and the baby bed are referred to only.
#include "base/Event.h"
#include "base/Ref.h"
#include "economy/TemplateObject.h"
#include "economy/UnlockableReference.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "tutorial/TutorialArrow.h"

class BabyBedTutorial;
class Child;
class ConveyourTutorial;
class Mother;
class MotherSpawner;
class TutorialCamera;

class Tutorial : public Engine::Component {
public:
    static constexpr const char* TutorialKey = "Tutorial";

    // The arrow while it is shown; null before the first mother and after the end.
    TutorialArrow* Arrow() const { return _spawnedArrow.Get(); }
    // The first mother of this run, once spawned (null again once she has gone).
    Mother* FirstMother() const { return _firstMother.Get(); }

    // Scene settings, all required (checked on creation: InvalidOperationError naming the object).
    TemplateObject<TutorialArrow> _arrowTemplate;
    Engine::Ref<MotherSpawner> _motherSpawner;
    Engine::Ref<UnlockableReference<>> _conveyourReference;
    Engine::Ref<UnlockableReference<>> _babyBedReference;
    Engine::Ref<TutorialCamera> _camera;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnMotherSpawned(Mother* mother);
    void OnChildCreated(Child* child);
    void OnConveyourUnlocked(Engine::Component* conveyour);
    void OnBabyBedUnlocked(Engine::Component* babyBed);
    void OnInStartConveyorStackAdded();
    void OnInEndConveyorStackAdded();
    void OnFromEndConveyorStackRemoved();
    void OnBabyBedStackAdded();

    void PointAtConveyourStart();
    void PointAtConveyourEnd();
    void PointAtBabyBed();
    // Runs `step` now if `copy` has grown to full size, else once it has (not at all if it goes first).
    void WhenGrown(Engine::Transform& copy, void (Tutorial::*step)());
    Engine::Routine WaitForGrowth(Engine::Ref<Engine::Transform> copy, void (Tutorial::*step)());
    // Moves the arrow out of its parent (its local rotation and scale become its world ones) to `position`.
    void SetupArrow(const Engine::Vec3& position);

    bool _armed = false;
    Engine::Ref<TutorialArrow> _spawnedArrow;
    Engine::Ref<Mother> _firstMother;
    Engine::Ref<ConveyourTutorial> _conveyor;
    Engine::Ref<BabyBedTutorial> _babyBed;
    // A step that came before its target was unlocked, done at that unlock.
    bool _conveyourStepWaiting = false;
    bool _babyBedStepWaiting = false;

    Engine::Subscription _onMotherSpawned;
    Engine::Subscription _onChildCreated;
    Engine::Subscription _onConveyourUnlocked;
    Engine::Subscription _onBabyBedUnlocked;
    Engine::Subscription _onInStartConveyorStackAdded;
    Engine::Subscription _onInEndConveyorStackAdded;
    Engine::Subscription _onFromEndConveyorStackRemoved;
    Engine::Subscription _onBabyBedStackAdded;
};
