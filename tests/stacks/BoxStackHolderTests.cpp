/*
 * Adds items to a box-shaped pile and takes them off again, checking the cell each item comes to
 * rest in and the cursor that picks the next cell. The cursor is a 1-based triple of x, layer and
 * z, kept together with a count of finished passes over the top layer. The tests set the box's
 * counts before the first addition, because cell positions and the cursor's wrap both depend on
 * them. Positions are compared in the container's space after Settle, or right after a removal
 * where flights are still pending.
 */
#include "stacks/BoxStackHolder.h"

#include <gtest/gtest.h>

#include <vector>

#include "stacks/StackViewTestWorld.h"

namespace StackViewTesting {
namespace {

class BoxStackHolderTest : public StackViewWorld<BoxStackHolder> {
protected:
    std::vector<TestStackable*> AddItems(int count, const Vec3& scale = Engine::Vec3s::One) {
        std::vector<TestStackable*> items;
        for (int n = 0; n < count; ++n) {
            items.push_back(&MakeItem(Vec3{0.0f, 4.0f, 0.0f}, scale));
            view.Add(items.back());
        }
        return items;
    }
    // The money zone's way: newest first.
    void RemoveNewest(std::vector<TestStackable*>& items, int count) {
        // Needs count to be no larger than items.size(), since back() and pop_back() on an empty
        // vector are undefined. Popping here keeps the vector in step with the view.
        for (int n = 0; n < count; ++n) {
            view.Remove(items.back());
            items.pop_back();
        }
    }
    void ExpectCursor(const glm::ivec3& cursor, int topStackables) const {
        EXPECT_EQ(view.CurrentCountStackable(), cursor);
        EXPECT_EQ(view.TopStackables(), topStackables);
    }
};

TEST_F(BoxStackHolderTest, FillsAlongXThenZThenLayerByLayerAndThenTheTopLayerAgain) {
    view._countStackable = {2, 2, 2};
    ExpectCursor({1, 1, 1}, 0);
    const std::vector<TestStackable*> items = AddItems(9);
    Settle();

    const std::vector<Vec3> cells{{0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, -0.5f},
                                  {-0.5f, 0.5f, -0.5f}, {0.5f, 1.5f, 0.5f},  {-0.5f, 1.5f, 0.5f},
                                  {0.5f, 1.5f, -0.5f},  {-0.5f, 1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}};
    for (std::size_t n = 0; n < cells.size(); ++n) {
        SCOPED_TRACE(n + 1);
        ExpectNear(LocalPosition(*items[n]), cells[n]);
    }
    // The eighth item ends the first pass over the top layer, so the count is 1 and the cursor
    // returns to x 1, z 1 while staying in layer 2. The ninth item takes that cell again and moves
    // x on to 2.
    ExpectCursor({2, 2, 1}, 1);
}

TEST_F(BoxStackHolderTest, CellsSpreadBySizeAndOffsetWithTruncatedHalves) {
    view._countStackable = {3, 2, 1};
    view._offset = 0.2f;
    container.SetLocalScale(Vec3{1.0f, 1.0f, 0.5f});
    const std::vector<TestStackable*> items = AddItems(4, Vec3{0.5f, 0.4f, 0.5f});
    Settle();

    // Size seen from the container: (0.5, 0.4, 1); Nx div 2 = 1, Nz div 2 = 0.
    ExpectNear(LocalPosition(*items[0]), Vec3{0.25f, 0.2f, -0.7f});
    // One step in x is the size plus the offset, 0.5 + 0.2 = 0.7, so the row runs 0.25, -0.45,
    // -1.15. The fourth item starts layer 2, one step of 0.4 + 0.2 higher, at 0.8.
    ExpectNear(LocalPosition(*items[1]), Vec3{-0.45f, 0.2f, -0.7f});
    ExpectNear(LocalPosition(*items[2]), Vec3{-1.15f, 0.2f, -0.7f});
    ExpectNear(LocalPosition(*items[3]), Vec3{0.25f, 0.8f, -0.7f});
}

TEST_F(BoxStackHolderTest, ASingleLayerIsFilledOverAndRemovingAllReturnsTheCursorHome) {
    view._countStackable = {2, 1, 2};
    std::vector<TestStackable*> items = AddItems(11);
    Settle();
    // A layer holds 2 * 2 = 4 items, so index 4 shares the cell of index 0, and index 10 that of
    // index 2. Eleven items make two full passes plus three, which leaves the cursor on the fourth
    // cell.
    ExpectNear(LocalPosition(*items[4]), LocalPosition(*items[0]));
    ExpectNear(LocalPosition(*items[10]), LocalPosition(*items[2]));
    ExpectCursor({2, 1, 2}, 2);

    RemoveNewest(items, 11);
    ExpectCursor({1, 1, 1}, 0);
}

TEST_F(BoxStackHolderTest, AFullBoxLessOneLeavesTheCursorOnTheLastCell) {
    view._countStackable = {2, 3, 2};
    std::vector<TestStackable*> items = AddItems(12);
    ExpectCursor({1, 3, 1}, 1);

    RemoveNewest(items, 1);
    // Stepping back from the first cell of a repeated pass undoes that pass: the count drops to 0
    // and the cursor lands on the last cell of the top layer.
    ExpectCursor({2, 3, 2}, 0);

    // The freed cell is the one the next item takes.
    TestStackable& next = MakeItem();
    view.Add(&next);
    Settle();
    ExpectNear(LocalPosition(next), Vec3{-0.5f, 2.5f, -0.5f});
}

TEST_F(BoxStackHolderTest, ARemovalLeavesTheOthersAloneEvenInFlight) {
    view._countStackable = {2, 2, 2};
    std::vector<TestStackable*> items = AddItems(3);
    world.Frame(kFrame);
    const Vec3 before = LocalPosition(*items[0]);
    log.entries.clear();

    RemoveNewest(items, 1);
    // A single moveEnded shows that just the removed item's flight was completed. The other two go
    // on flying to the cells they were given.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"moveEnded", "removed"}));
    ExpectNear(LocalPosition(*items[0]), before, 0.0f);
    Settle();
    ExpectNear(LocalPosition(*items[1]), Vec3{-0.5f, 0.5f, 0.5f});
}

}  // namespace
}  // namespace StackViewTesting
