/*
 * Runs a Singleton component through real Engine::World frames, scene loads and teardown, and
 * checks which copy holds the instance at each point. Sender's lifecycle hooks add to one static
 * tally, while its update and routine counts belong to the single copy. The fixture clears the
 * tally and supplies a world; each test then adds copies, steps or unloads the world, and compares
 * instance and counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Errors.h"
#include "engine/core/World.h"
#include "utilities/Singleton.h"

namespace {

// Counts the steps each copy gets.
struct Steps {
    int created = 0;
    int enabled = 0;
    int started = 0;
    int disabled = 0;
    int destroyed = 0;
};

class Sender : public Singleton<Sender> {
public:
    // Shared by all copies and outliving them, so a test can still read the destroy count after
    // the component is gone.
    static inline Steps steps;
    int updates = 0;
    int routineFrames = 0;

    void CountFrames() { StartRoutine(Count()); }

protected:
    void OnInstanceCreate() override { ++steps.created; }
    void OnEnable() override { ++steps.enabled; }
    void OnStart() override { ++steps.started; }
    void OnUpdate(float) override { ++updates; }
    void OnDisable() override { ++steps.disabled; }
    void OnInstanceDestroy() override { ++steps.destroyed; }

private:
    // Waits before it counts, so starting it adds nothing: one world frame after CountFrames gives
    // routineFrames 1, the next gives 2.
    Engine::Routine Count() {
        for (;;) {
            co_await Engine::NextFrame{};
            ++routineFrames;
        }
    }
};

// Never added to a world, so it must read empty even while a Sender is the instance.
class OtherService : public Singleton<OtherService> {};

class SingletonTest : public testing::Test {
protected:
    // The tally is static and would otherwise carry counts from one test into the next.
    SingletonTest() { Sender::steps = {}; }
    Engine::World world;

    // Creates the object inside a scene load, so that a later UnloadScene concerns it. The
    // callback has run by the time LoadScene returns, which is why the pointer can be
    // dereferenced. The reference is good only until the object is destroyed.
    Sender& AddSender(const char* name) {
        Sender* sender = nullptr;
        world.LoadScene([&](Engine::World& w) { sender = &w.CreateObject(name).AddComponent<Sender>(); });
        return *sender;
    }
};

TEST_F(SingletonTest, TheFirstIsTheInstanceAndASecondCopyRemovesItselfUnseen) {
    EXPECT_FALSE(Sender::HasInstance());
    Sender& first = AddSender("first");
    EXPECT_EQ(Sender::Instance().Get(), &first);
    EXPECT_TRUE(first.IsInstance());
    EXPECT_FALSE(OtherService::HasInstance());  // one instance per type

    Sender& second = AddSender("second");
    EXPECT_FALSE(second.IsInstance());
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());  // out of the way at once
    EXPECT_EQ(Sender::Instance().Get(), &first);
    // The copy is switched off at once but leaves the world only in this frame, so second must not
    // be used from here on.
    world.Frame(0.02f);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_EQ(Sender::Instance().Get(), &first);
    // The copy ran none of the instance's steps.
    EXPECT_EQ(Sender::steps.created, 1);
    EXPECT_EQ(Sender::steps.enabled, 1);
    EXPECT_EQ(Sender::steps.started, 1);
    EXPECT_EQ(Sender::steps.destroyed, 0);
}

TEST_F(SingletonTest, TheInstanceLetsGoWhenDestroyedAndTheNextTakesOver) {
    Sender& first = AddSender("first");
    world.Destroy(first.GetGameObject());
    world.Frame(0.02f);
    EXPECT_FALSE(Sender::HasInstance());
    EXPECT_EQ(Sender::steps.destroyed, 1);
    Sender& next = AddSender("next");
    EXPECT_EQ(Sender::Instance().Get(), &next);
    EXPECT_EQ(Sender::steps.created, 2);
}

// A scene reloaded inside a frame brings its copy while the old instance is still on its way out.
TEST_F(SingletonTest, ACopyCreatedWhileTheInstanceIsBeingDestroyedTakesOver) {
    Sender& old = AddSender("old");
    world.Destroy(old.GetGameObject());
    // No frame has run since Destroy, so the old object is still there; the copy must become the
    // instance anyway, and the old one's later teardown must not clear it.
    Sender& copy = AddSender("copy");
    EXPECT_EQ(Sender::Instance().Get(), &copy);
    world.Frame(0.02f);
    EXPECT_EQ(Sender::Instance().Get(), &copy);
    EXPECT_EQ(Sender::steps.created, 2);
    EXPECT_EQ(Sender::steps.destroyed, 1);  // the old one's, once
}

TEST_F(SingletonTest, TheInstanceReadsEmptyOnceItsWorldIsGone) {
    {
        Engine::World other;
        other.LoadScene([](Engine::World& w) { w.CreateObject("sender").AddComponent<Sender>(); });
        EXPECT_TRUE(Sender::HasInstance());
    }
    EXPECT_FALSE(Sender::HasInstance());
    EXPECT_FALSE(Sender::Instance());
}

TEST_F(SingletonTest, KeepingAcrossSceneLoadsIsTheDefaultSetting) {
    Sender& kept = AddSender("kept");
    EXPECT_TRUE(kept.SurvivesSceneLoads());
    kept._dontDestroyOnLoad = false;
    EXPECT_FALSE(kept.SurvivesSceneLoads());
}

TEST_F(SingletonTest, TheInstanceSurvivesASceneReloadAndTheReloadedCopyGoes) {
    Sender& kept = AddSender("sender");
    kept.CountFrames();
    world.Frame(0.02f);
    ASSERT_EQ(kept.updates, 1);
    ASSERT_EQ(kept.routineFrames, 1);

    world.UnloadScene();
    // Same name as the kept object, so the Find below also proves which of the two stayed.
    AddSender("sender");  // the next scene carries its own copy
    world.Frame(0.02f);
    EXPECT_EQ(Sender::Instance().Get(), &kept);
    EXPECT_EQ(world.ObjectCount(), 1u) << "the copy is gone";
    EXPECT_EQ(world.Find("sender"), &kept.GetGameObject());
    // Going from 1 to 2 shows the kept component ran once in this frame, without a restart or a
    // missed update.
    EXPECT_EQ(kept.updates, 2);
    EXPECT_EQ(kept.routineFrames, 2);
    EXPECT_EQ(Sender::steps.disabled, 0);
    EXPECT_EQ(Sender::steps.created, 1);
    EXPECT_EQ(Sender::steps.destroyed, 0);
}

TEST_F(SingletonTest, WithoutTheSettingTheInstanceEndsWithItsScene) {
    // The setting is changed after AddComponent returns and still counts, because the choice to
    // keep the object is made later in the load.
    world.LoadScene([](Engine::World& w) { w.CreateObject("sender").AddComponent<Sender>()._dontDestroyOnLoad = false; });
    // No Frame call follows: the unload has to be complete when RunBetweenFrames returns.
    world.RunBetweenFrames([&] { world.UnloadScene(); });
    EXPECT_FALSE(Sender::HasInstance());
    EXPECT_EQ(Sender::steps.destroyed, 1);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(SingletonTest, AKeptInstanceEndsWithItsWorld) {
    {
        Engine::World other;
        other.LoadScene([](Engine::World& w) { w.CreateObject("sender").AddComponent<Sender>(); });
        Sender::Instance()->CountFrames();
        other.UnloadScene();
        other.Frame(0.02f);
        ASSERT_TRUE(Sender::HasInstance());
        EXPECT_EQ(Sender::steps.destroyed, 0);
    }
    // Unloading the scene triggered neither hook; the end of the world runs each of them once,
    // even with a routine still waiting.
    EXPECT_EQ(Sender::steps.disabled, 1);
    EXPECT_EQ(Sender::steps.destroyed, 1);
    EXPECT_FALSE(Sender::HasInstance());
}

TEST_F(SingletonTest, AnInstanceToBeKeptMustSitOnARootObject) {
    // The refusal comes out of LoadScene itself, since a child object cannot be kept apart from
    // its root.
    EXPECT_THROW(world.LoadScene([](Engine::World& w) {
        Engine::GameObject& root = w.CreateObject("root");
        w.CreateObject("sender", &root.GetTransform()).AddComponent<Sender>();
    }),
                 Cradlewick::Model::InvalidOperationError);
    EXPECT_FALSE(Sender::HasInstance()) << "a refused keep leaves no instance";
    world.LoadScene([](Engine::World& w) {
        Engine::GameObject& root = w.CreateObject("root");
        // The same parent and child are accepted once the instance need not outlive its scene.
        w.CreateObject("sender", &root.GetTransform()).AddComponent<Sender>()._dontDestroyOnLoad = false;
    });
    EXPECT_TRUE(Sender::HasInstance());
}

}  // namespace
