/*
 * Checks where stacked items come to rest, in the container's local space. Each test adds items
 * through the view, lets the flights settle and compares positions with sums of half heights and
 * gaps. An added item goes one gap above the current top, even on an empty container, whereas a
 * removal or a destroyed item rebuilds the pile with the lowest item resting directly on the
 * container. That is why the same item can sit at 0.6 after an addition and at 0.5 after a
 * close-up.
 */
#include "stacks/StackHolder.h"

#include <gtest/gtest.h>

#include <vector>

#include "stacks/StackViewTestWorld.h"

namespace StackViewTesting {
namespace {

class StackHolderTest : public StackViewWorld<StackHolder> {
protected:
    // The gap between neighbours, on which the expected heights in these tests are built.
    StackHolderTest() { view._offsetY = 0.1f; }

    float Height(const Stackable& item) const { return LocalPosition(item).y; }
};

TEST_F(StackHolderTest, ABurstOfAdditionsPilesUpAlthoughNothingHasArrivedYet) {
    TestStackable& a = MakeItem(Vec3{3.0f, 0.0f, 0.0f});
    TestStackable& b = MakeItem(Vec3{-1.0f, 5.0f, 2.0f});
    TestStackable& c = MakeItem(Vec3{0.0f, 0.0f, -4.0f});
    for (TestStackable* item : {&a, &b, &c}) view.Add(item);  // all in one frame

    Settle();
    // Items are 1 high and positions are centres. The first lies at 0.1 + 0.5 = 0.6 with its top
    // at 1.1, the next at 1.1 + 0.1 + 0.5 = 1.7, and the third at 2.2 + 0.1 + 0.5 = 2.8.
    ExpectNear(LocalPosition(a), Vec3{0.0f, 0.6f, 0.0f});
    ExpectNear(LocalPosition(b), Vec3{0.0f, 1.7f, 0.0f});
    ExpectNear(LocalPosition(c), Vec3{0.0f, 2.8f, 0.0f});
}

TEST_F(StackHolderTest, ARemovalRebuildsThePileFromTheBottomAndTheNextItemGoesOnTheRealTop) {
    TestStackable& a = MakeItem();
    TestStackable& b = MakeItem();
    TestStackable& c = MakeItem();
    for (TestStackable* item : {&a, &b, &c}) view.Add(item);
    Settle();

    view.Remove(&b);
    world.RunFrames(50, kFrame);  // 1 s of the 2 s close-up
    // Half way through the close-up c must lie between its old height of 2.8 and its new one of
    // 1.6, which shows that it glides and does not jump.
    EXPECT_LT(Height(c), 2.8f);
    EXPECT_GT(Height(c), 1.6f + 1e-3f);
    Settle();
    ExpectNear(LocalPosition(a), Vec3{0.0f, 0.5f, 0.0f});
    ExpectNear(LocalPosition(c), Vec3{0.0f, 1.6f, 0.0f});

    TestStackable& d = MakeItem();
    view.Add(&d);
    Settle();
    // The top of c is now at 1.6 + 0.5 = 2.1, so d lands at 2.1 + 0.1 + 0.5 = 2.7. Counting on
    // from the old pile of three would put it higher.
    ExpectNear(LocalPosition(d), Vec3{0.0f, 2.7f, 0.0f});
}

TEST_F(StackHolderTest, AnItemDestroyedInThePileClosesItUpAsARemovalDoes) {
    TestStackable& a = MakeItem();
    TestStackable& b = MakeItem();
    TestStackable& c = MakeItem();
    for (TestStackable* item : {&a, &b, &c}) view.Add(item);
    Settle();

    // `Remove` is not called here: the view has to notice the loss of the item by itself and end
    // up at the same heights as after a removal.
    world.Destroy(b.GetGameObject());
    Settle();
    ExpectNear(LocalPosition(a), Vec3{0.0f, 0.5f, 0.0f});
    ExpectNear(LocalPosition(c), Vec3{0.0f, 1.6f, 0.0f});
    TestStackable& d = MakeItem();
    view.Add(&d);
    Settle();
    ExpectNear(LocalPosition(d), Vec3{0.0f, 2.7f, 0.0f});
}

TEST_F(StackHolderTest, CloseUpFollowsTheCurrentHeightsNotTheOrderOfAddition) {
    TestStackable& a = MakeItem(Vec3{0.0f}, Vec3{1.0f, 2.0f, 1.0f});
    TestStackable& b = MakeItem();
    TestStackable& c = MakeItem(Vec3{0.0f}, Vec3{1.0f, 0.5f, 1.0f});
    for (TestStackable* item : {&a, &b, &c}) view.Add(item);
    Settle();
    // Going by the order of addition, a would rest at 1.0 and c at 2.35. Moving a to the top by
    // hand makes the two possible orders give different results.
    a.GetTransform().SetLocalPosition(Vec3{0.4f, 9.0f, -0.3f});  // knocked to the top, off the axis

    view.Remove(&b);
    Settle();
    // c is now the lowest: it rests on the container, and a (height 2) lies a gap above it.
    ExpectNear(LocalPosition(c), Vec3{0.0f, 0.25f, 0.0f});
    ExpectNear(LocalPosition(a), Vec3{0.0f, 0.5f + 0.1f + 1.0f, 0.0f});
}

TEST_F(StackHolderTest, ARemovalCompletesTheFlightsOfTheItemsItMoves) {
    TestStackable& a = MakeItem();
    TestStackable& b = MakeItem();
    TestStackable& c = MakeItem();
    for (TestStackable* item : {&a, &b, &c}) view.Add(item);
    world.Frame(kFrame);
    log.entries.clear();
    // Mid-punch, each item takes the room it has at the moment of the close-up below itself; the gap
    // above it is measured once its punch has settled back to its own size.
    const float punchedA = a.GetTransform().LocalScale().y;
    const float punchedB = b.GetTransform().LocalScale().y;
    // Makes sure the punch is really under way. At resting size the expected heights below would
    // not show which scale the close-up used.
    ASSERT_GT(punchedA, 1.01f);

    view.Remove(&c);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"moveEnded", "moveEnded", "moveEnded", "removed"}));
    Settle();
    // Still three after settling: a flight that the removal completed does not report its end a
    // second time.
    EXPECT_EQ(log.moveEnded, 3);
    ExpectNear(LocalPosition(a), Vec3{0.0f, punchedA * 0.5f, 0.0f});
    ExpectNear(LocalPosition(b), Vec3{0.0f, punchedA * 0.5f + 0.1f + 0.5f + punchedB * 0.5f, 0.0f});
}

TEST_F(StackHolderTest, ItemSizeIsItsWorldScaleSeenFromTheContainer) {
    container.SetLocalScale(Vec3{1.0f, 2.0f, 1.0f});
    TestStackable& a = MakeItem(Vec3{0.0f}, Vec3{1.0f, 1.0f, 1.0f});
    TestStackable& b = MakeItem(Vec3{0.0f}, Vec3{1.0f, 3.0f, 1.0f});
    view.Add(&a);
    view.Add(&b);
    Settle();
    // Half heights in the container's units: 0.25 and 0.75.
    ExpectNear(LocalPosition(a), Vec3{0.0f, 0.35f, 0.0f});
    ExpectNear(LocalPosition(b), Vec3{0.0f, 0.6f + 0.75f + 0.1f, 0.0f});
    // The container doubles heights, so the local 1.45 is 2.9 in the world.
    EXPECT_NEAR(b.GetTransform().Position().y, 2.0f * 1.45f, 1e-4f);
}

TEST_F(StackHolderTest, TopStackableIsTheHighestChildAndTheEarlierOneOnATie) {
    // Puts bare objects directly under the container without `Add`, so the search is tested on the
    // children's heights alone.
    auto child = [&](const char* name, float y) -> Engine::Transform& {
        Engine::Transform& t = world.CreateObject(name, &container).GetTransform();
        t.SetLocalPosition(Vec3{0.0f, y, 0.0f});
        return t;
    };
    Engine::Transform& low = child("low", 1.0f);
    EXPECT_EQ(&view.FindTopStackable(container), &low);
    Engine::Transform& first = child("first", 2.0f);
    child("second", 2.0f);
    EXPECT_EQ(&view.FindTopStackable(container), &first);
    Engine::Transform& high = child("high", 2.5f);
    child("lower", 0.0f);
    EXPECT_EQ(&view.FindTopStackable(container), &high);
}

}  // namespace
}  // namespace StackViewTesting
