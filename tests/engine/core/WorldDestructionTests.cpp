// Deferred destruction and the weak references that empty with it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Ref.h"
#include "engine/core/World.h"
#include "engine/core/Recorder.h"

namespace Engine::Testing {
namespace {

// Checks when queued destruction takes effect in World, which steps run in which order, and when
// Ref handles turn empty. The usual path is to build objects through AddRecorded or CreateObject,
// queue a Destroy or UnloadScene, run a Frame, then compare the step log, the Refs and the object
// counts. Calling Take before the step under test drops the entries logged so far, so the next
// comparison holds only what follows. Hooks on a Recorder let a test act from inside an update,
// disable or destroy step. The last test uses its own World, because it has to watch the
// destructor run.
class EngineDestruction : public ::testing::Test, protected LoggedWorld {};

TEST_F(EngineDestruction, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    GameObject* parent = nullptr;
    Recorder* child = nullptr;
    Recorder* other = nullptr;
    // Objects built inside LoadScene show no Start in the next frame's log, unlike those added
    // directly in the other tests, so Frame1 opens with the updates.
    world.LoadScene([&](World&) {
        other = &AddRecorded("Other");
        parent = &AddRecorded("Parent").GetGameObject();
        child = &AddRecorded("Child", &parent->GetTransform());
    });
    // The raw pointers dangle once the frame has destroyed their targets, so afterwards only these
    // Refs may be asked about them. Object, transform and component are covered for both parent
    // and child, since each kind has to empty.
    const Ref<GameObject> parentRef(parent);
    const Ref<Transform> parentTransformRef(&parent->GetTransform());
    const Ref<Component> parentComponentRef(parent->GetComponent<Recorder>());
    const Ref<GameObject> childRef(&child->GetGameObject());
    const Ref<Transform> childTransformRef(&child->GetTransform());
    const Ref<Recorder> childComponentRef(child);
    const std::size_t objects = world.ObjectCount();
    // Other was added first, so its update runs before those of Parent and Child. Their Update and
    // LateUpdate entries in the log therefore prove that the request did not cut the current frame
    // short.
    other->onUpdate = [&](Recorder&) {
        world.Destroy(*parent);
        world.Destroy(*parent);  // a second request changes nothing
        // Still whole for the rest of the frame.
        EXPECT_TRUE(parent->IsDestroying());
        EXPECT_TRUE(parentRef && childRef && childComponentRef);
        EXPECT_EQ(parent->GetTransform().ChildCount(), 1u);
    };
    Take();

    Frame();
    // Both Disable steps come before the first Destroy step, and within each pass the parent
    // precedes its child.
    EXPECT_EQ(Take(), (Log{"Frame1", "Other.Update", "Parent.Update", "Child.Update", "Other.LateUpdate",
                           "Parent.LateUpdate", "Child.LateUpdate", "Parent.Disable", "Child.Disable",
                           "Parent.Destroy", "Child.Destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(parentTransformRef);
    EXPECT_FALSE(parentComponentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransformRef);
    EXPECT_FALSE(childComponentRef);
    EXPECT_TRUE(parentRef == nullptr);
    // Three objects existed and two went, so one is left: the doubled request did not lower the
    // count twice, and the child was counted along with its parent.
    EXPECT_EQ(world.ObjectCount(), objects - 2);
    EXPECT_EQ(world.RootTransforms().size(), 1u);

    // The hook dereferences parent, which is gone by now, so it has to be cleared before another
    // frame runs Other's update.
    other->onUpdate = nullptr;
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "Other.Update", "Other.LateUpdate"}));
}

TEST_F(EngineDestruction, DestroyOutsideAFrameHappensAtTheEndOfTheNext) {
    Recorder& gone = AddRecorded("Gone");
    const Ref<Recorder> ref(&gone);
    Take();
    // Gone has not started yet when it is queued. It still gets one full frame, Start included,
    // before its Disable and Destroy.
    world.Destroy(gone.GetGameObject());
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1", "Gone.Start", "Gone.Update", "Gone.LateUpdate", "Gone.Disable", "Gone.Destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EngineDestruction, DestroyingAChildLeavesTheParentAndItsOtherChildren) {
    GameObject& parent = world.CreateObject("Parent");
    GameObject& first = world.CreateObject("First", &parent.GetTransform());
    GameObject& second = world.CreateObject("Second", &parent.GetTransform());
    GameObject& third = world.CreateObject("Third", &parent.GetTransform());
    const Ref<GameObject> secondRef(&second);
    // Removing the middle child shows that the order of the others is kept: Third moves from index
    // 2 to index 1, and four objects become three.
    world.Destroy(second);
    Frame();
    EXPECT_FALSE(secondRef);
    ASSERT_EQ(parent.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(&parent.GetTransform().GetChild(0), &first.GetTransform());
    EXPECT_EQ(&parent.GetTransform().GetChild(1), &third.GetTransform());
    EXPECT_EQ(world.ObjectCount(), 3u);
    EXPECT_EQ(world.Find("Third"), &third);
}

TEST_F(EngineDestruction, ComponentDestroyedAloneLeavesItsObject) {
    Recorder* kept = nullptr;
    Recorder* removed = nullptr;
    world.LoadScene([&](World&) {
        kept = &AddRecorded("Kept");
        removed = &kept->GetGameObject().AddComponent<Recorder>(log, "Removed");
    });
    const Ref<GameObject> objectRef(&kept->GetGameObject());
    const Ref<Component> removedRef(removed);
    Take();
    // Passing a component rather than a GameObject queues that component alone. Its object and the
    // sibling Recorder stay.
    world.Destroy(*removed);
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1", "Kept.Update", "Removed.Update", "Kept.LateUpdate", "Removed.LateUpdate",
                           "Removed.Disable", "Removed.Destroy"}));
    EXPECT_FALSE(removedRef);
    // An ASSERT, because the next lines dereference objectRef and must not run if it is empty.
    ASSERT_TRUE(objectRef);
    EXPECT_EQ(objectRef->Components().size(), 1u);
    EXPECT_EQ(objectRef->GetComponent<Recorder>(), kept);
    // A second frame shows that the removed component no longer gets updates while Kept carries
    // on.
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "Kept.Update", "Kept.LateUpdate"}));
}

TEST_F(EngineDestruction, InactiveObjectsAreDestroyedWithoutDisablingSteps) {
    GameObject* parent = nullptr;
    world.LoadScene([&](World&) {
        parent = &AddRecorded("Parent").GetGameObject();
        AddRecorded("Child", &parent->GetTransform());
    });
    // Whatever steps this triggers are logged before the Take below, so the final log shows only
    // what the destruction itself adds.
    parent->SetActive(false);
    // Added under an inactive parent: never created, so it gets no steps at all.
    AddRecorded("Uncreated", &parent->GetTransform());
    Take();
    world.Destroy(*parent);
    Frame();
    // Uncreated leaves no entry, yet the count of 0 shows that it was removed together with the
    // other two.
    EXPECT_EQ(Take(), (Log{"Frame1", "Parent.Destroy", "Child.Destroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// UnloadScene queues as Destroy does; the host's apply between frames destroys everything together.
TEST_F(EngineDestruction, UnloadSceneQueuesEverythingAndTheApplyDestroysItTogether) {
    world.LoadScene([&](World&) {
        GameObject& root = AddRecorded("Root").GetGameObject();
        AddRecorded("Child", &root.GetTransform());
        AddRecorded("Second");
    });
    Take();
    world.UnloadScene();
    EXPECT_TRUE(Take().empty()) << "nothing is destroyed inside the call";
    EXPECT_EQ(world.ObjectCount(), 3u);
    // No callback is needed for the queue to be applied; passing none still destroys what
    // UnloadScene queued.
    world.RunBetweenFrames({});
    // Everything is disabled before anything is destroyed: OnDisable may still reach any neighbour.
    EXPECT_EQ(Take(), (Log{"Root.Disable", "Child.Disable", "Second.Disable", "Root.Destroy", "Child.Destroy",
                           "Second.Destroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(world.RootTransforms().empty());
    Frame();  // nothing left that could update
    EXPECT_EQ(Take(), (Log{"Frame1"}));

    // Inside a frame it waits for the end of the frame, as any destruction does.
    Recorder& unloader = AddRecorded("Unloader");
    AddRecorded("Bystander");
    // Bystander updates after Unloader, so its Update and LateUpdate entries show that the unload
    // did not take effect in the middle of the frame.
    unloader.onUpdate = [&](Recorder&) { world.UnloadScene(); };
    Take();
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "Unloader.Start", "Bystander.Start", "Unloader.Update", "Bystander.Update",
                           "Unloader.LateUpdate", "Bystander.LateUpdate", "Unloader.Disable", "Bystander.Disable",
                           "Unloader.Destroy", "Bystander.Destroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EngineDestruction, RefsCompareByIdentityAlsoAfterDestruction) {
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    const Ref<GameObject> refA(&a);
    const Ref<GameObject> refA2(&a);
    const Ref<GameObject> refB(&b);
    const Ref<Component> none;
    EXPECT_TRUE(refA == refA2);
    EXPECT_FALSE(refA == refB);
    EXPECT_TRUE(refA == &a);
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);

    Recorder& component = a.AddComponent<Recorder>(log);
    const Ref<Recorder> typed(&component);
    // Converting from the derived Ref must keep the identity, so the result has to equal a
    // Ref<Component> made directly from the pointer.
    const Ref<Component> base = typed;  // the same target through its base
    EXPECT_TRUE(base == Ref<Component>(&component));

    world.Destroy(a);
    Frame();
    EXPECT_TRUE(refA == refA2) << "identity outlives the target";
    EXPECT_FALSE(refA == refB);
    // An emptied Ref equals nullptr and at the same time still equals the other Ref to the same
    // destroyed object.
    EXPECT_TRUE(refA == nullptr);
    EXPECT_FALSE(base);
    // A new object, possibly at the same address, is not the destroyed one.
    GameObject& c = world.CreateObject("C");
    const Ref<GameObject> refC(&c);
    EXPECT_FALSE(refA == refC);
    EXPECT_FALSE(refA);
    EXPECT_TRUE(refC);
}

// Objects that arrive under a dying parent while its steps run go with it: none is left with a freed
// parent or outside every root list.
TEST_F(EngineDestruction, ObjectCreatedOrMovedUnderADyingParentGoesWithIt) {
    Recorder* dying = nullptr;
    Recorder* mover = nullptr;
    Recorder* survivor = nullptr;
    world.LoadScene([&](World&) {
        dying = &AddRecorded("Dying");
        mover = &AddRecorded("Mover");
        AddRecorded("MoverChild", &mover->GetTransform());
        survivor = &AddRecorded("Survivor");
    });
    Ref<GameObject> bornInDisable;
    Ref<GameObject> bornInDestroy;
    // Runs during the disable step of an object already being destroyed. The newborn carries a
    // Recorder, so any step it received would show up in the log.
    dying->onDisable = [&](Recorder& self) {
        GameObject& born = world.CreateObject("BornInDisable", &self.GetTransform());
        born.AddComponent<Recorder>(log, "BornInDisable");
        bornInDisable = &born;
    };
    // By now Dying's own disable step is over, so Mover and its child arrive too late for it and
    // need a disable pass of their own.
    dying->onDestroy = [&](Recorder& self) {
        bornInDestroy = &world.CreateObject("BornInDestroy", &self.GetTransform());
        mover->GetTransform().SetParent(&self.GetTransform());
    };
    const Ref<GameObject> moverRef(&mover->GetGameObject());
    world.Destroy(dying->GetGameObject());
    Take();
    // Disable before Destroy holds within each group, not across the frame: Dying finishes both
    // steps first, then Mover and MoverChild are disabled together and destroyed together.
    Frame();
    // Born into the dying object: never created. Moved under it: disabled and destroyed with it.
    EXPECT_EQ(Take(), (Log{"Frame1", "Dying.Update", "Mover.Update", "MoverChild.Update", "Survivor.Update",
                           "Dying.LateUpdate", "Mover.LateUpdate", "MoverChild.LateUpdate", "Survivor.LateUpdate",
                           "Dying.Disable", "Dying.Destroy", "Mover.Disable", "MoverChild.Disable", "Mover.Destroy",
                           "MoverChild.Destroy"}));
    EXPECT_FALSE(bornInDisable);
    EXPECT_FALSE(bornInDestroy);
    EXPECT_FALSE(moverRef);
    // Four loaded objects plus two born in the hooks make six; Dying, Mover, MoverChild and both
    // newborns go, which leaves Survivor.
    EXPECT_EQ(world.ObjectCount(), 1u);
    ASSERT_EQ(world.RootTransforms().size(), 1u);
    EXPECT_EQ(world.RootTransforms().front(), &survivor->GetTransform());
    // The unload is queued inside the callback and applied before the same RunBetweenFrames call
    // returns, so no frame is needed.
    world.RunBetweenFrames([&] { world.UnloadScene(); });
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EngineDestruction, DyingChildMovedOutByItsStepsLeavesNoChildBehind) {
    // Both passes share one world, so each has to leave it empty for the counts of the next to
    // hold.
    for (const bool inDestroy : {false, true}) {
        SCOPED_TRACE(inDestroy ? "moved in OnDestroy" : "moved in OnDisable");
        GameObject& survivor = world.CreateObject("Survivor");
        GameObject& parent = world.CreateObject("Parent");
        Recorder& child = AddRecorded("Child", &parent.GetTransform());
        // Moving out does not rescue the child, as it is already being destroyed with its parent.
        // What matters is that Survivor does not keep an entry for the freed child. The captured
        // survivor outlives the hook, which runs inside the Frame below.
        auto moveOut = [&](Recorder& self) { self.GetTransform().SetParent(&survivor.GetTransform()); };
        (inDestroy ? child.onDestroy : child.onDisable) = moveOut;
        const Ref<GameObject> childRef(&child.GetGameObject());
        world.Destroy(parent);
        Frame();
        EXPECT_FALSE(childRef);
        EXPECT_EQ(survivor.GetTransform().ChildCount(), 0u);
        EXPECT_EQ(world.ObjectCount(), 1u);
        // Destroying Survivor as well would expose a stale child entry, since destruction takes
        // the children along.
        world.Destroy(survivor);
        Frame();
        EXPECT_EQ(world.ObjectCount(), 0u);
        EXPECT_TRUE(world.RootTransforms().empty());
    }
}

// Once its destruction has begun a component reads as not enabled, and nothing enables it again.
TEST_F(EngineDestruction, ComponentInTheBatchReadsAsNotEnabledAndIsNeverEnabledAgain) {
    GameObject* parent = nullptr;
    Recorder* first = nullptr;
    Recorder* second = nullptr;
    world.LoadScene([&](World&) {
        parent = &world.CreateObject("Parent");
        first = &AddRecorded("First", &parent->GetTransform());
        second = &AddRecorded("Second", &parent->GetTransform());
    });
    // Second already reads as not enabled while First is being disabled, before its own OnDisable
    // has run.
    first->onDisable = [&](Recorder&) { EXPECT_FALSE(second->IsActiveAndEnabled()) << "its OnDisable is still to come"; };
    first->onDestroy = [&](Recorder&) {
        EXPECT_FALSE(second->IsActiveAndEnabled());
        // Toggles the component and then its object, off and on again, as either could bring the
        // component back. The log below must show no further step from this, just one Disable and
        // one Destroy for Second.
        second->SetEnabled(false);
        second->SetEnabled(true);
        second->GetGameObject().SetActive(false);
        second->GetGameObject().SetActive(true);
        EXPECT_FALSE(second->IsActiveAndEnabled());
    };
    world.Destroy(*parent);
    Take();
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1", "First.Update", "Second.Update", "First.LateUpdate", "Second.LateUpdate",
                           "First.Disable", "Second.Disable", "First.Destroy", "Second.Destroy"}));
}

// The world's end destroys everything; a destruction step that throws there cannot leave the destructor
// (that would end the process): the rest of the scene still goes and the error is only reported.
TEST(EngineWorldEnd, AThrowingDestructionStepDoesNotEndTheProcess) {
    // Declared outside the inner scope so that it outlives the World, whose destructor still makes
    // the Recorders write to it.
    Log log;
    {
        World world;
        Recorder& first = world.CreateObject("First").AddComponent<Recorder>(log, "First");
        world.CreateObject("Second").AddComponent<Recorder>(log, "Second");
        // First throws in both steps, which tests two things: its failed disable must not skip its
        // own destroy, and neither failure may keep Second from getting its steps.
        first.onDisable = [](Recorder&) { throw std::runtime_error("disable"); };
        first.onDestroy = [](Recorder&) { throw std::runtime_error("destroy"); };
        // Drops what creation logged. No frame is run, so the entries compared below come from the
        // destructor at the closing brace.
        log.clear();
    }
    EXPECT_EQ(log, (Log{"First.Disable", "Second.Disable", "First.Destroy", "Second.Destroy"}));
}

}  // namespace
}  // namespace Engine::Testing
