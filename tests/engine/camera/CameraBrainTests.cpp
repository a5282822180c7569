#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "player/CameraFollow.h"

namespace {

using Engine::CameraBrain;
using Engine::CameraPose;
using Engine::Quat;
using Engine::Vec3;
using Engine::VirtualCamera;

constexpr float kFrame = 0.02f;
constexpr int kBlendFrames = 100;  // 2 s

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Moves its object by a fixed step in every late update: a late mover the brain must see.
class LateMover final : public Engine::Component {
public:
    Vec3 step{0.0f};

protected:
    void OnLateUpdate(float) override { GetTransform().SetPosition(GetTransform().Position() + step); }
};

// Asks the brain to evaluate from inside the frame and notes what it then reads.
class InFrameReader final : public Engine::Component {
public:
    CameraBrain* brain = nullptr;
    Vec3 seen{0.0f};

protected:
    void OnUpdate(float) override {
        brain->Evaluate();
        seen = brain->Output().position;
    }
};

class CameraBrainTest : public testing::Test {
protected:
    CameraBrainTest() {
        world.LoadScene([this](Engine::World& w) {
            Engine::GameObject& main = w.CreateObject("Main Camera");
            main.AddComponent<Engine::Camera>()._fieldOfView = 60.0f;
            brain = &main.AddComponent<CameraBrain>();
            a = &Camera(w, "A", Vec3(0.0f, 10.0f, 0.0f), 10, 40.0f);
            b = &Camera(w, "B", Vec3(20.0f, 10.0f, 0.0f), 5, 60.0f);
        });
    }

    static VirtualCamera& Camera(Engine::World& w, const std::string& name, const Vec3& position, int priority,
                                 float fieldOfView) {
        Engine::GameObject& object = w.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& camera = object.AddComponent<VirtualCamera>();
        camera._priority = priority;
        camera._fieldOfView = fieldOfView;
        return camera;
    }

    // One frame as the host runs it: the world's frame, then the brain at the start of the render step.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(kFrame);
            brain->Evaluate();
        }
    }
    Vec3 Output() const { return brain->Output().position; }

    Engine::World world;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, TheHighestPriorityActiveCameraIsLiveAndTiesGoToTheMostRecentlyActivated) {
    // Already evaluated on its start: the first live camera is cut to.
    EXPECT_EQ(brain->LiveCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(brain->GetTransform().Position(), Vec3(0.0f, 10.0f, 0.0f));

    b->SetPriority(10);  // a tie: B came later in the scene, so it wins
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), b);

    a->GetGameObject().SetActive(false);
    a->GetGameObject().SetActive(true);  // now A is the most recently activated
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), a);

    a->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), b);

    b->SetPriority(-1);  // lower, but the only active one
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), b);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), a);
}

// A camera whose pose came out the same is not put again until something it is made of changes: each
// change below must still move it, after frames at rest that let it settle.
TEST_F(CameraBrainTest, ACameraAtRestIsPutAgainWhenItsTargetOffsetLookOrParentChanges) {
    Engine::GameObject& target = world.CreateObject("Target");
    Engine::GameObject& other = world.CreateObject("Other");
    other.GetTransform().SetPosition(Vec3(-5.0f, 0.0f, 0.0f));
    Engine::GameObject& rig = world.CreateObject("Rig");
    a->GetTransform().SetParent(&rig.GetTransform());
    a->_follow = &target.GetTransform();
    a->_followOffset = Vec3(0.0f, 10.0f, -10.0f);
    a->_lookAt = &target.GetTransform();
    const auto lookingAt = [&](const Vec3& point) {
        const Vec3 forward = a->GetTransform().Forward();
        const Vec3 wanted = glm::normalize(point - a->GetTransform().Position());
        EXPECT_GT(glm::dot(forward, wanted), 0.9999f) << "looks at " << point.x << ", " << point.y << ", " << point.z;
    };
    Frames(3);
    ExpectNear(a->GetTransform().Position(), Vec3(0.0f, 10.0f, -10.0f));

    target.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 4.0f));
    Frames(3);
    ExpectNear(a->GetTransform().Position(), Vec3(3.0f, 10.0f, -6.0f));
    lookingAt(Vec3(3.0f, 0.0f, 4.0f));

    a->_followOffset = Vec3(0.0f, 8.0f, -12.0f);
    Frames(3);
    ExpectNear(a->GetTransform().Position(), Vec3(3.0f, 8.0f, -8.0f));

    rig.GetTransform().SetPosition(Vec3(100.0f, 0.0f, 0.0f));  // the parent moved, the wish did not
    Frames(3);
    ExpectNear(a->GetTransform().Position(), Vec3(3.0f, 8.0f, -8.0f));

    a->_follow = &other.GetTransform();
    Frames(3);
    ExpectNear(a->GetTransform().Position(), Vec3(-5.0f, 8.0f, -12.0f));
    lookingAt(Vec3(3.0f, 0.0f, 4.0f));

    a->_lookAt = &other.GetTransform();
    Frames(3);
    lookingAt(Vec3(-5.0f, 0.0f, 0.0f));

    // Without a follow target it stays where it is put by hand, still looking at its target.
    a->_follow = nullptr;
    Frames(3);
    a->GetTransform().SetPosition(Vec3(0.0f, 20.0f, 0.0f));
    Frames(3);
    ExpectNear(a->GetTransform().Position(), Vec3(0.0f, 20.0f, 0.0f));
    lookingAt(Vec3(-5.0f, 0.0f, 0.0f));
    ExpectNear(Output(), Vec3(0.0f, 20.0f, 0.0f));
}

TEST_F(CameraBrainTest, ALiveChangeBlendsPositionRotationAndFieldOfViewWithSmoothstepOverTwoSeconds) {
    b->GetTransform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    b->SetPriority(20);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), b);
    ASSERT_TRUE(brain->IsBlending());
    ExpectNear(Output(), Vec3(0.0f, 10.0f, 0.0f));  // the blend starts where A is

    Frames(25);  // 0.5 s: smoothstep(0.25) = 0.15625
    EXPECT_NEAR(brain->BlendWeight(), 0.15625f, 1e-4f);
    ExpectNear(Output(), Vec3(20.0f * 0.15625f, 10.0f, 0.0f));
    Frames(25);  // 1 s: half way
    ExpectNear(Output(), Vec3(10.0f, 10.0f, 0.0f));
    EXPECT_NEAR(brain->Output().fieldOfView, 50.0f, 1e-3f);
    EXPECT_NEAR(Engine::ToEuler(brain->Output().rotation).y, 45.0f, 1e-2f);
    EXPECT_NEAR(brain->GetComponent<Engine::Camera>()->_fieldOfView, 50.0f, 1e-3f) << "the real camera follows";

    Frames(kBlendFrames - 50 - 1);  // 1.98 s
    EXPECT_TRUE(brain->IsBlending());
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Output(), Vec3(20.0f, 10.0f, 0.0f));
    ExpectNear(brain->GetTransform().Position(), Vec3(20.0f, 10.0f, 0.0f));
    EXPECT_NEAR(brain->GetTransform().EulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(CameraBrainTest, AChangeMidBlendBlendsOnFromTheBlendedPoseWhichNoLongerFollowsEitherCamera) {
    b->SetPriority(20);
    Frames(51);  // the switch frame and 1 s more: half way from A to B
    const Vec3 blended = Output();
    ExpectNear(blended, Vec3(10.0f, 10.0f, 0.0f));

    VirtualCamera& c = Camera(world, "C", Vec3(10.0f, 30.0f, 0.0f), 30, 40.0f);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &c);
    ExpectNear(Output(), blended);

    a->GetTransform().SetPosition(Vec3(-100.0f));
    b->GetTransform().SetPosition(Vec3(100.0f));
    Frames(50);
    ExpectNear(Output(), Vec3(10.0f, 20.0f, 0.0f));
    Frames(50);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Output(), Vec3(10.0f, 30.0f, 0.0f));
}

TEST_F(CameraBrainTest, TheOutgoingCameraIsFollowedWhileActiveAndFrozenOnceSwitchedOff) {
    b->SetPriority(20);
    Frames(51);
    a->GetTransform().SetPosition(Vec3(0.0f, 10.0f, 40.0f));  // A moves while B blends in
    Frames(1);
    const float weight = brain->BlendWeight();
    ExpectNear(Output(), glm::mix(Vec3(0.0f, 10.0f, 40.0f), Vec3(20.0f, 10.0f, 0.0f), weight));

    a->SetEnabled(false);
    a->GetTransform().SetPosition(Vec3(0.0f, 10.0f, 1000.0f));
    Frames(1);
    ExpectNear(Output(), glm::mix(Vec3(0.0f, 10.0f, 40.0f), Vec3(20.0f, 10.0f, 0.0f), brain->BlendWeight()));
    EXPECT_EQ(brain->LiveCamera(), b);
}

TEST_F(CameraBrainTest, WithNoActiveCameraTheRealCameraStaysAndTheNextLiveOneIsCutTo) {
    a->SetEnabled(false);
    b->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    ExpectNear(brain->GetTransform().Position(), Vec3(0.0f, 10.0f, 0.0f));

    b->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), b);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Output(), Vec3(20.0f, 10.0f, 0.0f));
}

TEST_F(CameraBrainTest, ALiveCameraDestroyedMidBlendLeavesTheBlendToTheNextFromWhereItWas) {
    b->SetPriority(20);
    Frames(51);
    const Vec3 blended = Output();
    world.Destroy(b->GetGameObject());
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(Output(), blended);
    Frames(kBlendFrames);
    ExpectNear(Output(), Vec3(0.0f, 10.0f, 0.0f));
}

TEST_F(CameraBrainTest, EvaluatesAfterTheFrameSoItSeesEveryLateUpdateAndDoesNothingInsideAFrame) {
    // A target carried by a late update, a rig that follows it (itself a late update, made after the
    // brain) and the live camera following the rig: nothing may lag.
    Engine::GameObject& target = world.CreateObject("Target");
    Engine::GameObject& rig = world.CreateObject("Rig");
    {
        Engine::World::BuildScope scope(world);
        target.AddComponent<LateMover>().step = Vec3(0.1f, 0.0f, 0.0f);
        auto& follow = rig.AddComponent<CameraFollow>();
        follow._target = &target.GetTransform();
        follow._offset = Vec3(0.0f, 5.0f, -5.0f);
    }
    a->_follow = &rig.GetTransform();
    a->_followOffset = Vec3(0.0f, 1.0f, 0.0f);
    a->_lookAt = &target.GetTransform();

    for (int i = 1; i <= 5; ++i) {
        Frames(1);
        const Vec3 expected = Vec3(0.1f * static_cast<float>(i), 6.0f, -5.0f);
        ExpectNear(Output(), expected);
        ExpectNear(a->GetTransform().Position(), expected);  // the live camera is put where it follows
        ExpectNear(brain->GetTransform().Forward(), glm::normalize(target.GetTransform().Position() - expected));
    }

    // Inside a frame a reader sees the last frame's pose; evaluating twice for one frame changes nothing.
    const Vec3 before = Output();
    auto& reader = world.CreateObject("Reader").AddComponent<InFrameReader>();
    reader.brain = brain;
    Frames(1);
    ExpectNear(reader.seen, before);
    ExpectNear(Output(), before + Vec3(0.1f, 0.0f, 0.0f));
    target.GetTransform().SetPosition(Vec3(50.0f));
    brain->Evaluate();
    ExpectNear(Output(), before + Vec3(0.1f, 0.0f, 0.0f));  // evaluated for this frame already
}

TEST(MainCameraTest, IsTheFirstEnabledCameraMarkedMainOnAnActiveObject) {
    Engine::World world;
    Engine::Camera* found = nullptr;
    Engine::Camera* expected = nullptr;
    world.LoadScene([&](Engine::World& w) {
        w.CreateObject("Side").AddComponent<Engine::Camera>()._isMain = false;
        Engine::GameObject& off = w.CreateObject("Off");
        off.AddComponent<Engine::Camera>();
        off.SetActive(false);
        w.CreateObject("Disabled").AddComponent<Engine::Camera>().SetEnabled(false);
        Engine::GameObject& rig = w.CreateObject("Rig");
        expected = &w.CreateObject("Main", &rig.GetTransform()).AddComponent<Engine::Camera>();
        w.CreateObject("Later").AddComponent<Engine::Camera>();
        found = Engine::Camera::Main(w);  // during the build, before any creation step
    });
    EXPECT_EQ(found, expected);
    EXPECT_EQ(Engine::Camera::Main(world), expected);
    expected->GetGameObject().SetActive(false);
    EXPECT_EQ(Engine::Camera::Main(world)->GetGameObject().Name(), "Later");
}

}  // namespace
