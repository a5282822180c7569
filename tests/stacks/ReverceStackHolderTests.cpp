/*
 * Checks a pile that grows from below: an addition puts the new item at the container's origin and
 * lifts the others by one step. While the view is enabled, the new item's flight is completed
 * inside Add and the others rise over the re-layout duration. A removal lays out what is left in
 * the order of addition instead, oldest at the bottom. With the view disabled, an addition is just
 * a flight to the origin, but a removal still re-lays the pile.
 */
#include "stacks/ReverceStackHolder.h"

#include <gtest/gtest.h>

#include <vector>

#include "stacks/StackViewTestWorld.h"

namespace StackViewTesting {
namespace {

class ReverceStackHolderTest : public StackViewWorld<ReverceStackHolder> {
protected:
    ReverceStackHolderTest() {
        // With items of height 1 this gap makes a step of 1.1, which gives the heights 0, 1.1, 2.2
        // and 3.3 expected below.
        view._space = 0.1f;
        view._sortAnimationDuration = 0.4f;
    }

    TestStackable& AddItem() {
        TestStackable& item = MakeItem(Vec3{2.0f, 3.0f, -1.0f});
        item.GetTransform().SetEulerAngles(Vec3{0.0f, 70.0f, 0.0f});
        view.Add(&item);
        return item;
    }
    float Height(const Stackable& item) const { return LocalPosition(item).y; }
};

TEST_F(ReverceStackHolderTest, TheNewestItemGoesToTheBottomAndTheRestRise) {
    TestStackable& a = AddItem();
    TestStackable& b = AddItem();
    TestStackable& c = AddItem();
    Settle();
    ExpectNear(LocalPosition(c), Vec3{0.0f, 0.0f, 0.0f});
    ExpectNear(LocalPosition(b), Vec3{0.0f, 1.1f, 0.0f});
    ExpectNear(LocalPosition(a), Vec3{0.0f, 2.2f, 0.0f});
    // The newest item is also the first child, and it is this sibling order that an addition
    // follows when it lays out the pile.
    EXPECT_EQ(&container.GetChild(0), &c.GetTransform());

    // A removal lays the rest out in the order of addition, oldest at the bottom.
    view.Remove(&c);
    Settle();
    EXPECT_NEAR(Height(a), 0.0f, 1e-4f);
    EXPECT_NEAR(Height(b), 1.1f, 1e-4f);

    // The next addition lays them out newest first again.
    TestStackable& d = AddItem();
    Settle();
    EXPECT_NEAR(Height(d), 0.0f, 1e-4f);
    EXPECT_NEAR(Height(b), 1.1f, 1e-4f);
    EXPECT_NEAR(Height(a), 2.2f, 1e-4f);
}

TEST_F(ReverceStackHolderTest, AnAddedItemArrivesInsideAdd) {
    TestStackable& a = AddItem();
    world.RunFrames(5, kFrame);
    TestStackable& b = AddItem();

    // Both flights have ended although a had only five frames to fly: each one ended within its
    // own Add.
    EXPECT_EQ(log.moveEnded, 2);
    ExpectNear(LocalPosition(b), Vec3{0.0f, 0.0f, 0.0f});
    ExpectNear(b.GetTransform().LocalScale(), Vec3{1.0f});
    // The item came in turned by 70 degrees, where w would be cos 35 = 0.82. A w of 1 or -1 means
    // no rotation is left.
    EXPECT_GT(std::abs(b.GetTransform().LocalRotation().w), 1.0f - 1e-6f);  // facing (0, 0, 0)
    world.RunFrames(10, kFrame);  // a rises over the re-layout duration
    // Ten frames are 0.2 s, half of the 0.4 s rise from 0 to 1.1.
    EXPECT_GT(Height(a), 0.1f);
    EXPECT_LT(Height(a), 1.1f - 1e-3f);
    Settle();
    EXPECT_NEAR(Height(a), 1.1f, 1e-4f);
    // The rise is not a flight, so it reports no further moveEnded.
    EXPECT_EQ(log.moveEnded, 2);
}

TEST_F(ReverceStackHolderTest, WhileDisabledAnAdditionOnlyFliesToTheOrigin) {
    TestStackable& a = AddItem();
    TestStackable& b = AddItem();
    Settle();
    view.SetEnabled(false);

    TestStackable& c = AddItem();
    EXPECT_EQ(log.moveEnded, 2);
    Settle();
    EXPECT_EQ(log.moveEnded, 3);
    ExpectNear(LocalPosition(c), Vec3{0.0f, 0.0f, 0.0f});
    // The pile was not re-laid, so b stays at the bottom and c comes to rest in the same place.
    EXPECT_NEAR(Height(b), 0.0f, 1e-4f);
    EXPECT_NEAR(Height(a), 1.1f, 1e-4f);

    // Enabled again, the next addition re-lays the pile in sibling order: the newest at the bottom,
    // the one added while disabled still last.
    view.SetEnabled(true);
    TestStackable& d = AddItem();
    Settle();
    EXPECT_NEAR(Height(d), 0.0f, 1e-4f);
    EXPECT_NEAR(Height(b), 1.1f, 1e-4f);
    EXPECT_NEAR(Height(a), 2.2f, 1e-4f);
    // c was added without being moved to the front of the children, so it ends on top, three steps
    // up, although it is newer than a and b.
    EXPECT_NEAR(Height(c), 3.3f, 1e-4f);
}

TEST_F(ReverceStackHolderTest, WhileDisabledARemovalStillReLaysThePile) {
    TestStackable& a = AddItem();
    TestStackable& b = AddItem();
    view.SetEnabled(false);
    TestStackable& c = AddItem();
    Settle();

    view.Remove(&b);
    Settle();
    // The order of addition is a, b, c. Without b, a drops from 1.1 to the bottom and c, which lay
    // at the origin, rises one step.
    EXPECT_NEAR(Height(a), 0.0f, 1e-4f);
    EXPECT_NEAR(Height(c), 1.1f, 1e-4f);
}

TEST_F(ReverceStackHolderTest, GapAndDurationAreNeverBelowZero) {
    view._space = -1.0f;
    view._sortAnimationDuration = -2.0f;
    view.OnValidate();
    EXPECT_EQ(view._space, 0.0f);
    EXPECT_EQ(view._sortAnimationDuration, 0.0f);
}

}  // namespace
}  // namespace StackViewTesting
