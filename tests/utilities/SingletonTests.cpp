#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "utilities/Singleton.h"

namespace {

// Counts the steps each copy gets.
struct Steps {
    int created = 0;
    int enabled = 0;
    int started = 0;
    int destroyed = 0;
};

class Sender : public Singleton<Sender> {
public:
    static inline Steps steps;

protected:
    void OnInstanceCreate() override { ++steps.created; }
    void OnEnable() override { ++steps.enabled; }
    void OnStart() override { ++steps.started; }
    void OnInstanceDestroy() override { ++steps.destroyed; }
};

class OtherService : public Singleton<OtherService> {};

class SingletonTest : public testing::Test {
protected:
    SingletonTest() { Sender::steps = {}; }
    Engine::World world;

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

}  // namespace
