/*
 * Runs the guide as a set of one-shot handlers, each of which resets its own subscription before
 * acting. The unlock handlers fill _conveyor and _babyBed and subscribe to their reporters, while
 * the mother handler creates the arrow that SetupArrow later moves. A step whose target is missing
 * leaves a waiting flag, which the matching unlock handler clears and acts on. Steps that move the
 * arrow go through WhenGrown, which runs them at once or from a routine.
 */
#include "tutorial/Tutorial.h"

#include <string>

#include "base/Errors.h"
#include "base/PreferenceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "hospital/Mother.h"
#include "hospital/MotherSpawner.h"
#include "tutorial/BabyBedTutorial.h"
#include "tutorial/ConveyourTutorial.h"
#include "tutorial/TutorialCamera.h"

using Cradlewick::Model::InvalidOperationError;

namespace {

// The unlocked copy must carry its reporter; without it no later step could ever fire.
template <class R>
R& ReporterOn(Engine::Component& copy, const char* reporterName) {
    if (R* reporter = copy.GetComponent<R>()) return *reporter;
    throw InvalidOperationError("unlocked copy \"" + copy.GetGameObject().Name() + "\" has no " + reporterName);
}

// UnlockableReference grows every copy from scale 0 to exactly 1.
bool Grown(const Engine::Transform& copy) { return copy.LocalScale() == Engine::Vec3{1.0f}; }

}  // namespace

void Tutorial::OnCreate() {
    // The handlers use these references without checking them again, so a missing one has to stop
    // the tutorial here.
    if (!_arrowTemplate || !_motherSpawner || !_conveyourReference || !_babyBedReference || !_camera)
        throw InvalidOperationError("tutorial \"" + GetGameObject().Name() +
                                    "\" needs its _arrowTemplate, _motherSpawner, _conveyourReference, "
                                    "_babyBedReference and _camera");
}

void Tutorial::OnEnable() {
    if (_armed) return;
    _armed = true;
    // Comes after _armed is set, so a key removed later in the run does not start the tutorial at
    // the next enabling.
    if (Engine::Preferences().HasKey(TutorialKey)) return;
    _onMotherSpawned = _motherSpawner->Spawned.Subscribe(this, &Tutorial::OnMotherSpawned);
    _onConveyourUnlocked = _conveyourReference->Unlocked.Subscribe(this, &Tutorial::OnConveyourUnlocked);
    _onBabyBedUnlocked = _babyBedReference->Unlocked.Subscribe(this, &Tutorial::OnBabyBedUnlocked);
}

void Tutorial::OnConveyourUnlocked(Engine::Component* conveyour) {
    _onConveyourUnlocked.Reset();
    _conveyor = &ReporterOn<ConveyourTutorial>(*conveyour, "ConveyourTutorial");
    _onInStartConveyorStackAdded = _conveyor->InStartStackAdded.Subscribe(this, &Tutorial::OnInStartConveyorStackAdded);
    _onInEndConveyorStackAdded = _conveyor->InEndStackAdded.Subscribe(this, &Tutorial::OnInEndConveyorStackAdded);
    _onFromEndConveyorStackRemoved =
        _conveyor->FromEndStackRemoved.Subscribe(this, &Tutorial::OnFromEndConveyorStackRemoved);
    // Set when the first child came before this unlock; the step it stands for is done now.
    if (_conveyourStepWaiting) {
        _conveyourStepWaiting = false;
        WhenGrown(_conveyor->GetTransform(), &Tutorial::PointAtConveyourStart);
    }
}

void Tutorial::OnBabyBedUnlocked(Engine::Component* babyBed) {
    _onBabyBedUnlocked.Reset();
    _babyBed = &ReporterOn<BabyBedTutorial>(*babyBed, "BabyBedTutorial");
    _onBabyBedStackAdded = _babyBed->InStackAdded.Subscribe(this, &Tutorial::OnBabyBedStackAdded);
    // Aimed at the unlock, even while the copy is still growing, so the target is set before
    // PointAtBabyBed plays the shot.
    _camera->InitializeBabyBedCamera(_babyBed->GetTransform());
    if (_babyBedStepWaiting) {
        _babyBedStepWaiting = false;
        WhenGrown(_babyBed->GetTransform(), &Tutorial::PointAtBabyBed);
    }
}

void Tutorial::OnMotherSpawned(Mother* mother) {
    _onMotherSpawned.Reset();
    _firstMother = mother;
    _onChildCreated = mother->ChildCreated.Subscribe(this, &Tutorial::OnChildCreated);
    Engine::Transform& hangsFrom = mother->GetTransform();
    _camera->InitializeMotherCamera(hangsFrom);

    Engine::World& world = GetWorld();
    TutorialArrow* arrow = nullptr;
    {
        // Placed before it is created, as the template's local placement says.
        Engine::World::BuildScope scope(world);
        // The zero position and identity rotation are placeholders: the two calls below replace
        // them with the template's values, relative to the mother.
        arrow = &world.Instantiate(_arrowTemplate.recipe, Engine::Vec3s::Zero, Engine::kIdentityRotation, &hangsFrom);
        arrow->GetTransform().SetLocalPosition(_arrowTemplate.localPosition);
        arrow->GetTransform().SetLocalRotation(_arrowTemplate.localRotation);
    }
    _spawnedArrow = arrow;
}

void Tutorial::OnChildCreated(Child*) {
    _onChildCreated.Reset();
    if (!_conveyor) {
        _conveyourStepWaiting = true;
        return;
    }
    WhenGrown(_conveyor->GetTransform(), &Tutorial::PointAtConveyourStart);
}

void Tutorial::OnInStartConveyorStackAdded() {
    _onInStartConveyorStackAdded.Reset();
    WhenGrown(_conveyor->GetTransform(), &Tutorial::PointAtConveyourEnd);
}

void Tutorial::OnInEndConveyorStackAdded() {
    _onInEndConveyorStackAdded.Reset();
    // The same camera was aimed at the start point by PointAtConveyourStart, so it is aimed anew
    // before the shot is played.
    _camera->InitializeConveyourCamera(_conveyor->EndPoint());
    _camera->ShowConveyour();
}

void Tutorial::OnFromEndConveyorStackRemoved() {
    _onFromEndConveyorStackRemoved.Reset();
    if (!_babyBed) {
        _babyBedStepWaiting = true;
        return;
    }
    WhenGrown(_babyBed->GetTransform(), &Tutorial::PointAtBabyBed);
}

void Tutorial::OnBabyBedStackAdded() {
    _onBabyBedStackAdded.Reset();
    if (TutorialArrow* arrow = _spawnedArrow.Get()) GetWorld().Destroy(arrow->GetGameObject());
    // Destroy takes effect at the end of the frame; clearing the handle makes Arrow() read null at
    // once and lets a later step find nothing to move.
    _spawnedArrow.Reset();
    _camera->ShowMother();
    // Written only at this last step, so a run that ends earlier leaves no key and the next one
    // starts the guide from the beginning.
    Engine::Preferences().SetInt(TutorialKey, 1);
}

void Tutorial::PointAtConveyourStart() {
    SetupArrow(_conveyor->StartPoint().Position());
    _camera->InitializeConveyourCamera(_conveyor->StartPoint());
    _camera->ShowConveyour();
}

void Tutorial::PointAtConveyourEnd() { SetupArrow(_conveyor->EndPoint().Position()); }

void Tutorial::PointAtBabyBed() {
    SetupArrow(_babyBed->Position());
    _camera->ShowBabyBed();
}

// The step reads its point's position when it runs, which is why it has to wait: at scale 0.25, a
// point 2 units from the copy's origin stands only 0.5 away from it.
void Tutorial::WhenGrown(Engine::Transform& copy, void (Tutorial::*step)()) {
    if (Grown(copy))
        (this->*step)();
    else
        StartRoutine(WaitForGrowth(&copy, step));
}

// Takes the copy as a Ref by value, so the suspended routine keeps its own handle and can tell
// when the copy has gone.
Engine::Routine Tutorial::WaitForGrowth(Engine::Ref<Engine::Transform> copy, void (Tutorial::*step)()) {
    // Named: the condition holds a Ref, which a condition made in place must not (see WaitUntil).
    auto grown = [copy] { return !copy || Grown(*copy); };
    // A destroyed copy also ends the wait, since it would never reach full size; the check after
    // it then skips the step.
    co_await Engine::WaitUntil{grown};
    if (copy) (this->*step)();
}

// The arrow may be gone already: it left with its mother, or a step came after the end.
void Tutorial::SetupArrow(const Engine::Vec3& position) {
    TutorialArrow* arrow = _spawnedArrow.Get();
    if (!arrow) return;
    Engine::Transform& placed = arrow->GetTransform();
    // Unparented before the position is set: false keeps the local values, so a world position set
    // under the mother would be turned into a local one and then misread as world. With her at (5,
    // 0, 0), a target of (8, 0, 0) would end up at (3, 0, 0).
    placed.SetParent(nullptr, false);
    placed.SetPosition(position);
}
