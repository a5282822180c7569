#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

using Engine::Vec3;
namespace Tweens = Engine::Tweens;

namespace {

constexpr float kStep = 0.02f;

class TweenTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Transform& MakeTarget(const char* name = "target") { return world.CreateObject(name).GetTransform(); }
};

TEST_F(TweenTest, MoveFollowsTheDefaultEaseAndEndsExactlyWithItsCallback) {
    Engine::Transform& t = MakeTarget();
    int completions = 0;
    Tweens::MoveLocal(t, Vec3{10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });

    world.RunFrames(25, kStep);  // half the time
    EXPECT_NEAR(t.LocalPosition().x, 10.0f * Engine::EaseOutQuad(0.5f), 1e-2f);
    world.RunFrames(25, kStep);
    EXPECT_EQ(t.LocalPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(completions, 1);
    world.RunFrames(5, kStep);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.Service<Engine::TweenSystem>().RunningCount(), 0u);
}

TEST_F(TweenTest, AdvancesOnScaledTime) {
    Engine::Transform& t = MakeTarget();
    Tweens::MoveLocal(t, Vec3{0, 0, 4}, 1.0f);
    world.SetTimeScale(0.5f);
    world.RunFrames(50, kStep);  // 0.5 s of scaled time
    EXPECT_NEAR(t.LocalPosition().z, 4.0f * Engine::EaseOutQuad(0.5f), 1e-3f);
    world.SetTimeScale(0.0f);
    world.RunFrames(50, kStep);
    EXPECT_NEAR(t.LocalPosition().z, 4.0f * Engine::EaseOutQuad(0.5f), 1e-3f);
}

TEST_F(TweenTest, CompletingATargetRunsEveryCallbackInStartOrderAndLeavesOthersRunning) {
    Engine::Transform& a = MakeTarget("a");
    Engine::Transform& b = MakeTarget("b");
    std::vector<std::string> log;
    Tweens::MoveLocal(a, Vec3{1, 0, 0}, 1.0f).OnComplete([&] { log.push_back("move"); });
    Tweens::Scale(a, 2.0f, 1.0f).OnComplete([&] { log.push_back("scale"); });
    Tweens::MoveLocal(b, Vec3{5, 0, 0}, 1.0f).OnComplete([&] { log.push_back("b"); });
    world.Frame(kStep);

    EXPECT_EQ(Tweens::Complete(a), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "scale"}));
    EXPECT_EQ(a.LocalPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(a.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(world.Service<Engine::TweenSystem>().IsTweening(a));
    EXPECT_TRUE(world.Service<Engine::TweenSystem>().IsTweening(b));
    EXPECT_EQ(Tweens::Complete(a), 0);
}

TEST_F(TweenTest, ACallbackStartingANewTweenOnTheSameTargetIsNotCompletedByTheSameCall) {
    Engine::Transform& t = MakeTarget();
    Tweens::MoveLocal(t, Vec3{1, 0, 0}, 1.0f).OnComplete([&] { Tweens::MoveLocal(t, Vec3{2, 0, 0}, 1.0f); });
    EXPECT_EQ(Tweens::Complete(t), 1);
    EXPECT_EQ(t.LocalPosition(), (Vec3{1, 0, 0}));
    EXPECT_TRUE(world.Service<Engine::TweenSystem>().IsTweening(t));
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallback) {
    Engine::Transform& t = MakeTarget();
    bool completed = false;
    Engine::Tween tween = Tweens::MoveLocal(t, Vec3{10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    world.RunFrames(10, kStep);
    const Vec3 where = t.LocalPosition();
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    world.RunFrames(100, kStep);
    EXPECT_EQ(t.LocalPosition(), where);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::Kill(t), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsWithoutTouchingIt) {
    Engine::Transform& t = MakeTarget();
    bool completed = false;
    Engine::Tween tween = Tweens::MoveLocal(t, Vec3{10, 0, 0}, 0.1f).OnComplete([&] { completed = true; });
    world.Destroy(t.GetGameObject());
    world.RunFrames(10, kStep);  // ASan would catch a write into the freed transform
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.Service<Engine::TweenSystem>().RunningCount(), 0u);
}

// A new object built where a destroyed target lived is another object: the old target's tweens are not
// its tweens. The storage is reused on purpose, as an allocator may do at any time.
TEST_F(TweenTest, ANewObjectAtADestroyedTargetsAddressIsNotTweening) {
    alignas(Engine::Object) unsigned char storage[sizeof(Engine::Object)];
    auto* first = new (storage) Engine::Object();
    int applied = 0;
    bool completed = false;
    world.Service<Engine::TweenSystem>().Start(*first, 1.0f, [&](float) { ++applied; }).OnComplete([&] { completed = true; });
    first->~Object();

    auto* second = new (storage) Engine::Object();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_FALSE(world.Service<Engine::TweenSystem>().IsTweening(*second));
    EXPECT_EQ(world.Service<Engine::TweenSystem>().CompleteAll(*second), 0);
    EXPECT_EQ(world.Service<Engine::TweenSystem>().KillAll(*second), 0);
    world.Frame(kStep);
    EXPECT_EQ(applied, 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.Service<Engine::TweenSystem>().RunningCount(), 0u);

    // The new object's own tweens are indexed as usual.
    world.Service<Engine::TweenSystem>().Start(*second, 1.0f, [](float) {});
    EXPECT_TRUE(world.Service<Engine::TweenSystem>().IsTweening(*second));
    EXPECT_EQ(world.Service<Engine::TweenSystem>().CompleteAll(*second), 1);
    second->~Object();
}

// What a tween's own step may do to the tween system while the frame is calling it: start many tweens
// (the running list must not move under the step being called) and end its own tween. ASan shows a
// step whose storage moved or was freed while it ran.
TEST_F(TweenTest, AStepMayStartTweensAndEndItsOwnTween) {
    Engine::Transform& t = MakeTarget();
    Engine::Transform& other = MakeTarget("other");
    Engine::TweenSystem& tweens = world.Service<Engine::TweenSystem>();
    int started = 0;
    int completions = 0;
    const Vec3 captured{1, 2, 3};  // a capture, so a moved-away step would read garbage
    Engine::Tween own = tweens.Start(t, 1.0f, [&, captured](float) {
        for (int i = 0; i < 100; ++i, ++started) tweens.Start(other, 1.0f, [](float) {});
        t.SetLocalPosition(captured);
        if (started >= 200) tweens.CompleteAll(t);  // ends itself on its second frame, from inside its step
        t.SetLocalPosition(captured * 2.0f);
    });
    own.OnComplete([&] { ++completions; });

    world.Frame(kStep);
    EXPECT_EQ(started, 100);
    EXPECT_EQ(tweens.RunningCount(), 101u);
    world.Frame(kStep);  // completing sets the end once more, from within the step: 100 more
    EXPECT_EQ(started, 300);
    EXPECT_FALSE(own.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.LocalPosition(), captured * 2.0f);
    EXPECT_EQ(tweens.RunningCount(), 300u);
    EXPECT_EQ(tweens.CompleteAll(other), 300);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

// A completion callback that throws (in the frame's walk or in completing a target) stops no other tween:
// the rest of the walk completes in the same frame, tweens started afterwards run, and the error leaves
// the call once the walk is done.
TEST_F(TweenTest, AThrowingCallbackStopsNoOtherTween) {
    Engine::Transform& a = MakeTarget("a");
    Engine::Transform& b = MakeTarget("b");
    std::vector<std::string> log;
    Tweens::MoveLocal(a, Vec3{1, 0, 0}, 0.02f).OnComplete([] { throw std::runtime_error("callback"); });
    Tweens::MoveLocal(b, Vec3{2, 0, 0}, 0.02f).OnComplete([&] { log.push_back("b"); });
    EXPECT_THROW(world.Frame(kStep), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"b"})) << "the walk went on past the throwing callback";
    EXPECT_EQ(b.LocalPosition(), (Vec3{2, 0, 0}));

    Tweens::MoveLocal(a, Vec3{5, 0, 0}, 0.04f).OnComplete([&] { log.push_back("later"); });
    world.RunFrames(2, kStep);
    EXPECT_EQ(a.LocalPosition(), (Vec3{5, 0, 0})) << "a tween started after the error runs";
    EXPECT_EQ(log, (std::vector<std::string>{"b", "later"}));

    Tweens::Scale(a, 2.0f, 1.0f).OnComplete([] { throw std::runtime_error("first"); });
    Tweens::Scale(a, 3.0f, 1.0f).OnComplete([&] { log.push_back("second"); });
    EXPECT_THROW(world.Service<Engine::TweenSystem>().CompleteAll(a), std::runtime_error);
    EXPECT_EQ(log.back(), "second");
    EXPECT_FALSE(world.Service<Engine::TweenSystem>().IsTweening(a));
    EXPECT_EQ(world.Service<Engine::TweenSystem>().RunningCount(), 0u);
}

TEST_F(TweenTest, RotationTakesTheShortestPath) {
    Engine::Transform& t = MakeTarget();
    t.SetLocalEulerAngles(Vec3{0, 350, 0});
    Tweens::RotateLocal(t, Vec3{0, 10, 0}, 1.0f);
    world.RunFrames(25, kStep);
    const float y = t.LocalEulerAngles().y;
    EXPECT_TRUE(y > 350.0f || y < 10.0f) << y;  // through 0, not back through 180
    world.RunFrames(75, kStep);
    EXPECT_NEAR(t.LocalEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, PunchSpringsOutAndSettlesWhereItBegan) {
    Engine::Transform& t = MakeTarget();
    t.SetLocalScale(Vec3{2, 2, 2});
    float largest = 0.0f;
    float smallest = 10.0f;
    Tweens::PunchScale(t, Vec3{1.1f, 1.1f, 1.1f}, 0.5f, 10, 1.0f);
    for (int i = 0; i < 25; ++i) {
        world.Frame(kStep);
        largest = std::max(largest, t.LocalScale().x);
        smallest = std::min(smallest, t.LocalScale().x);
    }
    EXPECT_GT(largest, 2.8f);   // most of the punch is reached in the first segment
    EXPECT_LT(smallest, 1.5f);  // elastic: it swings back below the start
    EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ShakeIsRepeatableWithTheSameSeedAndSettles) {
    auto run = [](std::uint32_t seed) {
        Engine::World w(Engine::WorldSettings{seed});
        Engine::Transform& t = w.CreateObject().GetTransform();
        Tweens::ShakeScale(t, 1.0f, 0.5f, 10, 90.0f, true);
        std::vector<float> samples;
        for (int i = 0; i < 50; ++i) {
            w.Frame(kStep);
            samples.push_back(t.LocalScale().x);
        }
        EXPECT_EQ(t.LocalScale(), (Vec3{1, 1, 1}));
        return samples;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(TweenTest, JumpArcsAboveTheLineAndLands) {
    Engine::Transform& t = MakeTarget();
    Tweens::JumpLocal(t, Vec3{4, 0, 0}, 2.0f, 1, 1.0f);
    float highest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        world.Frame(kStep);
        highest = std::max(highest, t.LocalPosition().y);
    }
    EXPECT_NEAR(highest, 2.0f, 0.05f);
    EXPECT_EQ(t.LocalPosition(), (Vec3{4, 0, 0}));
}

// Over the ground track every hop is the same arc forwards and backwards: as high a quarter hop before
// landing as a quarter hop after take-off, no corner at the top, and landing as steeply as it took off.
TEST_F(TweenTest, EveryHopFallsTheWayItRose) {
    struct Case {
        int jumps;
        float endHeight;
    };
    for (const Case c : {Case{1, 0.0f}, Case{2, 0.0f}, Case{3, 1.5f}}) {
        SCOPED_TRACE(c.jumps);
        Engine::World w;
        Engine::Transform& t = w.CreateObject().GetTransform();
        constexpr float kPower = 2.0f;
        constexpr float kLength = 6.0f;
        Tweens::JumpLocal(t, Vec3{kLength, c.endHeight, 0}, kPower, c.jumps, 1.0f);
        const float hop = kLength / static_cast<float>(c.jumps);
        for (int i = 0; i < 50; ++i) {
            w.Frame(kStep);
            const Vec3 p = t.LocalPosition();
            ASSERT_NEAR(p.z, 0.0f, 1e-5f);
            // Where along its hop the object is, 0 at take-off and 1 at landing.
            const float within = std::fmod(p.x, hop) / hop;
            const float lift = p.y - c.endHeight * p.x / kLength;
            EXPECT_NEAR(lift, kPower * 4.0f * within * (1.0f - within), 1e-3f) << "at x " << p.x;
        }
        EXPECT_EQ(t.LocalPosition(), (Vec3{kLength, c.endHeight, 0}));
    }
}

// Each shake offset is a direction scaled to at most the strength, in all three axes together.
TEST_F(TweenTest, AShakeNeverLeavesTheBallOfItsStrength) {
    constexpr float kStrength = 0.5f;
    float farthest = 0.0f;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        for (const bool fadeOut : {false, true}) {
            Engine::World w(Engine::WorldSettings{seed});
            Engine::Transform& t = w.CreateObject().GetTransform();
            Tweens::ShakeScale(t, 1.0f, kStrength, 10, 90.0f, fadeOut);
            for (int i = 0; i < 50; ++i) {
                w.Frame(kStep);
                const float offset = glm::length(t.LocalScale() - Vec3{1.0f});
                EXPECT_LE(offset, kStrength + 1e-5f) << "seed " << seed;
                farthest = std::max(farthest, offset);
            }
        }
    }
    EXPECT_GT(farthest, 0.9f * kStrength) << "the first offsets reach the strength";
}

TEST_F(TweenTest, FadeMovesTheCanvasGroupAlpha) {
    auto& group = world.CreateObject("ui").AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    bool done = false;
    Tweens::Fade(group, 1.0f, 0.5f).OnComplete([&] { done = true; });
    world.RunFrames(10, kStep);
    EXPECT_NEAR(group.Alpha(), Engine::EaseOutQuad(0.4f), 1e-3f);
    EXPECT_EQ(Tweens::Complete(group), 1);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ZeroDurationEndsAtTheNextAdvance) {
    Engine::Transform& t = MakeTarget();
    bool done = false;
    Tweens::Scale(t, 3.0f, 0.0f).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    world.Frame(kStep);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.LocalScale(), (Vec3{3, 3, 3}));
}

}  // namespace
