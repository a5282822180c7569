/*
 * Drives a stack presenter over a real pile in a simulated world and checks how many items it
 * counts, which events it raises in what order, and which transforms the pile holds. An item
 * counts from the call that adds it, but its Added event waits for the end of the fly-in, so the
 * tests run frames between the calls and the checks. The fixture subscribes its log before a test
 * body acts, and many tests clear the log once their setup has landed. The last test looks at what
 * a fill indicator is told to draw.
 */
#include "stacks/StackPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorExpectations.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackTestScene.h"

namespace StackTesting {
namespace {

using Cradlewick::Model::StackableTypes;
using Cradlewick::Model::Testing::ExpectInvalidOperation;
using Strings = std::vector<std::string>;
using enum Cradlewick::Model::StackableType;

// Every case runs with and without a fill indicator: the presenter must behave the same.
class StackPresenterTest : public testing::TestWithParam<bool> {
protected:
    StackPresenterTest() { log.Listen(presenter); }

    TestStackable& Item(StackableType type, const std::string& name) { return MakeItem(world, type, name); }
    // 150 frames of 0.02 s make 3 s, well past the 0.5 s a flight takes.
    void Settle() { world.RunFrames(kSettleFrames, kFrame); }
    // Gives 0 without an indicator, so comparing the value before and after a call holds in both
    // runs and needs no branch in the test.
    int Renders() const { return stack.indicator ? static_cast<int>(stack.indicator->renders.size()) : 0; }

    // The stack is given the addresses of both sets, so they stand before it: members are built in
    // the order they are declared and destroyed in reverse.
    const StackableTypes babies{{Baby, BabyInDiapers}};
    const StackableTypes dollars{{Dollar}};
    Engine::World world;
    // Needs world to be built already. The capacity of 3 is what the tests for a full stack rely
    // on.
    TestStack<StackPresenter> stack =
        MakeStack(world, {.capacity = 3, .sets = {&babies, &dollars}, .withIndicator = GetParam()});
    StackPresenter& presenter = *stack.presenter;
    PresenterLog log;
};

TEST_P(StackPresenterTest, CountsAnItemAtOnceButReportsItAddedOnlyWhenItHasLanded) {
    presenter.AddToStack(&Item(Baby, "a"));
    presenter.AddToStack(&Item(Baby, "b"));
    presenter.AddToStack(&Item(BabyInDiapers, "c"));
    EXPECT_EQ(presenter.Count(), 3);
    EXPECT_TRUE(presenter.IsFull());
    EXPECT_FALSE(presenter.CanAddToStack(Baby));
    // No frame has run yet, so none of the three flights can have ended.
    EXPECT_TRUE(log.entries.empty());

    // 0.5 / 0.02 is 25 frames; two fewer is 23 frames, or 0.46 s, just short of the landing.
    world.RunFrames(static_cast<int>(kFlightDuration / kFrame) - 2, kFrame);
    EXPECT_TRUE(log.entries.empty()) << "still flying";
    Settle();
    EXPECT_EQ(log.entries, (Strings{"Added a", "Added b", "Added c"}));
    EXPECT_EQ(stack.view->Transforms().size(), 3u);
}

// From bottom to top the pile is a (Baby), b (BabyInDiapers), c (Baby). Asking for a Baby twice
// gives c and then a, passing over b.
TEST_P(StackPresenterTest, RemovingByKindTakesTheNewestOfThatKindAndSkipsOthersAboveIt) {
    TestStackable& a = Item(Baby, "a");
    TestStackable& b = Item(BabyInDiapers, "b");
    TestStackable& c = Item(Baby, "c");
    for (Stackable* item : {&a, &b, &c}) presenter.AddToStack(item);
    Settle();
    // Drops the three Added entries, so the lists below hold removals alone.
    log.entries.clear();

    EXPECT_EQ(presenter.RemoveFromStack(Baby), &c);
    EXPECT_EQ(presenter.RemoveFromStack(Baby), &a);
    EXPECT_FALSE(presenter.CanRemoveFromStack(Baby));
    EXPECT_TRUE(presenter.CanRemoveFromStack(BabyInDiapers));
    EXPECT_EQ(presenter.Count(), 1);
    EXPECT_EQ(log.entries, (Strings{"Removed c", "Removed a"})) << "no BecameEmpty while b is left";
    EXPECT_EQ(a.GetTransform().Parent(), nullptr) << "a taken item leaves the pile";
    EXPECT_EQ(stack.view->Transforms(), (std::vector<Engine::Transform*>{&b.GetTransform()}));

    presenter.RemoveFromStack(&b);
    Settle();
    EXPECT_EQ(log.entries, (Strings{"Removed c", "Removed a", "Removed b", "BecameEmpty"}));
    EXPECT_EQ(presenter.Count(), 0);
    // Empty again, the stack may take the other type set.
    EXPECT_TRUE(presenter.CanAddToStack(Dollar));
}

// Taking out an item in mid-flight ends the flight first, so a listener gets Added before Removed
// and can keep its own tally in pairs.
TEST_P(StackPresenterTest, RemovingAnItemStillFlyingInReportsItAddedFirst) {
    TestStackable& landed = Item(Baby, "landed");
    presenter.AddToStack(&landed);
    Settle();
    TestStackable& flying = Item(Baby, "flying");
    presenter.AddToStack(&flying);
    // One frame of 0.02 s leaves the second item far from landing.
    world.Frame(kFrame);
    log.entries.clear();

    presenter.RemoveFromStack(&flying);
    EXPECT_EQ(log.entries, (Strings{"Added flying", "Removed flying"}));
    presenter.RemoveFromStack(&landed);
    Settle();
    EXPECT_EQ(log.entries, (Strings{"Added flying", "Removed flying", "Removed landed", "BecameEmpty"}));
}

struct FailureCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; the presenter
    // and the item come in as arguments.
    void (*act)(StackPresenter& presenter, Stackable& outsider);
    const char* message;
};

TEST_P(StackPresenterTest, FailedCallsChangeNothingAndRaiseNothing) {
    // The cases run one after another on the same presenter, so a case that changed anything would
    // also spoil the checks of those after it.
    const FailureCase cases[] = {
        {"kind outside the chosen set", [](StackPresenter& p, Stackable& dollar) { p.AddToStack(&dollar); }, ""},
        {"no item of that kind", [](StackPresenter& p, Stackable&) { p.RemoveFromStack(Dollar); }, ""},
        {"item not in the stack", [](StackPresenter& p, Stackable& dollar) { p.RemoveFromStack(&dollar); },
         "stackable not in stack"},
    };
    TestStackable& a = Item(Baby, "a");
    TestStackable& b = Item(BabyInDiapers, "b");
    presenter.AddToStack(&a);
    presenter.AddToStack(&b);
    Settle();
    log.entries.clear();
    const int renders = Renders();
    // Made after the render count is taken and never put into the stack; it serves both as the
    // item of the wrong kind and as the item that is not there.
    TestStackable& dollar = Item(Dollar, "dollar");
    // Two of the three places are taken, so the refusal comes from the type set chosen by the
    // first baby and not from a lack of room.
    EXPECT_FALSE(presenter.CanAddToStack(Dollar));

    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.name);
        ExpectInvalidOperation([&] { failure.act(presenter, dollar); }, failure.message);
        EXPECT_EQ(presenter.Count(), 2);
        EXPECT_EQ(stack.view->Transforms().size(), 2u);
        EXPECT_EQ(dollar.GetTransform().Parent(), nullptr);
        EXPECT_EQ(Renders(), renders);
    }
    // Gives a flight started by a failed call the time to land and show up in the log.
    Settle();
    EXPECT_TRUE(log.entries.empty());
}

// The extra item is a Baby, a kind the chosen set allows, so capacity is the one reason left to
// refuse it.
TEST_P(StackPresenterTest, AFullStackRefusesAnyItemAndRaisesNothing) {
    for (const char* name : {"a", "b", "c"}) presenter.AddToStack(&Item(Baby, name));
    Settle();
    log.entries.clear();
    const int renders = Renders();

    TestStackable& extra = Item(Baby, "extra");
    EXPECT_FALSE(presenter.CanAddToStack(Baby));
    ExpectInvalidOperation([&] { presenter.AddToStack(&extra); }, "");
    Settle();
    EXPECT_EQ(presenter.Count(), 3);
    EXPECT_EQ(extra.GetTransform().Parent(), nullptr);
    EXPECT_EQ(Renders(), renders);
    EXPECT_TRUE(log.entries.empty());
}

TEST_P(StackPresenterTest, AnItemLandingWhileThePresenterIsDisabledIsNeverReportedAdded) {
    presenter.AddToStack(&Item(Baby, "unheard"));
    // Disabled before any frame runs, so the whole flight and the landing pass while the presenter
    // is not listening.
    presenter.SetEnabled(false);
    Settle();
    presenter.SetEnabled(true);
    presenter.AddToStack(&Item(Baby, "heard"));
    Settle();
    // Enabled twice in all, yet reported once: enabling again does not listen twice.
    EXPECT_EQ(log.entries, (Strings{"Added heard"}));
    // The item whose landing went unheard is still counted; what it lost is its Added event.
    EXPECT_EQ(presenter.Count(), 2);
}

// Destroying an item's object must update the count, the pile, the log and the indicator just as a
// removal call would. The checks come one frame after Destroy.
TEST_P(StackPresenterTest, AnItemDestroyedInTheStackIsTakenOutAsARemovalWouldBe) {
    TestStackable& a = Item(Baby, "a");
    TestStackable& b = Item(Baby, "b");
    presenter.AddToStack(&a);
    presenter.AddToStack(&b);
    Settle();
    log.entries.clear();
    const int renders = Renders();

    world.Destroy(b.GetGameObject());
    world.Frame(kFrame);
    EXPECT_EQ(presenter.Count(), 1);
    EXPECT_EQ(log.entries, (Strings{"Removed b"}));
    EXPECT_EQ(stack.view->Transforms(), (std::vector<Engine::Transform*>{&a.GetTransform()}));
    if (stack.indicator) {
        // Exactly one redraw for the loss, showing 1 of 3.
        EXPECT_EQ(Renders(), renders + 1);
        EXPECT_EQ(stack.indicator->renders.back(), (RecordingIndicator::Drawn{1, 3}));
    }

    // The next removal by kind finds the one that is left.
    EXPECT_EQ(presenter.RemoveFromStack(Baby), &a);
    EXPECT_EQ(log.entries, (Strings{"Removed b", "Removed a", "BecameEmpty"}));
}

// Unlike a removal call, which reports a flying item as added first, destruction in mid-flight
// gives Removed with no Added before it.
TEST_P(StackPresenterTest, TheLastItemDestroyedEmptiesTheStackAndAnItemStillFlyingIsNeverReportedAdded) {
    TestStackable& dollar = Item(Dollar, "dollar");
    presenter.AddToStack(&dollar);
    // Two frames are 0.04 s of a 0.5 s flight.
    world.RunFrames(2, kFrame);

    world.Destroy(dollar.GetGameObject());
    world.Frame(kFrame);
    // A landing still pending for the destroyed item would come due within this time and add an
    // entry.
    Settle();
    EXPECT_EQ(log.entries, (Strings{"Removed dollar", "BecameEmpty"}));
    EXPECT_EQ(presenter.Count(), 0);
    EXPECT_TRUE(presenter.CanAddToStack(Baby)) << "the chosen set is cleared with the last item";
    EXPECT_TRUE(stack.view->Transforms().empty());
}

// The items hang under the container, which is a child of the stack object, so one Destroy takes
// them all. Their going must not be told as removals, nor as the stack becoming empty.
TEST_P(StackPresenterTest, AStackDestroyedTogetherWithItsItemsReportsNothing) {
    presenter.AddToStack(&Item(Baby, "a"));
    presenter.AddToStack(&Item(Baby, "b"));
    Settle();
    log.entries.clear();

    world.Destroy(*stack.object);
    world.Frame(kFrame);
    EXPECT_TRUE(log.entries.empty());
}

// Bool() yields false and true, which become the suffixes WithoutIndicator and WithIndicator in
// the test names.
INSTANTIATE_TEST_SUITE_P(FillIndicator, StackPresenterTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithIndicator" : "WithoutIndicator";
                         });

// The first drawing, 0 of 5, must exist as soon as MakeStack returns, before any item is added.
TEST(StackPresenterIndicatorTest, IsBoundOnCreationAndCountsAnItemFromTheStartOfItsFlight) {
    const StackableTypes babies{{Baby}};
    Engine::World world;
    TestStack<PlayerStackPresenter> stack = MakeStack<PlayerStackPresenter>(
        world, {.capacity = 5, .sets = {&babies}, .withIndicator = true});
    using Drawn = RecordingIndicator::Drawn;
    EXPECT_EQ(stack.indicator->renders, (std::vector<Drawn>{{0, 5}}));

    TestStackable& baby = MakeItem(world, Baby, "baby");
    stack.presenter->AddToStack(&baby);
    // No frame has run since the add, so the drawing of 1 of 5 cannot come from a landing.
    EXPECT_EQ(stack.indicator->renders.back(), (Drawn{1, 5}));
    stack.presenter->RemoveFromStack(&baby);
    EXPECT_EQ(stack.indicator->renders.back(), (Drawn{0, 5}));
}

}  // namespace
}  // namespace StackTesting
