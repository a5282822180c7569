/*
 * Lines items up along the container's x axis and checks their spacing, the closing of a gap after
 * a removal, and the lower limit of the space setting. The first item's centre sits on the origin
 * and each further one follows a fixed step to the right. After a removal the order is taken from
 * the current x positions, not from the order of addition.
 */
#include "stacks/HorizontalStackHolder.h"

#include <gtest/gtest.h>

#include <vector>

#include "stacks/StackViewTestWorld.h"

namespace StackViewTesting {
namespace {

class HorizontalStackHolderTest : public StackViewWorld<HorizontalStackHolder> {
protected:
    std::vector<TestStackable*> AddItems(int count) {
        std::vector<TestStackable*> items;
        for (int n = 0; n < count; ++n) {
            items.push_back(&MakeItem(Vec3{-2.0f, 1.0f, 3.0f}));
            view.Add(items.back());
        }
        return items;
    }
};

TEST_F(HorizontalStackHolderTest, ItemsLineUpAlongXFromTheOrigin) {
    const std::vector<TestStackable*> items = AddItems(3);
    Settle();
    ExpectNear(LocalPosition(*items[0]), Vec3{0.0f, 0.0f, 0.0f});
    // The step of 0.55 is the gap of 0.05 plus half of an item width of 1.
    ExpectNear(LocalPosition(*items[1]), Vec3{0.55f, 0.0f, 0.0f});
    ExpectNear(LocalPosition(*items[2]), Vec3{1.1f, 0.0f, 0.0f});
}

TEST_F(HorizontalStackHolderTest, WidthIsTheWorldScaleAsItIs) {
    container.SetLocalScale(Vec3{2.0f, 1.0f, 1.0f});
    const std::vector<TestStackable*> items = AddItems(2);
    Settle();
    // In a container stretched to twice its width the item measures 0.5 locally, half of which is
    // 0.25. The step still uses half of the world width, 0.5.
    ExpectNear(LocalPosition(*items[1]), Vec3{0.55f, 0.0f, 0.0f});  // not 0.05 + 0.25
}

TEST_F(HorizontalStackHolderTest, ARemovalClosesTheGapKeepingLeftToRightOrder) {
    std::vector<TestStackable*> items = AddItems(4);
    Settle();
    // The items rest at x 0, 0.55, 1.1 and 1.65. Moving the first to x 5 makes the left-to-right
    // order 1, 3, 0 once item 2 is gone, which differs from the order of addition. Its height of
    // 0.3 has to return to 0 as well.
    items[0]->GetTransform().SetLocalPosition(Vec3{5.0f, 0.3f, 0.0f});  // pushed to the right end

    view.Remove(items[2]);
    world.RunFrames(9, kFrame);  // the close-up takes 0.2 s whatever the fly-in takes
    // Nine frames are 0.18 s, just short of the end. Two more pass the 0.2 s mark.
    EXPECT_GT(LocalPosition(*items[0]).x, 1.1f + 1e-3f);
    world.RunFrames(2, kFrame);
    ExpectNear(LocalPosition(*items[1]), Vec3{0.0f, 0.0f, 0.0f});
    ExpectNear(LocalPosition(*items[3]), Vec3{0.55f, 0.0f, 0.0f});
    ExpectNear(LocalPosition(*items[0]), Vec3{1.1f, 0.0f, 0.0f});
}

TEST_F(HorizontalStackHolderTest, SpaceIsNeverBelowZero) {
    view._space = -0.5f;
    view.OnValidate();
    EXPECT_EQ(view._space, 0.0f);
    view._space = 0.3f;
    view.OnValidate();
    EXPECT_EQ(view._space, 0.3f);
}

}  // namespace
}  // namespace StackViewTesting
