// A mother's pile of collected children.
#include "hospital/MotherChildContainer.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "HospitalTestScene.h"

namespace HospitalTesting {
namespace {

TEST(MotherChildContainerTest, ChildrenPileUpFromTheBottomByTheirHeightAndTheSpaceAndTurnUpright) {
    Engine::World world;
    MotherChildContainer* container = nullptr;
    world.LoadScene([&](Engine::World& w) {
        Engine::GameObject& mother = w.CreateObject("Mother");
        // The mother is moved and turned and the holder is scaled by 2, so local and world values
        // differ and a mix-up of the two would fail the checks below.
        mother.GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
        mother.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        Engine::GameObject& holder = w.CreateObject("Container", &mother.GetTransform());
        holder.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.5f});
        holder.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        container = &holder.AddComponent<MotherChildContainer>();
        container->_duration = 0.4f;
        container->_space = 0.1f;
    });
    Engine::Transform* children[3];
    for (int i = 0; i < 3; ++i) {
        Engine::Transform& child = MakeChild(world, {float(i), 0.0f, -3.0f}).GetTransform();
        child.SetLocalScale({0.5f, 0.3f, 0.5f});
        child.SetEulerAngles({0.0f, 45.0f, 10.0f});
        children[i] = &child;
        // Add changes the parent at once but must keep the world position; the move to the pile
        // happens over the following frames.
        const Engine::Vec3 before = child.Position();
        container->Add(child);
        EXPECT_EQ(child.Parent(), &container->GetTransform());
        EXPECT_LT(glm::distance(child.Position(), before), 1e-4f) << "re-parented where it stands";
    }
    EXPECT_EQ(container->Count(), 3);
    // Long enough for the 0.4 s moves to finish, so the final places can be checked.
    world.RunFrames(25, kFrame);
    // The height is the local scale read before re-parenting (0.3; under the doubled container it
    // becomes 0.15), so the third sits at 2 * (0.3 + 0.1).
    EXPECT_NEAR(children[2]->LocalScale().y, 0.15f, 1e-5f);
    // Places are in the holder's local units: 0, then 0.3 + 0.1 = 0.4, then 0.8. The holder's
    // scale doubles these steps in the world.
    EXPECT_LT(glm::distance(children[0]->LocalPosition(), Engine::Vec3{0.0f, 0.0f, 0.0f}), 1e-4f);
    EXPECT_LT(glm::distance(children[1]->LocalPosition(), Engine::Vec3{0.0f, 0.4f, 0.0f}), 1e-4f);
    EXPECT_LT(glm::distance(children[2]->LocalPosition(), Engine::Vec3{0.0f, 0.8f, 0.0f}), 1e-4f);
    for (Engine::Transform* child : children) {
        const Engine::Vec3 angles = child->LocalEulerAngles();
        // The sine makes an angle read back as 360 count the same as 0.
        EXPECT_NEAR(glm::length(glm::sin(glm::radians(angles))), 0.0f, 1e-3f) << "upright";
    }
}

// OnValidate is called by hand here, so the clamping is tested without running a frame.
TEST(MotherChildContainerTest, DesignTimeClampsNegativeSettingsToZero) {
    Engine::World world;
    auto& container = world.CreateObject("Container").AddComponent<MotherChildContainer>();
    container._duration = -1.0f;
    container._space = -0.5f;
    container.OnValidate();
    EXPECT_EQ(container._duration, 0.0f);
    EXPECT_EQ(container._space, 0.0f);
}

}  // namespace
}  // namespace HospitalTesting
