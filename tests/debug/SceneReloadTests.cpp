/*
 * Drives SceneReload with a real world holding one probe, and checks that a reload asked for
 * during a frame is carried out only after it. The fixture's Build is the scene builder: it adds a
 * new Probe and counts its calls. A reload therefore shows as one more build, and in the shared
 * log as the old probe's end followed by the new probe's start.
 */
#include "debug/SceneReload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "ErrorExpectations.h"

namespace {

// Writes down its lifecycle and can ask for a reload from inside a frame.
class Probe final : public Engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    SceneReload* reload = nullptr;
    bool requestInUpdate = false;
    bool applyInUpdate = false;

protected:
    void OnEnable() override { log->push_back("enable"); }
    void OnStart() override { log->push_back("start"); }
    void OnDisable() override { log->push_back("disable"); }
    void OnDestroy() override { log->push_back("destroy"); }
    void OnUpdate(float) override {
        if (requestInUpdate) reload->Request();
        if (applyInUpdate) reload->ApplyPending(GetWorld());
    }
};

class SceneReloadTest : public testing::Test {
protected:
    void Build(Engine::World& w) {
        ++builds;
        probe = &w.CreateObject("Probe").AddComponent<Probe>();
        probe->log = &log;
        probe->reload = &reload;
    }

    std::vector<std::string> log;  // outlives the world, whose end disables the probe
    int builds = 0;
    Engine::World world;
    SceneReload reload{[this](Engine::World& w) { Build(w); }};
    // Points at the probe of the latest build. Flags set on it do not carry over a reload, since
    // the new probe starts with both false.
    Probe* probe = nullptr;
};

TEST_F(SceneReloadTest, ARequestMadeInAFrameReloadsOnceBetweenFrames) {
    reload.Load(world);
    probe->requestInUpdate = true;
    world.Frame(0.02f);
    world.Frame(0.02f);  // asked again: still one reload
    EXPECT_EQ(builds, 1);
    // Drops the first load's "enable" and "start", so that the log below holds the reload alone.
    log.clear();

    EXPECT_TRUE(reload.ApplyPending(world));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"disable", "destroy", "enable", "start"}));
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_FALSE(reload.ApplyPending(world)) << "nothing asked since";
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneReloadTest, ApplyingInsideAFrameIsRefused) {
    reload.Load(world);
    reload.Request();
    probe->applyInUpdate = true;
    // The refusal is thrown inside the probe's OnUpdate and has to come out through Frame.
    Cradlewick::Model::Testing::ExpectInvalidOperation([&] { world.Frame(0.02f); },
                                                       "a scene is reloaded between frames only");
    // A refused attempt does not use up the request; it can still be applied after the frame.
    EXPECT_TRUE(reload.IsPending());
}

}  // namespace
