// Objects kept across scene loads (World::DontDestroyOnLoad).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/Errors.h"
#include "base/Ref.h"
#include "engine/core/Recorder.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace Engine::Testing {
namespace {

Routine CountFrames(int& frames) {
    for (;;) {
        co_await NextFrame{};
        ++frames;
    }
}

class EngineSceneLoad : public ::testing::Test, protected LoggedWorld {};

TEST_F(EngineSceneLoad, AKeptRootAndItsTreeLiveOnThroughUnloadAndLoad) {
    Recorder* kept = nullptr;
    Recorder* keptChild = nullptr;
    Recorder* adopted = nullptr;
    Recorder* given = nullptr;
    world.LoadScene([&](World& w) {
        kept = &AddRecorded("Kept");
        keptChild = &AddRecorded("KeptChild", &kept->GetTransform());
        adopted = &AddRecorded("Adopted");
        given = &AddRecorded("Given");
        AddRecorded("Scene");
        w.DontDestroyOnLoad(kept->GetGameObject());
        w.DontDestroyOnLoad(given->GetGameObject());
    });
    int frames = 0;
    kept->StartRoutine(CountFrames(frames));
    // Moved under the kept root: kept with it. A kept root moved under a scene object goes with that.
    adopted->GetTransform().SetParent(&keptChild->GetTransform());
    given->GetTransform().SetParent(&adopted->GetTransform());
    given->GetTransform().SetParent(&world.Find("Scene")->GetTransform());
    EXPECT_TRUE(kept->GetGameObject().IsKeptAcrossLoads());
    EXPECT_FALSE(given->GetGameObject().IsKeptAcrossLoads());
    const Ref<Recorder> givenRef(given);
    Frame();
    EXPECT_EQ(frames, 1);
    Take();

    world.RunBetweenFrames([&] { world.UnloadScene(); });
    EXPECT_EQ(Take(), (Log{"Scene.Disable", "Given.Disable", "Scene.Destroy", "Given.Destroy"}));
    EXPECT_FALSE(givenRef);
    EXPECT_EQ(world.ObjectCount(), 3u);
    ASSERT_EQ(world.RootTransforms().size(), 1u);
    EXPECT_EQ(world.RootTransforms().front(), &kept->GetTransform());

    world.LoadScene([&](World&) { AddRecorded("Next"); });
    Frame();
    // The kept ones still update and their routines still run, beside the new scene.
    EXPECT_EQ(Take(), (Log{"Next.Create", "Next.Enable", "Next.Start", "Frame2", "Kept.Update", "KeptChild.Update",
                           "Adopted.Update", "Next.Update", "Kept.LateUpdate", "KeptChild.LateUpdate",
                           "Adopted.LateUpdate", "Next.LateUpdate"}));
    EXPECT_EQ(frames, 2);

    // A kept object can still be destroyed as any object (the every-frame lists stay in order).
    world.Destroy(keptChild->GetGameObject());
    Frame();
    Take();
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame4", "Kept.Update", "Next.Update", "Kept.LateUpdate", "Next.LateUpdate"}));
}

TEST_F(EngineSceneLoad, UnloadInsideAFrameLeavesTheKeptObjects) {
    Recorder& kept = AddRecorded("Kept");
    Recorder& unloader = AddRecorded("Unloader");
    world.DontDestroyOnLoad(kept.GetGameObject());
    unloader.onUpdate = [&](Recorder&) { world.UnloadScene(); };
    Frame();
    Take();
    EXPECT_EQ(world.ObjectCount(), 1u);
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "Kept.Update", "Kept.LateUpdate"}));
}

TEST_F(EngineSceneLoad, OnlyARootObjectCanBeKept) {
    GameObject& root = world.CreateObject("Root");
    GameObject& child = world.CreateObject("Child", &root.GetTransform());
    EXPECT_THROW(world.DontDestroyOnLoad(child), Cradlewick::Model::InvalidOperationError);
    EXPECT_FALSE(child.IsKeptAcrossLoads());
    EXPECT_FALSE(root.IsKeptAcrossLoads());
    world.RunBetweenFrames([&] { world.UnloadScene(); });
    EXPECT_EQ(world.ObjectCount(), 0u);
}

Routine UnloadsAtOnce(World& world, Recorder& host) {
    world.UnloadScene();
    host.Write("RoutineGoesOn");
    co_await NextFrame{};
}

// A step run outside a frame (by the scene's build and starts) may unload the scene its own object is
// in: the step runs to its end on a whole object, and the objects go at the end of the next frame.
TEST_F(EngineSceneLoad, UnloadFromAStepOutsideAFrameWaitsForTheEndOfTheNextFrame) {
    struct Case {
        const char* what;
        Recorder::Hook Recorder::*step;
        bool throughARoutine;
    };
    const Case cases[] = {
        {"from OnCreate", &Recorder::onCreate, false},
        {"from OnEnable", &Recorder::onEnable, false},
        {"from OnStart", &Recorder::onStart, false},
        {"from a routine's first step", &Recorder::onStart, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Take();
        Ref<Recorder> ref;
        world.LoadScene([&](World&) {
            Recorder& unloader = AddRecorded("U");
            ref = &unloader;
            unloader.*c.step = [&, routine = c.throughARoutine](Recorder& self) {
                if (routine) {
                    self.StartRoutine(UnloadsAtOnce(world, self));
                } else {
                    world.UnloadScene();
                    self.Write("StepGoesOn");
                }
            };
        });
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->GetGameObject().IsDestroying());
        Frame();
        EXPECT_FALSE(ref);
        EXPECT_EQ(world.ObjectCount(), 0u);
        const Log log = Take();
        EXPECT_NE(std::find(log.begin(), log.end(), c.throughARoutine ? "U.RoutineGoesOn" : "U.StepGoesOn"), log.end());
        EXPECT_EQ(log.back(), "U.Destroy");
    }
}

// The debug panel's reset: a click handler that unloads the scene its own button is in, then goes on
// with its own fields. Input delivered between frames is no lifecycle step, yet nothing is freed under
// it: the objects go at the end of the next frame.
class UnloadsOnClick : public Component {
public:
    Ref<Button> button;
    int clicksHandled = 0;

protected:
    void OnEnable() override {
        _onClick = button->Clicked.Subscribe([this] {
            GetWorld().UnloadScene();
            ++clicksHandled;  // on a freed object if the unload freed at once
        });
    }
    void OnDisable() override { _onClick.Reset(); }

private:
    Subscription _onClick;
};

TEST_F(EngineSceneLoad, AClickHandlerThatUnloadsTheSceneGoesOnOnALiveObject) {
    UnloadsOnClick* handler = nullptr;
    Button* button = nullptr;
    const auto loadPanel = [&] {
        world.LoadScene([&](World& w) {
            GameObject& object = w.CreateObject("Panel");
            button = &object.AddComponent<Button>();
            handler = &object.AddComponent<UnloadsOnClick>();
            handler->button = button;
        });
    };
    loadPanel();
    const Ref<UnloadsOnClick> ref(handler);
    ASSERT_TRUE(button->Click());
    ASSERT_TRUE(ref) << "still there after its own handler";
    EXPECT_EQ(handler->clicksHandled, 1);
    EXPECT_TRUE(handler->GetGameObject().IsDestroying());
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.ObjectCount(), 0u);

    // Delivered by the host between frames, the unload is applied when the click is done.
    loadPanel();
    const Ref<UnloadsOnClick> second(handler);
    world.RunBetweenFrames([&] {
        button->Click();
        EXPECT_TRUE(second);
        // Nothing inside the host's call (nor any other step) may apply it early.
        EXPECT_THROW(world.RunBetweenFrames({}), Cradlewick::Model::InvalidOperationError);
    });
    EXPECT_FALSE(second);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// The log outlives the world: the kept objects' steps run when the world goes.
TEST(EngineSceneLoadWorldEnd, KeptObjectsAreDestroyedWithTheWorld) {
    Log log;
    Ref<Recorder> keptRef;
    {
        World world;
        Recorder& kept = world.CreateObject("Kept").AddComponent<Recorder>(log, "Kept");
        world.CreateObject("Child", &kept.GetTransform()).AddComponent<Recorder>(log, "Child");
        world.DontDestroyOnLoad(kept.GetGameObject());
        int frames = 0;
        kept.StartRoutine(CountFrames(frames));
        world.UnloadScene();
        world.Frame(0.02f);
        keptRef = Ref<Recorder>(&kept);
        log.clear();
    }
    EXPECT_EQ(log, (Log{"Kept.Disable", "Child.Disable", "Kept.Destroy", "Child.Destroy"}));
    EXPECT_FALSE(keptRef);
}

}  // namespace
}  // namespace Engine::Testing
