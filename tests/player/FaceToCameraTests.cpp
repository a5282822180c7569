/*
 * Checks that labels turn the way the main camera looks, with its pitch or upright. The fixture
 * builds the labels and the camera in one scene, a test changes what the turn depends on, and a
 * frame of the world then applies it. Angles therefore mean something only after a frame has run.
 * Expected values are mostly world angles, which must come out the same for a label at the root
 * and for one under a turned parent.
 */
#include "player/FaceToCamera.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace {

using Engine::Vec3;

constexpr float kFrame = 0.02f;

// Compares plain numbers part by part, so angles are not wrapped: 359.999 does not pass for 0.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// A camera pitched down 45 degrees and turned 30 degrees, and labels made before it in the scene: one
// at the root, one under a parent turned 90 degrees, each with and without the tilt.
class FaceToCameraTest : public testing::Test {
protected:
    FaceToCameraTest() {
        world.LoadScene([this](Engine::World& w) {
            tilted = &Label(w, "Tilted", true, nullptr);
            upright = &Label(w, "Upright", false, nullptr);
            // The parent's quarter turn makes local and world angles differ, so a label that wrote
            // the camera's angles as local ones would be caught.
            Engine::GameObject& shelf = w.CreateObject("Shelf");
            shelf.GetTransform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
            childTilted = &Label(w, "ChildTilted", true, &shelf.GetTransform());
            childUpright = &Label(w, "ChildUpright", false, &shelf.GetTransform());
            Engine::GameObject& camera = w.CreateObject("Main Camera");
            camera.GetTransform().SetEulerAngles(Vec3(45.0f, 30.0f, 0.0f));
            camera.AddComponent<Engine::Camera>();
        });
    }
    // The starting pose of 10 and 200 degrees matches none of the expected results, so a label
    // that was never turned cannot pass. The transform returned belongs to an object of the world,
    // and the fixture's pointers are good only as long as that world.
    static Engine::Transform& Label(Engine::World& w, const char* name, bool xRotate, Engine::Transform* parent) {
        Engine::GameObject& label = w.CreateObject(name, parent);
        label.GetTransform().SetEulerAngles(Vec3(10.0f, 200.0f, 0.0f));
        label.AddComponent<FaceToCamera>()._xRotate = xRotate;
        return label.GetTransform();
    }

    Engine::World world;
    Engine::Transform* tilted = nullptr;
    Engine::Transform* upright = nullptr;
    Engine::Transform* childTilted = nullptr;
    Engine::Transform* childUpright = nullptr;
};

TEST_F(FaceToCameraTest, WithTheTiltALabelTakesTheCamerasPitchAndWithoutItOnlyTurnsAboutItsVerticalAxis) {
    world.Frame(kFrame);
    const Vec3 cameraForward = world.Find("Main Camera")->GetTransform().Forward();
    for (Engine::Transform* label : {tilted, childTilted}) {
        SCOPED_TRACE(label->GetGameObject().Name());
        // Equal forward directions mean that the label looks along with the camera. It does not
        // aim at the camera's position, so where the label stands makes no difference.
        ExpectNear(label->Forward(), cameraForward);
        ExpectNear(label->EulerAngles(), Vec3(45.0f, 30.0f, 0.0f));
    }
    for (Engine::Transform* label : {upright, childUpright}) {
        SCOPED_TRACE(label->GetGameObject().Name());
        EXPECT_NEAR(label->LocalEulerAngles().x, 0.0f, 1e-3f);
        ExpectNear(label->EulerAngles(), Vec3(0.0f, 30.0f, 0.0f));
        ExpectNear(label->Up(), Vec3(0.0f, 1.0f, 0.0f));
    }
    // The parent adds 90 degrees and the world angle must be 30, so the local one is 30 - 90 =
    // -60, which reads back as 300.
    EXPECT_NEAR(childUpright->LocalEulerAngles().y, 300.0f, 1e-3f);
}

TEST_F(FaceToCameraTest, LabelsFollowTheCameraAsTheBrainMovesIt) {
    Engine::GameObject& mainCamera = *world.Find("Main Camera");
    auto& brain = mainCamera.AddComponent<Engine::CameraBrain>();
    Engine::GameObject& shot = world.CreateObject("Shot");
    // Differs from the main camera's own 45 and 30 degrees in both angles, so the labels can reach
    // it only if the brain has moved the camera.
    shot.GetTransform().SetEulerAngles(Vec3(20.0f, 0.0f, 0.0f));
    shot.AddComponent<Engine::VirtualCamera>();
    world.Frame(kFrame);
    brain.Evaluate();  // the brain's pose is what labels face from the next frame on
    world.Frame(kFrame);
    ExpectNear(tilted->EulerAngles(), Vec3(20.0f, 0.0f, 0.0f));
    ExpectNear(upright->EulerAngles(), Vec3(0.0f, 0.0f, 0.0f));
}

// After a frame that faced the camera, each of these changes must show in the next frame's turn.
TEST_F(FaceToCameraTest, EveryChangeOfWhatTheTurnDependsOnShowsInTheNextFrame) {
    Engine::Transform& camera = world.Find("Main Camera")->GetTransform();
    Engine::Transform& shelf = world.Find("Shelf")->GetTransform();
    // One step of a sequence: the change to make and the angles the camera has after it. The steps
    // share one world and build on each other, so the 30 and 80 degrees of the second step hold
    // for all later ones and the order must stay.
    struct Case {
        const char* name;
        std::function<void()> change;
        Vec3 cameraAngles;
    };
    const Case cases[] = {
        {"nothing", [] {}, {45.0f, 30.0f, 0.0f}},
        {"camera turns", [&] { camera.SetEulerAngles(Vec3(30.0f, 80.0f, 0.0f)); }, {30.0f, 80.0f, 0.0f}},
        {"shelf turns", [&] { shelf.SetEulerAngles(Vec3(0.0f, 10.0f, 0.0f)); }, {30.0f, 80.0f, 0.0f}},
        {"labels turned by hand", [&] {
             // Gives the labels a roll as well, which the next frame has to remove along with the
             // wrong pitch and yaw.
             for (Engine::Transform* label : {tilted, upright, childTilted, childUpright})
                 label->SetEulerAngles(Vec3(5.0f, 6.0f, 7.0f));
         }, {30.0f, 80.0f, 0.0f}},
        {"tilt switched", [&] {
             for (Engine::Transform* label : {tilted, upright, childTilted, childUpright}) {
                 auto& face = *label->GetGameObject().GetComponent<FaceToCamera>();
                 face._xRotate = !face._xRotate;
             }
             // Every label has just changed its mode, so the pointers are exchanged to keep each
             // name on a label of that mode. The checks in the loop below then need no special
             // case.
             std::swap(tilted, upright);
             std::swap(childTilted, childUpright);
         }, {30.0f, 80.0f, 0.0f}},
    };
    // Brings the labels to a settled state first. A shortcut that skips the turn when nothing
    // seems to have changed would then be exposed by the steps that follow.
    world.Frame(kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        world.Frame(kFrame);
        for (Engine::Transform* label : {tilted, childTilted}) {
            SCOPED_TRACE(label->GetGameObject().Name());
            ExpectNear(label->EulerAngles(), c.cameraAngles);
        }
        for (Engine::Transform* label : {upright, childUpright}) {
            SCOPED_TRACE(label->GetGameObject().Name());
            // Only the yaw is taken over: with the camera at 30 and 80 degrees an upright label
            // stands at 0, 80, 0.
            ExpectNear(label->EulerAngles(), Vec3(0.0f, c.cameraAngles.y, 0.0f));
        }
    }
}

TEST(FaceToCameraWithoutCameraTest, LeavesTheLabelAloneWhenTheWorldHasNoMainCamera) {
    Engine::World world;
    Engine::Transform* label = nullptr;
    world.LoadScene([&](Engine::World& w) {
        label = &w.CreateObject("Label").GetTransform();
        label->SetEulerAngles(Vec3(10.0f, 20.0f, 0.0f));
        label->GetGameObject().AddComponent<FaceToCamera>();
        // The world does have a camera, but not a main one, so a label that turned to just any
        // camera would fail here.
        w.CreateObject("Side camera").AddComponent<Engine::Camera>()._isMain = false;
    });
    world.RunFrames(3, kFrame);
    ExpectNear(label->EulerAngles(), Vec3(10.0f, 20.0f, 0.0f));
}

}  // namespace
