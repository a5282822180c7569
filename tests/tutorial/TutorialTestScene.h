/*
 * Sets up cameras, unlockable targets and the tutorial on top of the hospital test level and gives
 * the tests the means to play through it. The constructor builds these parts in that order within
 * one build scope, because the tutorial stores pointers that the earlier steps have set. After
 * that a test unlocks targets and advances the world with helpers that run frames until a
 * condition holds. The trigger counts, the arrow and the live camera show how far the tutorial has
 * come.
 */
#pragma once
// The tutorial in the small test hospital. The conveyor's and the baby bed's buy-zone targets make
// copies that carry the two reporters over the level's conveyor and child-table stacks, as the unlocked
// objects do in the game; the camera rig plays the shots through the brain, which the frames here
// evaluate after every World::Frame, as the host does. Nothing is unlocked until the test says so.
//
//   conveyour copy under (8, 0, -6): StartPoint at (6, 2, -6) over the input, EndPoint at (10, 2, -6)
//   baby-bed copy under (0, 0, -6): Point at (0, 2, -6) over the table
//   the arrow hangs 3 m over its mother, turned 45 degrees about y, at half size
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economy/UnlockableReference.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "HospitalTestLevel.h"
#include "level/TutorialBuilding.h"
#include "tutorial/BabyBedTutorial.h"
#include "tutorial/ConveyourTutorial.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialCamera.h"

namespace TutorialTesting {

using Engine::GameObject;
using Engine::Vec3;
using Engine::VirtualCamera;
using Engine::World;
using HospitalTesting::HospitalLevelLayout;
using HospitalTesting::HospitalLevelSettings;

constexpr float kFrame = HospitalTesting::kFrame;
constexpr int kGrowFrames = 50;  // a copy grows for 1 s after its unlock
const Vec3 kConveyourZone{8.0f, 0.0f, -6.0f};
const Vec3 kBabyBedZone{0.0f, 0.0f, -6.0f};
// This point and the next two are world positions, so tests can compare them with the arrow
// directly; the recipes turn them into local ones by subtracting the zone.
const Vec3 kStartPoint{6.0f, 2.0f, -6.0f};
const Vec3 kEndPoint{10.0f, 2.0f, -6.0f};
const Vec3 kBabyBedPoint{0.0f, 2.0f, -6.0f};
// A local offset from the mother the arrow is attached to, unlike the world positions above.
const Vec3 kArrowOverMother{0.0f, 3.0f, 0.0f};
const Vec3 kArrowTurn{0.0f, 45.0f, 0.0f};
constexpr float kArrowSize = 0.5f;

// Gives an unlockable reference an effect to create: an object with nothing but a ParticleEffect
// left at its defaults.
inline Engine::EffectTemplate UnlockEffect() {
    Engine::EffectTemplate effect;
    effect.recipe = Engine::Template<Engine::ParticleEffect>(
        "UnlockEffect", [](GameObject& root) -> Engine::ParticleEffect& { return root.AddComponent<Engine::ParticleEffect>(); });
    return effect;
}

class TutorialTestLevel {
public:
    // `extra` builds more in the same build as the tutorial (buy zones that restore on start, say).
    explicit TutorialTestLevel(const HospitalLevelSettings& settings = {},
                               const std::function<void(TutorialTestLevel&)>& extra = {})
        : hospital(settings), world(hospital.world) {
        // Covers the three build steps and `extra`, so the fields assigned after each AddComponent
        // are in place by the time the scope closes.
        World::BuildScope scope(world);
        BuildCameras();
        BuildTargets();
        BuildTutorial();
        if (extra) extra(*this);
    }

    // A purchase made now (onLoad false) or a restore (onLoad true).
    void UnlockConveyour(bool onLoad = false) { conveyourReference->Unlock(*conveyourZone, onLoad); }
    void UnlockBabyBed(bool onLoad = false) { babyBedReference->Unlock(*babyBedZone, onLoad); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(kFrame);
            brain->Evaluate();
        }
    }
    // Runs frames until `done` holds; fails the test after `maxFrames`.
    void RunUntil(const std::function<bool()>& done, int maxFrames, const std::string& what) {
        int frames = 0;
        // The condition is tested before each frame, so one that already holds costs no frames. It
        // is called once more in the assertion below, so a condition with side effects runs one
        // extra time.
        while (!done() && frames < maxFrames) {
            Frames(1);
            ++frames;
        }
        // A failed ASSERT leaves only this function. The caller carries on, so code that depends
        // on the result has to check it, as BirthIn does.
        ASSERT_TRUE(done()) << "not within " << maxFrames << " frames: " << what;
    }

    int Shots(const char* trigger) const { return animator->TriggerCount(trigger); }
    // Includes the return to the player, so 0 means that neither a shot nor a return has been
    // triggered.
    int AllShots() const {
        return Shots(TutorialCamera::ShowConveyourTrigger) + Shots(TutorialCamera::ShowBabyBedTrigger) +
               Shots(TutorialCamera::ShowMotherTrigger) + Shots(TutorialCamera::ShowPlayerTrigger);
    }
    TutorialArrow* Arrow() const { return tutorial->Arrow(); }
    // Arrows in the scene that are not on their way out.
    int ArrowsInScene() const {
        // The search starts from every root and goes down through the children, because the arrow
        // is first a child of a mother and later a root of its own.
        int count = 0;
        for (Engine::Transform* root : world.RootTransforms())
            for (TutorialArrow* arrow : root->GetGameObject().GetComponentsInChildren<TutorialArrow>(true))
                if (!arrow->GetGameObject().IsDestroying()) ++count;
        return count;
    }
    // Needs an arrow to exist: Arrow() is dereferenced without a test, so callers check it first.
    Vec3 ArrowPosition() const { return Arrow()->GetTransform().Position(); }

    // The hospital's player stands in a zone until `done`.
    void Carry(const Vec3& zone, const std::function<bool()>& done, const std::string& what, int maxFrames = 1500) {
        hospital.StandAt(zone);
        RunUntil(done, maxFrames, what);
        // Reached even when the wait has timed out, so the player does not stay in the zone and go
        // on acting there.
        hospital.StandAway();
    }
    // The first mother in bed `bed` gives birth once.
    void BirthIn(int bed) {
        Mother* mother = nullptr;
        // The condition stores the mother it finds while testing for her. After a timeout the
        // pointer is still null and the line below returns.
        RunUntil([&] { return (mother = hospital.InBed(bed)) != nullptr; }, 1500, "a mother lies in bed");
        if (!mother) return;
        // Taken before the player steps into the zone, so the wait ends on one further birth
        // however many she has had already.
        const int before = mother->ChildCount();
        Carry(hospital.BedZone(bed), [&] { return mother->ChildCount() > before; }, "a birth");
    }

    // Declared before `world`, which is a reference into it; the constructor initialises them in
    // this order.
    HospitalTesting::HospitalTestLevel hospital;
    World& world;
    Engine::CameraBrain* brain = nullptr;
    VirtualCamera* gameplay = nullptr;
    VirtualCamera* conveyourShot = nullptr;
    VirtualCamera* babyBedShot = nullptr;
    VirtualCamera* motherShot = nullptr;
    Engine::Animator* animator = nullptr;
    TutorialCamera* shots = nullptr;
    UnlockableReference<>* conveyourReference = nullptr;
    UnlockableReference<>* babyBedReference = nullptr;
    Engine::Transform* conveyourZone = nullptr;
    Engine::Transform* babyBedZone = nullptr;
    Tutorial* tutorial = nullptr;

private:
    static VirtualCamera& Camera(World& w, const char* name, int priority) {
        auto& camera = w.CreateObject(name).AddComponent<VirtualCamera>();
        // The gameplay camera gets 50 and the shot cameras 0, so the view stays with the player
        // until the rig selects a shot.
        camera._priority = priority;
        camera._followOffset = Vec3(0.0f, 8.0f, -6.0f);
        return camera;
    }

    void BuildCameras() {
        GameObject& main = world.CreateObject("Main Camera");
        main.AddComponent<Engine::Camera>();
        brain = &main.AddComponent<Engine::CameraBrain>();
        gameplay = &Camera(world, "Gameplay", 50);
        // The camera follows the object that holds the player's stack, so it moves along with
        // whatever the player carries.
        gameplay->_follow = &hospital.playerStack->GetTransform();
        conveyourShot = &Camera(world, "ConveyourShot", 0);
        babyBedShot = &Camera(world, "BabyBedShot", 0);
        motherShot = &Camera(world, "MotherShot", 0);

        GameObject& rigObject = world.CreateObject("TutorialCameraRig");
        animator = &rigObject.AddComponent<Engine::Animator>();
        // The rig needs the three shot cameras to exist already, which is why they are created
        // first.
        shots = &Cradlewick::Level::AddTutorialCameraRig(rigObject, *conveyourShot, *babyBedShot, *motherShot);
    }

    // Only prepares the two references. The recipes run at the unlock and create the copy's points
    // and its reporter then.
    void BuildTargets() {
        conveyourZone = &world.CreateObject("ConveyourZone").GetTransform();
        conveyourZone->SetPosition(kConveyourZone);
        babyBedZone = &world.CreateObject("BabyBedZone").GetTransform();
        babyBedZone->SetPosition(kBabyBedZone);

        // Copied into locals so that the recipe captures the stack pointers by value; it runs
        // after this function has returned.
        StackPresenter* start = hospital.startStack;
        StackPresenter* end = hospital.endStack;
        conveyourReference = &world.CreateObject("ConveyourReference").AddComponent<UnlockableReference<>>();
        conveyourReference->_type = UnlockableObjectType::Conveyour;
        conveyourReference->_unlockEffect = UnlockEffect();
        conveyourReference->_template.recipe =
            Engine::Template<Engine::Component>("Conveyour", [start, end](GameObject& root) -> Engine::Component& {
                World& w = root.GetWorld();
                Engine::Transform& startPoint = w.CreateObject("StartPoint", &root.GetTransform()).GetTransform();
                // (6, 2, -6) - (8, 0, -6) gives the local (-2, 2, 0); the end point becomes (2, 2,
                // 0) in the same way. The world positions are right only while the copy stands in
                // its zone at full size.
                startPoint.SetLocalPosition(kStartPoint - kConveyourZone);
                Engine::Transform& endPoint = w.CreateObject("EndPoint", &root.GetTransform()).GetTransform();
                endPoint.SetLocalPosition(kEndPoint - kConveyourZone);
                auto& reporter = root.AddComponent<ConveyourTutorial>();
                // The reporter refuses to work without its two points and two stacks, so all four
                // are set before the recipe returns.
                reporter._startPoint = &startPoint;
                reporter._endPoint = &endPoint;
                reporter._startStack = start;
                reporter._endStack = end;
                return reporter;
            });

        StackPresenter* table = hospital.tableStack;
        babyBedReference = &world.CreateObject("BabyBedReference").AddComponent<UnlockableReference<>>();
        babyBedReference->_type = UnlockableObjectType::BabyBed;
        babyBedReference->_unlockEffect = UnlockEffect();
        babyBedReference->_template.recipe =
            Engine::Template<Engine::Component>("BabyBed", [table](GameObject& root) -> Engine::Component& {
                Engine::Transform& point = root.GetWorld().CreateObject("Point", &root.GetTransform()).GetTransform();
                // (0, 2, -6) - (0, 0, -6) leaves (0, 2, 0), straight above the copy's origin.
                point.SetLocalPosition(kBabyBedPoint - kBabyBedZone);
                auto& reporter = root.AddComponent<BabyBedTutorial>();
                reporter._point = &point;
                reporter._stack = table;
                return reporter;
            });
    }

    // Runs after the other two build steps, since it stores the camera rig and both references as
    // they are at this moment.
    void BuildTutorial() {
        tutorial = &world.CreateObject("Tutorial").AddComponent<Tutorial>();
        tutorial->_arrowTemplate.recipe = Engine::Template<TutorialArrow>("Arrow", [](GameObject& root) -> TutorialArrow& {
            // The recipe sets only the size. The offset and the turn come from the template's
            // local fields below and apply relative to the mother the arrow is created under.
            root.GetTransform().SetLocalScale(Vec3{kArrowSize});
            return root.AddComponent<TutorialArrow>();
        });
        tutorial->_arrowTemplate.localPosition = kArrowOverMother;
        tutorial->_arrowTemplate.localRotation = Engine::FromEuler(kArrowTurn);
        tutorial->_motherSpawner = hospital.spawner;
        tutorial->_conveyourReference = conveyourReference;
        tutorial->_babyBedReference = babyBedReference;
        tutorial->_camera = shots;
    }
};

// Compares each component on its own within 1e-4, so a failure shows which axis is off, and `what`
// tells which check it was.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace TutorialTesting
