/*
 * Places items on a ring around the container's origin and checks both where they stand and which
 * way they face. An item's index times the angle step gives its angle, and the item is turned by
 * the same angle in the opposite direction. A removal completes the pending flights and then
 * slides the remaining items to the first steps of the ring, without turning them again. The tests
 * therefore check position and facing separately.
 */
#include "stacks/CircleStackHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stacks/StackViewTestWorld.h"

namespace StackViewTesting {
namespace {

class CircleStackHolderTest : public StackViewWorld<CircleStackHolder> {
protected:
    std::vector<TestStackable*> AddItems(int count) {
        std::vector<TestStackable*> items;
        for (int n = 0; n < count; ++n) {
            items.push_back(&MakeItem(Vec3{0.0f, 2.0f, -3.0f}));
            // The starting tilt of 40 degrees about x means the facing checks pass only if the
            // flight also turns the item upright.
            items.back()->GetTransform().SetEulerAngles(Vec3{40.0f, 10.0f, 0.0f});
            view.Add(items.back());
        }
        return items;
    }

    // Facing as a turn about the vertical axis, compared as rotations (0 and 360 are the same).
    static void ExpectFacing(const Stackable& item, float yDegrees) {
        const Engine::Quat expected = Engine::FromEuler(Vec3{0.0f, yDegrees, 0.0f});
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so this tolerance allows a
        // difference of about 0.16 degrees.
        EXPECT_GT(std::abs(glm::dot(item.GetTransform().LocalRotation(), expected)), 1.0f - 1e-6f)
            << "facing y " << item.GetTransform().LocalEulerAngles().y << ", expected " << yDegrees;
    }
};

TEST_F(CircleStackHolderTest, EachItemTakesTheNextAngleStepAndTurnsBackByIt) {
    const std::vector<TestStackable*> items = AddItems(3);
    Settle();

    ExpectNear(LocalPosition(*items[0]), Vec3{1.0f, 0.0f, 0.0f});
    ExpectFacing(*items[0], 0.0f);
    // Index 1 stands at 15 degrees on a ring of radius 1: x is cos 15 = 0.9659 and z is sin 15 =
    // 0.2588. Its turn of -15 degrees reads back as 345.
    ExpectNear(LocalPosition(*items[1]), Vec3{0.9659f, 0.0f, 0.2588f});
    EXPECT_NEAR(LocalEuler(*items[1]).y, 345.0f, 1e-3f);
    ExpectFacing(*items[1], -15.0f);
    ExpectNear(LocalPosition(*items[2]), Vec3{0.8660f, 0.0f, 0.5f});
    ExpectFacing(*items[2], -30.0f);
}

TEST_F(CircleStackHolderTest, RadiusAndStepAreSettingsAndTheRingRepeatsAfterAFullTurn) {
    view._radius = 2.0f;
    view._deltaAngle = 90.0f;
    const std::vector<TestStackable*> items = AddItems(5);
    Settle();

    // With steps of 90 degrees, index 4 reaches 360 and shares the spot of index 0.
    const std::vector<Vec3> spots{{2, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {0, 0, -2}, {2, 0, 0}};
    for (std::size_t n = 0; n < spots.size(); ++n) {
        SCOPED_TRACE(n);
        ExpectNear(LocalPosition(*items[n]), spots[n]);
        ExpectFacing(*items[n], -90.0f * static_cast<float>(n));
    }
}

TEST_F(CircleStackHolderTest, ARemovalMovesTheRestToTheFirstStepsButKeepsTheirFacing) {
    std::vector<TestStackable*> items = AddItems(3);
    Settle();

    view.Remove(items[0]);
    world.RunFrames(25, kFrame);  // half the 1 s close-up
    // The item is on its way from z 0.2588 to z 0, so a value still above 0.01 shows that it
    // slides there and does not jump.
    EXPECT_GT(LocalPosition(*items[1]).z, 0.01f);
    Settle();
    ExpectNear(LocalPosition(*items[1]), Vec3{1.0f, 0.0f, 0.0f});
    ExpectNear(LocalPosition(*items[2]), Vec3{0.9659f, 0.0f, 0.2588f});
    ExpectFacing(*items[1], -15.0f);
    ExpectFacing(*items[2], -30.0f);
}

TEST_F(CircleStackHolderTest, ARemovalCompletesThePendingFlightsFirst) {
    std::vector<TestStackable*> items = AddItems(3);
    world.Frame(kFrame);

    view.Remove(items[2]);
    // All three flights end inside Remove, including those of the two items that stay.
    EXPECT_EQ(log.moveEnded, 3);
    // Their turns ended with their flights.
    ExpectFacing(*items[0], 0.0f);
    ExpectFacing(*items[1], -15.0f);
}

}  // namespace
}  // namespace StackViewTesting
