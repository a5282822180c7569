// Deferred destruction and the weak references that empty with it.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/Recorder.h"

namespace Engine::Testing {
namespace {

class EngineDestruction : public ::testing::Test, protected LoggedWorld {};

TEST_F(EngineDestruction, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    GameObject* parent = nullptr;
    Recorder* child = nullptr;
    Recorder* other = nullptr;
    world.LoadScene([&](World&) {
        other = &AddRecorded("Other");
        parent = &AddRecorded("Parent").GetGameObject();
        child = &AddRecorded("Child", &parent->GetTransform());
    });
    const Ref<GameObject> parentRef(parent);
    const Ref<Transform> parentTransformRef(&parent->GetTransform());
    const Ref<Component> parentComponentRef(parent->GetComponent<Recorder>());
    const Ref<GameObject> childRef(&child->GetGameObject());
    const Ref<Transform> childTransformRef(&child->GetTransform());
    const Ref<Recorder> childComponentRef(child);
    const std::size_t objects = world.ObjectCount();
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
    EXPECT_EQ(world.ObjectCount(), objects - 2);
    EXPECT_EQ(world.RootTransforms().size(), 1u);

    other->onUpdate = nullptr;
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "Other.Update", "Other.LateUpdate"}));
}

TEST_F(EngineDestruction, DestroyOutsideAFrameHappensAtTheEndOfTheNext) {
    Recorder& gone = AddRecorded("Gone");
    const Ref<Recorder> ref(&gone);
    Take();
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
    world.Destroy(*removed);
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1", "Kept.Update", "Removed.Update", "Kept.LateUpdate", "Removed.LateUpdate",
                           "Removed.Disable", "Removed.Destroy"}));
    EXPECT_FALSE(removedRef);
    ASSERT_TRUE(objectRef);
    EXPECT_EQ(objectRef->Components().size(), 1u);
    EXPECT_EQ(objectRef->GetComponent<Recorder>(), kept);
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame2", "Kept.Update", "Kept.LateUpdate"}));
}

TEST_F(EngineDestruction, InactiveObjectsAreDestroyedWithoutDisablingSteps) {
    GameObject* parent = nullptr;
    world.LoadScene([&](World&) {
        parent = &AddRecorded("Parent").GetGameObject();
        AddRecorded("Child", &parent->GetTransform());
    });
    parent->SetActive(false);
    // Added under an inactive parent: never created, so it gets no steps at all.
    AddRecorded("Uncreated", &parent->GetTransform());
    Take();
    world.Destroy(*parent);
    Frame();
    EXPECT_EQ(Take(), (Log{"Frame1", "Parent.Destroy", "Child.Destroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EngineDestruction, UnloadSceneDestroysEverythingAtOnce) {
    world.LoadScene([&](World&) {
        GameObject& root = AddRecorded("Root").GetGameObject();
        AddRecorded("Child", &root.GetTransform());
        AddRecorded("Second");
    });
    Take();
    world.UnloadScene();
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
    const Ref<Component> base = typed;  // the same target through its base
    EXPECT_TRUE(base == Ref<Component>(&component));

    world.Destroy(a);
    Frame();
    EXPECT_TRUE(refA == refA2) << "identity outlives the target";
    EXPECT_FALSE(refA == refB);
    EXPECT_TRUE(refA == nullptr);
    EXPECT_FALSE(base);
    // A new object, possibly at the same address, is not the destroyed one.
    GameObject& c = world.CreateObject("C");
    const Ref<GameObject> refC(&c);
    EXPECT_FALSE(refA == refC);
    EXPECT_FALSE(refA);
    EXPECT_TRUE(refC);
}

}  // namespace
}  // namespace Engine::Testing
