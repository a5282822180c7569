// The order of the component lifecycle steps: scene load, run-time templates, activation and enabling.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/core/Recorder.h"

namespace Engine::Testing {
namespace {

// Pins down when a component's create, enable, start, update, disable and destroy steps run, and
// in what order. Recorder components write their steps into a shared log, which the tests compare
// with the exact expected sequence. A typical test builds a scene in LoadScene, runs frames or
// switches objects on and off, and calls Take() so that the next comparison covers just what
// happened since. Hooks such as onEnable or onUpdate change the world from inside a step, which is
// how the nested cases are reached. Frame() logs the frame number too, so steps that run inside a
// call such as SetActive can be told from those that wait for a frame.
class EngineLifecycle : public ::testing::Test, protected LoggedWorld {};

// Overrides the every-frame steps and calls the base, as a subclass written against a base might.
class CallsTheBase : public Component {
public:
    int updates = 0;
    int lateUpdates = 0;

protected:
    // Counts before calling the base, so if the base step took the component out of later frames,
    // the count would stop at 1 instead of growing with the frames.
    void OnUpdate(float deltaTime) override {
        ++updates;
        Component::OnUpdate(deltaTime);
    }
    void OnLateUpdate(float deltaTime) override {
        ++lateUpdates;
        Component::OnLateUpdate(deltaTime);
    }
};

// Creation and enabling run as a pair for one component before the next component gets its turn,
// while the starts wait until the whole scene is enabled. A start may therefore rely on any
// component of the scene having been created. The starts also run before LoadScene returns, since
// no frame has been run when the log is first compared.
TEST_F(EngineLifecycle, SceneLoadCreatesAndEnablesEveryComponentBeforeAnyStart) {
    world.LoadScene([&](World& w) {
        GameObject& a = w.CreateObject("A");
        // Fields set after AddComponent inside the build are in place when the creation step runs.
        a.AddComponent<Recorder>(log).name = "A1";
        a.AddComponent<Recorder>(log).name = "A2";
        w.CreateObject("B", &a.GetTransform()).AddComponent<Recorder>(log).name = "B";
        EXPECT_TRUE(log.empty()) << "no step runs while the scene is being built";
    });
    EXPECT_EQ(Take(), (Log{"A1.Create", "A1.Enable", "A2.Create", "A2.Enable", "B.Create", "B.Enable", "A1.Start",
                           "A2.Start", "B.Start"}));

    // Updates go through the whole scene before the first late update, so a late update sees what
    // every update of that frame did.
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1", "A1.Update", "A2.Update", "B.Update", "A1.LateUpdate", "A2.LateUpdate",
                           "B.LateUpdate"}));
}

TEST_F(EngineLifecycle, TemplateInstantiatedInAFrameIsCreatedInsideTheCallAndStartsNextFrame) {
    const Template<Recorder> recipe("Spawned", [&](GameObject& root) -> Recorder& {
        Recorder& spawned = root.AddComponent<Recorder>(log);
        spawned.name = "Spawned";  // seen by the creation step, which writes it into the log
        return spawned;
    });
    Recorder* spawned = nullptr;
    world.LoadScene([&](World&) {
        Recorder& spawner = AddRecorded("Spawner");
        spawner.onUpdate = [&](Recorder&) {
            // The hook runs in every update of the spawner, so without this guard each frame would
            // add another copy.
            if (world.FrameCount() != 2) return;
            spawned = &world.Instantiate(recipe, Vec3{1.0f, 2.0f, 3.0f});
            // Marks the point where Instantiate has returned: Create and Enable must stand before
            // it in the log, which shows that they ran inside the call.
            log.push_back("Returned");
        };
        AddRecorded("Other");
    });
    Frame();
    Take();

    Frame();
    // The copy is enabled in the middle of the update pass, yet it gets neither an update nor a
    // late update in this frame, because it has not started.
    EXPECT_EQ(Take(), (Log{"Frame2", "Spawner.Update", "Spawned.Create", "Spawned.Enable", "Returned", "Other.Update",
                           "Spawner.LateUpdate", "Other.LateUpdate"}));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetGameObject().Name(), "Spawned");
    EXPECT_EQ(spawned->GetTransform().Position(), (Vec3{1.0f, 2.0f, 3.0f}));

    Frame();
    // The pending start comes before all updates of the frame, and the copy then updates after
    // Other, as the last one added.
    EXPECT_EQ(Take(), (Log{"Frame3", "Spawned.Start", "Spawner.Update", "Other.Update", "Spawned.Update",
                           "Spawner.LateUpdate", "Other.LateUpdate", "Spawned.LateUpdate"}));
}

TEST_F(EngineLifecycle, UpdatesGetTheScaledDeltaCappedAtAThirdOfASecond) {
    // The cap comes first and the scale second: a delta of 1 at scale 0.5 becomes 1/3 and then
    // 1/6. Scaling first would give 0.5, capped to 1/3. The unscaled time is capped as well, and a
    // negative delta counts as zero, so time does not run backwards.
    struct Case {
        float deltaTime;
        float timeScale;
        float expectedDelta;
        float expectedUnscaled;
    };
    const Case cases[] = {
        {0.02f, 1.0f, 0.02f, 0.02f},
        {0.02f, 0.5f, 0.01f, 0.02f},
        {1.0f, 1.0f, 1.0f / 3.0f, 1.0f / 3.0f},  // a hitch
        {1.0f, 0.5f, 1.0f / 6.0f, 1.0f / 3.0f},
        {0.02f, 0.0f, 0.0f, 0.02f},  // paused: updates still run, with no time
        {-1.0f, 1.0f, 0.0f, 0.0f},
    };
    Recorder* recorder = nullptr;
    world.LoadScene([&](World&) { recorder = &AddRecorded("R"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.deltaTime << " scale " << c.timeScale);
        world.SetTimeScale(c.timeScale);
        recorder->updateDeltas.clear();
        // The cases share one world whose clocks keep running, so the test compares how far each
        // clock moved in this frame, not its total.
        const double time = world.Time();
        const double unscaled = world.UnscaledTime();
        world.Frame(c.deltaTime);
        // Asserts rather than expects, because the next line reads the first element and must not
        // run on an empty list.
        ASSERT_EQ(recorder->updateDeltas.size(), 1u);
        EXPECT_FLOAT_EQ(recorder->updateDeltas[0], c.expectedDelta);
        EXPECT_FLOAT_EQ(world.DeltaTime(), c.expectedDelta);
        EXPECT_NEAR(world.Time() - time, c.expectedDelta, 1e-6);
        EXPECT_NEAR(world.UnscaledTime() - unscaled, c.expectedUnscaled, 1e-6);
    }
}

TEST_F(EngineLifecycle, DeactivatingAParentDisablesTheDescendantsAndReactivatingEnablesThemAgain) {
    GameObject* parent = nullptr;
    GameObject* inactiveChild = nullptr;
    world.LoadScene([&](World&) {
        parent = &AddRecorded("Parent").GetGameObject();
        GameObject& child = AddRecorded("Child", &parent->GetTransform()).GetGameObject();
        AddRecorded("Grandchild", &child.GetTransform());
        inactiveChild = &AddRecorded("Off", &parent->GetTransform()).GetGameObject();
        // Switched off while the scene is still being built, so its Recorder is not created and
        // "Off" appears in none of the logs below.
        inactiveChild->SetActive(false);
    });
    AddRecorded("Outside");  // created outside a build: its steps run inside AddComponent
    Frame();
    Take();

    // The walk goes from the parent down and runs the disabling steps inside SetActive, before any
    // further frame.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Log{"Parent.Disable", "Child.Disable", "Grandchild.Disable"}));
    EXPECT_FALSE(parent->ActiveInHierarchy());
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "Outside.Update", "Outside.LateUpdate"}));

    parent->SetActive(true);  // no second creation or start; the child inactive by itself stays so
    EXPECT_EQ(Take(), (Log{"Parent.Enable", "Child.Enable", "Grandchild.Enable"}));
    EXPECT_FALSE(inactiveChild->ActiveInHierarchy());
    // The tree gets its old places in the update order back: it updates ahead of Outside again,
    // although it was enabled later than Outside.
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame3", "Parent.Update", "Child.Update", "Grandchild.Update", "Outside.Update",
                           "Parent.LateUpdate", "Child.LateUpdate", "Grandchild.LateUpdate",
                           "Outside.LateUpdate"}));
}

// A step that throws while an object is deactivated or activated stops the walk nowhere: the rest of the
// object and its children follow, and the error leaves SetActive afterwards.
TEST_F(EngineLifecycle, AThrowingEnableOrDisableStepStillSwitchesTheWholeTree) {
    // Thrower and Beside share one object and Child sits below it, so the log shows whether the
    // walk goes on both to the next component and to the children.
    GameObject* parent = nullptr;
    Recorder* thrower = nullptr;
    world.LoadScene([&](World&) {
        thrower = &AddRecorded("Thrower");
        parent = &thrower->GetGameObject();
        parent->AddComponent<Recorder>(log, "Beside");
        AddRecorded("Child", &parent->GetTransform());
    });
    Frame();
    Take();

    thrower->onDisable = [](Recorder&) { throw std::runtime_error("disable"); };
    EXPECT_THROW(parent->SetActive(false), std::runtime_error);
    EXPECT_EQ(Take(), (Log{"Thrower.Disable", "Beside.Disable", "Child.Disable"}));
    // Thrower counts as disabled although its disabling step threw, so it gets no update either.
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2"})) << "nothing of the tree updates";

    thrower->onEnable = [](Recorder&) { throw std::runtime_error("enable"); };
    EXPECT_THROW(parent->SetActive(true), std::runtime_error);
    EXPECT_EQ(Take(), (Log{"Thrower.Enable", "Beside.Enable", "Child.Enable"}));
    // An error in the enabling step does not take the enabling back: Thrower updates like the
    // others.
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame3", "Thrower.Update", "Beside.Update", "Child.Update", "Thrower.LateUpdate",
                           "Beside.LateUpdate", "Child.LateUpdate"}));
}

// Being active depends on the ancestors, so a change of parent alone can switch a component. The
// steps run inside SetParent, and moving back to the root enables again without a second creation.
TEST_F(EngineLifecycle, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* hidden = nullptr;
    Recorder* moved = nullptr;
    world.LoadScene([&](World&) {
        hidden = &world.CreateObject("Hidden");
        hidden->SetActive(false);
        moved = &AddRecorded("Moved");
    });
    Take();
    moved->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_EQ(Take(), (Log{"Moved.Disable"}));
    moved->GetTransform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Log{"Moved.Enable"}));
}

TEST_F(EngineLifecycle, DisablingOneComponentStopsItsUpdatesButNotTheOthers) {
    Recorder* a = nullptr;
    world.LoadScene([&](World&) {
        a = &AddRecorded("A");
        a->GetGameObject().AddComponent<Recorder>(log, "A2");
    });
    Take();
    a->SetEnabled(false);
    a->SetEnabled(false);  // no second disabling step
    EXPECT_EQ(Take(), (Log{"A.Disable"}));
    EXPECT_FALSE(a->IsActiveAndEnabled());
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1", "A2.Update", "A2.LateUpdate"}));
    // The enabling step runs inside SetEnabled, before the frame is logged, and A then updates
    // ahead of A2 again, in its old place.
    a->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"A.Enable", "Frame2", "A.Update", "A2.Update", "A.LateUpdate", "A2.LateUpdate"}));
}

TEST_F(EngineLifecycle, ComponentDisabledBeforeItsStartStartsWhenEnabledAgain) {
    Recorder* late = nullptr;
    world.LoadScene([&](World&) {
        late = &AddRecorded("Late");
        Recorder& early = AddRecorded("Disabler");
        // Runs after Late was enabled but before any start of the scene, so it catches Late with
        // its start still pending. That start must be dropped now and kept for later.
        early.onEnable = [&](Recorder&) { late->SetEnabled(false); };
        // Disabled while the scene is built: created, but neither enabled nor started.
        AddRecorded("Off").SetEnabled(false);
    });
    EXPECT_EQ(Take(), (Log{"Late.Create", "Late.Enable", "Disabler.Create", "Disabler.Enable", "Late.Disable",
                           "Off.Create", "Disabler.Start"}));
    // Two frames pass to show that the start does not slip in while Late is disabled.
    Frames(2);
    EXPECT_EQ(Take(), (Log{"Frame1", "Disabler.Update", "Disabler.LateUpdate", "Frame2", "Disabler.Update",
                           "Disabler.LateUpdate"}));

    // Enabling runs at once, but the start waits for the beginning of the next frame, where it
    // still comes before Late's first update.
    late->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Log{"Late.Enable", "Frame3", "Late.Start", "Late.Update", "Disabler.Update", "Late.LateUpdate",
                           "Disabler.LateUpdate"}));
}

TEST_F(EngineLifecycle, ComponentUnderAnInactiveParentIsCreatedOnlyWhenActivated) {
    GameObject* parent = nullptr;
    world.LoadScene([&](World&) {
        parent = &world.CreateObject("Parent");
        parent->SetActive(false);
        AddRecorded("Child", &parent->GetTransform());
    });
    // Outside a build too: added under an inactive parent, nothing runs yet.
    AddRecorded("Later", &parent->GetTransform());
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1"}));

    // Activation runs the creation and enabling that were held back, both for the component added
    // in the build and for the one added after it. No scene load ends here, so the starts wait for
    // the next frame.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Log{"Child.Create", "Child.Enable", "Later.Create", "Later.Enable"}));
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "Child.Start", "Later.Start", "Child.Update", "Later.Update",
                           "Child.LateUpdate", "Later.LateUpdate"}));
}

TEST_F(EngineLifecycle, ObjectActivatedByABuildIsCreatedWhenTheBuildEnds) {
    GameObject& waiting = world.CreateObject("Waiting");
    waiting.SetActive(false);
    waiting.AddComponent<Recorder>(log, "Waiting");  // outside a build, while inactive: not created yet
    world.LoadScene([&](World&) {
        AddRecorded("New");
        // Activating an object normally runs its steps inside SetActive; during a build they are
        // put off like those of new components. Waiting then comes after New, though its object is
        // older.
        waiting.SetActive(true);
        EXPECT_TRUE(log.empty());
    });
    EXPECT_EQ(Take(), (Log{"New.Create", "New.Enable", "Waiting.Create", "Waiting.Enable", "New.Start",
                           "Waiting.Start"}));
}

TEST_F(EngineLifecycle, ComponentAddedWhileItsObjectIsActivatedRunsEachStepOnce) {
    GameObject* lazy = nullptr;
    world.LoadScene([&](World&) {
        Recorder& owner = AddRecorded("Owner");
        lazy = &owner.GetGameObject();
        lazy->SetActive(false);
        // Adds a component to the object whose activation is still under way. Added is created and
        // enabled within this call, so it comes before Owner.Enable, and the walk must not run its
        // steps again when it gets to it.
        owner.onCreate = [&](Recorder& self) { self.GetGameObject().AddComponent<Recorder>(log, "Added"); };
    });
    lazy->SetActive(true);
    EXPECT_EQ(Take(), (Log{"Owner.Create", "Added.Create", "Added.Enable", "Owner.Enable"}));
    // Updates keep the order in which the components were added, Owner before Added, although the
    // starts run the other way round.
    Frame();
    // Starts follow the order of enabling.
    EXPECT_EQ(Take(), (Log{"Frame1", "Added.Start", "Owner.Start", "Owner.Update", "Added.Update", "Owner.LateUpdate",
                           "Added.LateUpdate"}));
}

TEST_F(EngineLifecycle, EnablingAndDisablingStepsStayPairedWhenTheyNest) {
    Recorder* self = nullptr;
    Recorder* first = nullptr;
    Recorder* second = nullptr;
    world.LoadScene([&](World&) {
        self = &AddRecorded("Self");
        self->onCreate = [](Recorder& r) { r.SetEnabled(false); };  // never enabled, so never disabled
        first = &AddRecorded("First");
        second = &first->GetGameObject().AddComponent<Recorder>(log, "Second");
    });
    EXPECT_EQ(Take(), (Log{"Self.Create", "First.Create", "First.Enable", "Second.Create", "Second.Enable",
                           "First.Start", "Second.Start"}));
    // Self was created during the load, so this runs the enabling step alone; its start would need
    // a frame.
    self->SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"Self.Enable"}));

    // Enabled by a neighbour while their object is being activated: one enabling step.
    second->SetEnabled(false);
    // Second is already disabled, so deactivating the object adds no other disabling step for it.
    first->GetGameObject().SetActive(false);
    first->onEnable = [&](Recorder&) { second->SetEnabled(true); };
    first->GetGameObject().SetActive(true);
    EXPECT_EQ(Take(), (Log{"Second.Disable", "First.Disable", "First.Enable", "Second.Enable"}));

    // Disabled by a neighbour while their object is being deactivated: one disabling step.
    first->onDisable = [&](Recorder&) { second->SetEnabled(false); };
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(Take(), (Log{"First.Disable", "Second.Disable"}));
}

TEST_F(EngineLifecycle, ObjectThatDeactivatesItselfWhileBeingActivatedStaysInactive) {
    GameObject* zone = nullptr;
    GameObject* group = nullptr;
    world.LoadScene([&](World&) {
        Recorder& hider = AddRecorded("Hider");
        zone = &hider.GetGameObject();
        zone->SetActive(false);
        // The inner SetActive(false) runs while the outer SetActive(true) is still at work, and
        // the inner one must win. The enabling step has begun, so a disabling step follows to keep
        // the pair.
        hider.onEnable = [](Recorder& self) { self.GetGameObject().SetActive(false); };  // e.g. still locked

        group = &world.CreateObject("Group");
        group->SetActive(false);
        Recorder& closer = AddRecorded("Closer", &group->GetTransform());
        closer.onEnable = [&](Recorder&) { group->SetActive(false); };
        AddRecorded("Sibling", &group->GetTransform());
    });
    Take();

    zone->SetActive(true);
    EXPECT_EQ(Take(), (Log{"Hider.Create", "Hider.Enable", "Hider.Disable"}));
    EXPECT_FALSE(zone->ActiveSelf());
    EXPECT_FALSE(zone->ActiveInHierarchy());

    group->SetActive(true);  // a child closes its parent before its sibling's turn
    // Sibling does not appear at all: the walk stops once the group is closed, so it is not even
    // created.
    EXPECT_EQ(Take(), (Log{"Closer.Create", "Closer.Enable", "Closer.Disable"}));
    EXPECT_FALSE(group->ActiveInHierarchy());
    EXPECT_FALSE(group->GetTransform().GetChild(1).GetGameObject().ActiveInHierarchy());

    // Neither Hider nor Closer starts, since both were disabled before their start was due.
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1"}));
}

TEST_F(EngineLifecycle, TemplateUnderAnInactiveParentWaitsForItsActivation) {
    const Template<Recorder> recipe("Copy", [&](GameObject& root) -> Recorder& {
        return root.AddComponent<Recorder>(log, "Copy");
    });
    GameObject& holder = world.CreateObject("Holder");
    // Moves the holder away from the origin so that world and local placement differ. A copy at
    // world x = 1 needs local x = 1 - 5 = -4; taking the argument as local would put it at x = 6.
    holder.GetTransform().SetLocalPosition({5, 0, 0});
    holder.SetActive(false);

    // The caller gets a usable reference at once, although none of the copy's steps has run.
    Recorder& copy = world.Instantiate(recipe, Vec3{1, 2, 3}, FromEuler({0, 90, 0}), &holder.GetTransform());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(copy.GetTransform().Parent(), &holder.GetTransform());
    // Position and rotation are world placement, also under a parent.
    const Vec3 position = copy.GetTransform().Position();
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(position.z, 3.0f, 1e-5f);
    EXPECT_NEAR(copy.GetTransform().EulerAngles().y, 90.0f, 1e-3f);

    holder.SetActive(true);
    EXPECT_EQ(Take(), (Log{"Copy.Create", "Copy.Enable"}));
}

// Inherits the overrides of its base.
class InheritsTheSteps : public CallsTheBase {};

TEST_F(EngineLifecycle, OverrideThatCallsTheBaseKeepsItsEveryFrameSteps) {
    CallsTheBase& direct = world.CreateObject("Direct").AddComponent<CallsTheBase>();
    // Held as a reference to the base so that one loop can check both. The subclass declares no
    // steps of its own, so its inherited overrides must be found too.
    CallsTheBase& inherited = world.CreateObject("Inherited").AddComponent<InheritsTheSteps>();
    Frames(3);
    for (const CallsTheBase* c : {&direct, &inherited}) {
        EXPECT_EQ(c->updates, 3);
        EXPECT_EQ(c->lateUpdates, 3);
    }
}

TEST_F(EngineLifecycle, StateFollowsTheLifecycleSteps) {
    using S = LifecycleState;
    Recorder* r = nullptr;
    std::vector<S> seen;
    world.LoadScene([&](World&) {
        r = &AddRecorded("R");
        // Read during the build, when no step has run, so this records Uncreated.
        seen.push_back(r->State());
        // The state changes before the hook is called: inside the creation step it already reads
        // Created, inside the enabling step Enabled and inside the start Running.
        r->onCreate = [&](Recorder& self) { seen.push_back(self.State()); };
        r->onEnable = [&](Recorder& self) { seen.push_back(self.State()); };
        r->onStart = [&](Recorder& self) { seen.push_back(self.State()); };
        r->onDisable = [&](Recorder& self) { seen.push_back(self.State()); };
        r->onDestroy = [&](Recorder& self) {
            seen.push_back(self.State());
            EXPECT_FALSE(self.IsActiveAndEnabled());
        };
    });
    EXPECT_EQ(seen, (std::vector<S>{S::Uncreated, S::Created, S::Enabled, S::Running}));
    seen.clear();
    // A component that has started goes straight back to Running when enabled, and does not pass
    // through Enabled a second time.
    r->SetEnabled(false);
    r->SetEnabled(true);
    EXPECT_EQ(seen, (std::vector<S>{S::Disabled, S::Running})) << "started once: enabling again starts nothing";
    seen.clear();
    // The disabling and the destroying step each record one state, and both see Destroying, so a
    // disabling step can tell destruction from a plain switch-off, which reads Disabled.
    world.Destroy(r->GetGameObject());
    Frame();
    EXPECT_EQ(seen, (std::vector<S>{S::Destroying, S::Destroying}));
}

}  // namespace
}  // namespace Engine::Testing
