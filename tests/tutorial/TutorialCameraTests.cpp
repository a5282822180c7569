/*
 * Checks, frame by frame, which virtual camera is live while the tutorial's shots run and after
 * they end. The fixture builds a gameplay camera and three shot cameras, connects them to a rig
 * with an animator, aims the shots at their targets and runs one frame. The tests then call the
 * Show methods, advance time through Frames and read the result from the brain and from the
 * animator's trigger counts.
 */
#include "tutorial/TutorialCamera.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "level/TutorialBuilding.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

namespace {

using Engine::Vec3;
using Engine::VirtualCamera;

// The frame counts in the tests follow from this step: 50 frames are 1 s and 200 frames are 4 s.
constexpr float kFrame = 0.02f;

// The gameplay camera follows the player; the rig's animator picks a shot camera by trigger.
class TutorialCameraTest : public testing::Test {
protected:
    // The objects are built inside LoadScene, and the pointers stored there are used once it has
    // returned. The shots get their targets only then, and the one frame at the end makes the
    // gameplay camera live before a test begins.
    TutorialCameraTest() {
        world.LoadScene([this](Engine::World& w) {
            Engine::GameObject& main = w.CreateObject("Main Camera");
            main.AddComponent<Engine::Camera>();
            brain = &main.AddComponent<Engine::CameraBrain>();

            player = &w.CreateObject("Player").GetTransform();
            conveyour = &w.CreateObject("Conveyour").GetTransform();
            conveyour->SetPosition(Vec3(10.0f, 0.0f, 0.0f));
            babyBed = &w.CreateObject("BabyBed").GetTransform();
            babyBed->SetPosition(Vec3(0.0f, 0.0f, 10.0f));
            mother = &w.CreateObject("Mother").GetTransform();
            mother->SetPosition(Vec3(-10.0f, 0.0f, 0.0f));

            // Priority 50 against 0 for the shot cameras keeps the gameplay camera live until a
            // trigger selects a shot.
            gameplay = &Camera(w, "Gameplay", 50);
            gameplay->_follow = player;
            conveyourShot = &Camera(w, "ConveyourShot", 0);
            babyBedShot = &Camera(w, "BabyBedShot", 0);
            motherShot = &Camera(w, "MotherShot", 0);

            Engine::GameObject& rigObject = w.CreateObject("TutorialCameraRig");
            animator = &rigObject.AddComponent<Engine::Animator>();
            shots = &Cradlewick::Level::AddTutorialCameraRig(rigObject, *conveyourShot, *babyBedShot, *motherShot);
        });
        shots->InitializeConveyourCamera(*conveyour);
        shots->InitializeBabyBedCamera(*babyBed);
        shots->InitializeMotherCamera(*mother);
        Frames(1);
    }

    static VirtualCamera& Camera(Engine::World& w, const char* name, int priority) {
        auto& camera = w.CreateObject(name).AddComponent<VirtualCamera>();
        camera._priority = priority;
        // Added to the followed position: a target at (-10, 0, 0) puts the camera at (-10, 8, -6).
        camera._followOffset = Vec3(0.0f, 8.0f, -6.0f);
        return camera;
    }

    // The brain is evaluated by hand after each world frame, so LiveCamera and Output show what
    // that same frame changed.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(kFrame);
            brain->Evaluate();
        }
    }

    Engine::World world;
    Engine::CameraBrain* brain = nullptr;
    Engine::Transform* player = nullptr;
    Engine::Transform* conveyour = nullptr;
    Engine::Transform* babyBed = nullptr;
    Engine::Transform* mother = nullptr;
    VirtualCamera* gameplay = nullptr;
    VirtualCamera* conveyourShot = nullptr;
    VirtualCamera* babyBedShot = nullptr;
    VirtualCamera* motherShot = nullptr;
    Engine::Animator* animator = nullptr;
    TutorialCamera* shots = nullptr;
};

TEST_F(TutorialCameraTest, EachShotMakesItsCameraLiveForItsDurationThenReturnsToThePlayer) {
    struct Case {
        const char* what;
        std::function<void()> show;
        VirtualCamera* camera;
        // Counted from the frame after the Show call up to and including the one in which the
        // gameplay camera is live again.
        int frames;  // the shot's duration in frames of 0.02 s
    };
    const Case cases[] = {
        {"conveyour, 1 s", [this] { shots->ShowConveyour(); }, conveyourShot, 50},
        {"baby bed, 1 s", [this] { shots->ShowBabyBed(); }, babyBedShot, 50},
        {"mother, 4 s", [this] { shots->ShowMother(); }, motherShot, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(brain->LiveCamera(), gameplay);
        // The animator's count keeps growing over the cases, so each case compares against the
        // value at its own start.
        const int returnsBefore = animator->TriggerCount(TutorialCamera::ShowPlayerTrigger);
        c.show();
        Frames(1);
        EXPECT_EQ(brain->LiveCamera(), c.camera);
        // For a 50-frame shot this makes 1 + 48 = 49 frames with the shot still live; the single
        // frame further down is the 50th and brings the player's camera back.
        Frames(c.frames - 2);
        EXPECT_EQ(brain->LiveCamera(), c.camera) << "one frame before the shot ends";
        EXPECT_EQ(animator->TriggerCount(TutorialCamera::ShowPlayerTrigger), returnsBefore);
        Frames(1);
        EXPECT_EQ(brain->LiveCamera(), gameplay);
        EXPECT_EQ(animator->TriggerCount(TutorialCamera::ShowPlayerTrigger), returnsBefore + 1);
        // 120 frames are 2.4 s, more than the 2 s a blend takes, so the next case starts from a
        // view at rest.
        Frames(120);  // let the blend back end
    }
}

TEST_F(TutorialCameraTest, ShotCamerasFollowTheirTargetsAndTheViewBlendsThere) {
    shots->ShowMother();
    // 101 frames are 2.02 s, past the blend but well inside the mother shot's 4 s, so her camera
    // is still the live one.
    Frames(101);  // the 2 s blend, begun at the first frame, is over
    EXPECT_FALSE(brain->IsBlending());
    const Vec3 expected = mother->Position() + Vec3(0.0f, 8.0f, -6.0f);
    EXPECT_NEAR(brain->Output().position.x, expected.x, 1e-4f);
    EXPECT_NEAR(brain->Output().position.z, expected.z, 1e-4f);
}

TEST_F(TutorialCameraTest, ShotsDoNotCancelEachOther) {
    shots->ShowConveyour();  // 1 s
    Frames(25);
    shots->ShowMother();  // its trigger goes at once
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), motherShot);
    // 25 + 1 + 24 = 50 frames since ShowConveyour, which is exactly its 1 s; the mother shot has
    // run for only 25 of its 200 frames.
    Frames(24);  // the conveyour shot's own end arrives while the mother shot runs
    EXPECT_EQ(animator->TriggerCount(TutorialCamera::ShowPlayerTrigger), 1);
    EXPECT_EQ(brain->LiveCamera(), gameplay) << "this rig goes back to the player on every ShowPlayer";
    // 50 + 175 = 225 frames in all, and the mother shot began after 25, so its 200 frames end here
    // and send the second ShowPlayer.
    Frames(175);  // 4 s after the mother shot began
    EXPECT_EQ(animator->TriggerCount(TutorialCamera::ShowPlayerTrigger), 2);
}

}  // namespace
