/*
 * Checks a stack that takes only items of matching kinds. The first item added picks the earliest
 * listed set that holds its kind, and that set decides what may join until the last item leaves.
 * The tests drive this through Add and Remove, ask CanAdd, Contains and FindLast about the result,
 * and listen to the Added and Removed events. The sets, their list and the items belong to the
 * fixture. The stack refers to them, so later changes to the list or to an item's kind show in its
 * answers.
 */
#include "model/StackStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "ErrorExpectations.h"

namespace Cradlewick::Model {
namespace {

using Testing::ExpectArgumentOutOfRange;
using Testing::ExpectInvalidOperation;
using enum StackableType;

// The kind is a plain field that a test may change while the item lies in a stack, and Type()
// gives the value of the moment.
struct Item final : IStackable {
    explicit Item(StackableType kind) : kind(kind) {}
    StackableType Type() const override { return kind; }
    StackableType kind;
};

// The scene-side data of a stack: type sets and the ordered list that refers to them.
class StackStorageTest : public testing::Test {
protected:
    const StackableTypes _babies{{Baby}};
    const StackableTypes _allBabies{{Baby, BabyInDiapers}};
    const StackableTypes _dollars{{Dollar}};
    // Starts empty and is filled by each test. The order matters, because the search for a set
    // begins at the front.
    StackStorage::TypeSetList _sets;

    // Two items of one kind, so that tests can tell a match by identity from a match by kind.
    Item _baby{Baby};
    Item _baby2{Baby};
    Item _diapered{BabyInDiapers};
    Item _dollar{Dollar};
};

TEST_F(StackStorageTest, FirstItemBindsTheStackToItsSetUntilEmptyAgain) {
    _sets = {&_allBabies, &_dollars};
    StackStorage stack(5, _sets);
    EXPECT_TRUE(stack.CanAdd(Dollar));
    EXPECT_TRUE(stack.CanAdd(Baby));

    // One of five places is taken, so the refusals below come from the chosen set, not from a lack
    // of room.
    stack.Add(&_dollar);
    EXPECT_FALSE(stack.CanAdd(Baby));
    EXPECT_FALSE(stack.CanAdd(BabyInDiapers));
    EXPECT_TRUE(stack.CanAdd(Dollar));
    ExpectInvalidOperation([&] { stack.Add(&_baby); }, "stackable can't be added");

    // The count is back at 0, which drops the choice and opens every listed set again.
    stack.Remove(&_dollar);
    EXPECT_TRUE(stack.CanAdd(Baby));
}

TEST_F(StackStorageTest, EarlierSetWinsWhenSeveralHoldTheKind) {
    _sets = {&_babies, &_allBabies};
    StackStorage stack(5, _sets);

    stack.Add(&_baby);
    EXPECT_FALSE(stack.CanAdd(BabyInDiapers));  // the second set would allow it, but the first was chosen

    stack.Remove(&_baby);
    // The search passes over the first set, which lacks this kind, and settles on the second. That
    // one also admits a plain baby.
    stack.Add(&_diapered);  // only the second set holds it
    EXPECT_TRUE(stack.CanAdd(Baby));
}

TEST_F(StackStorageTest, KindInNoSetIsRefusedEvenByAnEmptyStack) {
    _sets = {&_allBabies};
    StackStorage stack(5, _sets);
    int added = 0;
    auto onAdded = stack.Added.Subscribe([&](IStackable*) { ++added; });

    EXPECT_FALSE(stack.CanAdd(Dollar));
    ExpectInvalidOperation([&] { stack.Add(&_dollar); }, "stackable can't be added");
    // The refusal comes before anything is changed or announced, so both the count and the event
    // counter stay at 0.
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(stack.CanAdd(BabyInDiapers));  // the failed add chose no set
}

TEST_F(StackStorageTest, TheListOfSetsIsSharedWithItsOwner) {
    StackStorage stack(5, _sets);
    // With no sets listed yet, no kind can be accepted, however much room there is.
    EXPECT_FALSE(stack.CanAdd(Baby));

    _sets.push_back(nullptr);  // an unset entry of the scene list holds nothing
    _sets.push_back(&_babies);
    EXPECT_TRUE(stack.CanAdd(Baby));
    stack.Add(&_baby);
    EXPECT_EQ(stack.Count(), 1);
}

TEST_F(StackStorageTest, FullStackRefusesEveryKindAndKeepsItsSetAfterARemove) {
    _sets = {&_babies, &_allBabies};
    StackStorage stack(3, _sets);
    Item third{Baby};
    for (Item* item : {&_baby, &_baby2, &third}) stack.Add(item);

    // Baby is in the chosen set, so its refusal is due to the capacity alone: 3 items of 3. The
    // other two kinds are refused on both grounds.
    for (StackableType kind : {Baby, BabyInDiapers, Dollar}) EXPECT_FALSE(stack.CanAdd(kind));
    ExpectInvalidOperation([&] { stack.Add(&_diapered); }, "stackable can't be added");

    // Taking one from the middle frees a place, but two items remain, so the choice made by the
    // first add still holds.
    stack.Remove(&_baby2);
    EXPECT_TRUE(stack.CanAdd(Baby));
    EXPECT_FALSE(stack.CanAdd(BabyInDiapers));  // still the first set
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Capacity(), 3);
}

TEST_F(StackStorageTest, FindLastReturnsTheTopmostItemOfTheKind) {
    _sets = {&_allBabies};
    StackStorage stack(5, _sets);
    // Named from bottom to top: a and c are of the same kind, with b of another kind between them.
    Item& a = _baby;
    Item& b = _diapered;
    Item& c = _baby2;
    for (Item* item : {&a, &b, &c}) stack.Add(item);

    EXPECT_EQ(stack.FindLast(Baby), &c);
    EXPECT_EQ(stack.FindLast(BabyInDiapers), &b);

    stack.Remove(&c);
    EXPECT_EQ(stack.FindLast(Baby), &a);  // b, above it, is skipped
    EXPECT_FALSE(stack.Contains(Dollar));
    // A kind that is absent is an error, not a null result, so Contains has to be asked first when
    // the kind may be missing.
    ExpectInvalidOperation([&] { stack.FindLast(Dollar); }, "stackableType not in stack");
}

TEST_F(StackStorageTest, KindsAreReadWhenAsked) {
    _sets = {&_allBabies};
    StackStorage stack(5, _sets);
    stack.Add(&_baby);
    EXPECT_FALSE(stack.Contains(BabyInDiapers));

    // The stack must not remember the kind from the time of the add. The new kind is in the chosen
    // set too, so the item still belongs there.
    _baby.kind = BabyInDiapers;  // diapered while lying in the stack
    EXPECT_TRUE(stack.Contains(BabyInDiapers));
    EXPECT_FALSE(stack.Contains(Baby));
    EXPECT_EQ(stack.FindLast(BabyInDiapers), &_baby);
}

TEST_F(StackStorageTest, RemoveOfAnItemNotInTheStackChangesNothing) {
    _sets = {&_babies, &_allBabies};
    StackStorage stack(5, _sets);
    int removed = 0;
    auto onRemoved = stack.Removed.Subscribe([&](IStackable*) { ++removed; });
    stack.Add(&_baby);

    ExpectInvalidOperation([&] { stack.Remove(&_baby2); }, "stackable not in stack");  // same kind, other item
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_FALSE(stack.CanAdd(BabyInDiapers));  // chosen set kept

    // An empty stack, which has chosen no set, gives the same error as one holding other items.
    StackStorage empty(5, _sets);
    ExpectInvalidOperation([&] { empty.Remove(&_baby); }, "stackable not in stack");
}

TEST_F(StackStorageTest, EventsComeAfterTheChange) {
    _sets = {&_babies, &_dollars};
    StackStorage stack(5, _sets);
    std::vector<int> countsOnAdded;
    std::vector<IStackable*> addedItems;
    // The count is read inside the handler: 1 and then 2 shows that the item is already in when
    // the event arrives.
    auto onAdded = stack.Added.Subscribe([&](IStackable* item) {
        addedItems.push_back(item);
        countsOnAdded.push_back(stack.Count());
    });
    std::vector<IStackable*> removedItems;
    bool dollarAcceptedOnLastRemove = false;
    auto onRemoved = stack.Removed.Subscribe([&](IStackable* item) {
        removedItems.push_back(item);
        // Asked only when the count reads 0. If the event came before the choice was dropped, the
        // set of babies would still rule and the dollar would be refused.
        if (stack.Count() == 0) dollarAcceptedOnLastRemove = stack.CanAdd(Dollar);
    });

    stack.Add(&_baby);
    stack.Add(&_baby2);
    EXPECT_THAT(countsOnAdded, testing::ElementsAre(1, 2));
    EXPECT_THAT(addedItems, testing::ElementsAre(&_baby, &_baby2));

    // One item is left, so the handler skips its question and the flag must stay false.
    stack.Remove(&_baby);
    EXPECT_FALSE(dollarAcceptedOnLastRemove);
    stack.Remove(&_baby2);
    EXPECT_TRUE(dollarAcceptedOnLastRemove);  // the chosen set was cleared before Removed
    EXPECT_THAT(removedItems, testing::ElementsAre(&_baby, &_baby2));
}

TEST_F(StackStorageTest, ChangeCapacityRefusesOnlyNegativeValues) {
    _sets = {&_babies};
    StackStorage stack(3, _sets);
    // The error comes before the assignment, so the old capacity of 3 is still there.
    ExpectArgumentOutOfRange([&] { stack.ChangeCapacity(-1); }, "capacity");
    EXPECT_EQ(stack.Capacity(), 3);

    stack.ChangeCapacity(0);
    EXPECT_EQ(stack.Capacity(), 0);
}

TEST_F(StackStorageTest, FullnessIsEqualitySoACapacityBelowTheCountNeverFills) {
    _sets = {&_babies};
    StackStorage stack(0, _sets);
    stack.Add(&_baby);
    EXPECT_TRUE(stack.CanAdd(Baby));
    stack.Add(&_baby2);
    EXPECT_EQ(stack.Count(), 2);

    // Two items and a capacity of 2 are equal, so the stack is full.
    stack.ChangeCapacity(2);
    EXPECT_FALSE(stack.CanAdd(Baby));
    // Two items against a capacity of 1 are no longer equal, so the stack does not count as full
    // and takes more. Code that lowers the capacity cannot rely on it as an upper limit.
    stack.ChangeCapacity(1);  // no item is dropped
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_TRUE(stack.CanAdd(Baby));
}

}  // namespace
}  // namespace Cradlewick::Model
