/*
 * Tests what the base view does for any layout: taking an item into the container, flying it to
 * the place the layout names, and letting it go again. A probe layout supplies simple end
 * positions and writes its calls into the same log as the view's events, so one list shows the
 * order of both. Most tests add items, run some frames and then compare transforms, the log and
 * the view's own list. Others interrupt a flight by a second view, a removal or a destruction.
 */
#include "stacks/StackView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Errors.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "stacks/StackViewTestWorld.h"

namespace StackViewTesting {
namespace {

namespace Tweens = Engine::Tweens;
using Engine::Transform;

// A layout that sends item n (0-based) to `basePosition` raised by n and records how it is used.
class ProbeView : public StackView {
public:
    // What the container and the item looked like at the moment the layout was asked, kept so a
    // test can check it afterwards.
    struct Asked {
        std::size_t childCount = 0;
        Transform* parent = nullptr;
    };

    Vec3 basePosition{0.0f, 1.0f, 0.0f};
    Vec3 endRotation{0.0f, 90.0f, 0.0f};
    Asked askedPosition;
    Asked askedRotation;
    std::vector<std::vector<Transform*>> sorts;
    // Points to the log's entries when set; while null, the calls are not traced.
    std::vector<std::string>* trace = nullptr;

protected:
    void OnRemove() override {
        if (trace) trace->push_back("onRemove");
    }
    Vec3 CalculateEndRotation(Transform& container, Transform& stackable) override {
        askedRotation = {container.ChildCount(), stackable.Parent()};
        return endRotation;
    }
    // The child count serves as the index of the new item, which works because the item is not a
    // child yet. An empty container gives height 1, one with a single child gives height 2.
    Vec3 CalculateAddEndPosition(Transform& container, Transform& stackable) override {
        askedPosition = {container.ChildCount(), stackable.Parent()};
        return basePosition + Vec3{0.0f, static_cast<float>(container.ChildCount()), 0.0f};
    }
    // Records the list and moves nothing, so the items that are left keep their places after a
    // removal.
    void Sort(const std::vector<Transform*>& unsortedTransforms) override {
        if (trace) trace->push_back("sort");
        sorts.push_back(unsortedTransforms);
    }
};

class StackViewTest : public StackViewWorld<ProbeView> {
protected:
    // The base class has already built view and log, so both can be used here.
    StackViewTest() { view.trace = &log.entries; }
};

// Re-parenting must not show: right after Add the item keeps its world position, rotation and
// scale although the container is scaled by 2. The flight then ends at the layout's values, which
// are local to the container.
TEST_F(StackViewTest, AddTakesTheItemInWhereItIsAndFliesItToItsPlace) {
    stackObject.GetTransform().SetPosition(Vec3{2.0f, 0.0f, 1.0f});
    container.SetLocalScale(Vec3{2.0f});
    TestStackable& item = MakeItem(Vec3{0.0f, 3.0f, 2.0f});
    item.GetTransform().SetEulerAngles(Vec3{0.0f, 30.0f, 0.0f});

    view.Add(&item);
    Transform& t = item.GetTransform();
    EXPECT_EQ(t.Parent(), &container);
    ExpectNear(t.Position(), Vec3{0.0f, 3.0f, 2.0f});
    ExpectNear(t.EulerAngles(), Vec3{0.0f, 30.0f, 0.0f}, 1e-3f);
    ExpectNear(t.LossyScale(), Vec3{1.0f});
    EXPECT_EQ(view.Transforms(), (std::vector<Transform*>{&t}));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"added"}));

    Settle();
    ExpectNear(t.LocalPosition(), Vec3{0.0f, 1.0f, 0.0f});
    ExpectNear(t.LocalEulerAngles(), Vec3{0.0f, 90.0f, 0.0f}, 1e-3f);
    ExpectNear(t.LossyScale(), Vec3{1.0f});  // the punch settles back where it began
    EXPECT_EQ(log.entries, (std::vector<std::string>{"added", "moveEnded"}));
}

// If the second item were parented before the question, the layout would count 2 children instead
// of 1 and place it at height 3 instead of 2.
TEST_F(StackViewTest, LayoutIsAskedBeforeTheItemBecomesAChild) {
    view.Add(&MakeItem());
    TestStackable& second = MakeItem();
    view.Add(&second);

    EXPECT_EQ(view.askedPosition.childCount, 1u);
    EXPECT_EQ(view.askedPosition.parent, nullptr);
    EXPECT_EQ(view.askedRotation.childCount, 1u);
    EXPECT_EQ(view.askedRotation.parent, nullptr);
    Settle();
    ExpectNear(LocalPosition(second), Vec3{0.0f, 2.0f, 0.0f});
}

// The fly-in, frame by frame, against the same tweens started by hand on a twin of the item.
struct FlightCase {
    const char* name;
    // A flag and a value: with the flag false the value must have no effect, as in the NoPunch
    // case, which still carries 1.1.
    FloatSetting scalePunch;
    FloatSetting jumpPower;
    Vec3 itemScale;
    Vec3 expectedPunch;  // zero: no punch
    float expectedJump;  // zero: no jump
    // Differs from 1 where the item's local scale has to change on being taken in.
    float containerScale = 1.0f;
};
// GoogleTest finds this by its name and argument types and prints the case's name instead of its
// raw bytes.
void PrintTo(const FlightCase& flight, std::ostream* out) { *out << flight.name; }

class StackViewFlightTest : public StackViewTest, public testing::WithParamInterface<FlightCase> {};

TEST_P(StackViewFlightTest, MovesTurnsPunchesAndJumpsAsSet) {
    const FlightCase& c = GetParam();
    view._scalePunch = c.scalePunch;
    view._jumpPower = c.jumpPower;
    container.SetPosition(Vec3{1.0f, 0.0f, 0.0f});
    container.SetLocalScale(Vec3{c.containerScale});
    TestStackable& item = MakeItem(Vec3{-2.0f, 4.0f, 3.0f}, c.itemScale);
    view.Add(&item);

    Transform& t = item.GetTransform();
    // Created after view.Add because it is a child of the same container: made earlier, it would
    // raise the child count and send the item to height 2 instead of 1.
    Transform& twin = world.CreateObject("twin", &container).GetTransform();
    // Copies the pose that the item has after being taken in and before any frame moves it, so
    // both start alike.
    twin.SetLocalPosition(t.LocalPosition());
    twin.SetLocalRotation(t.LocalRotation());
    twin.SetLocalScale(t.LocalScale());
    const Vec3 end{0.0f, 1.0f, 0.0f};
    Tweens::MoveLocal(twin, end, 0.5f);
    Tweens::RotateLocal(twin, Vec3{0.0f, 90.0f, 0.0f}, 0.5f);
    if (c.expectedPunch != Vec3{0.0f}) Tweens::PunchScale(twin, c.expectedPunch, 0.5f, 10, 1.0f);
    if (c.expectedJump != 0.0f) Tweens::JumpLocal(twin, end, c.expectedJump, 1, 0.5f);

    // 30 frames of 0.02 s are 0.6 s: the whole 0.5 s flight and a few frames of rest after it.
    for (int frame = 0; frame < 30; ++frame) {
        world.Frame(kFrame);
        SCOPED_TRACE(frame);
        ExpectNear(t.LocalPosition(), twin.LocalPosition(), 1e-5f);
        ExpectNear(t.LocalScale(), twin.LocalScale(), 1e-5f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_GT(std::abs(glm::dot(t.LocalRotation(), twin.LocalRotation())), 1.0f - 1e-6f);
    }
    ExpectNear(t.LocalPosition(), end);
    // Local scale, so the container's is divided out: an item of scale 1 in a container of scale 2
    // ends at 0.5.
    ExpectNear(t.LocalScale(), c.itemScale / c.containerScale);
    EXPECT_EQ(log.moveEnded, 1);
    EXPECT_FALSE(world.Service<Engine::TweenSystem>().IsTweening(t));
}

// The expected punch is the setting times the item's own scale, axis by axis: 1.5 times (2, 1,
// 0.5) gives (3, 1.5, 0.75). In the container scaled by 2 it stays 1.1; read after the
// re-parenting, from a local scale of 0.5, it would be 0.55.
INSTANTIATE_TEST_SUITE_P(
    Settings, StackViewFlightTest,
    testing::Values(FlightCase{"Defaults", FloatSetting{true, 1.1f}, FloatSetting{false, 0.0f}, Vec3{1.0f},
                               Vec3{1.1f}, 0.0f},
                    FlightCase{"PunchScaledByTheItemsOwnScale", FloatSetting{true, 1.5f}, FloatSetting{false, 3.0f},
                               Vec3{2.0f, 1.0f, 0.5f}, Vec3{3.0f, 1.5f, 0.75f}, 0.0f},
                    // The punch is sized by the item's scale before it is re-parented.
                    FlightCase{"PunchReadBeforeTakingTheItemIn", FloatSetting{true, 1.1f}, FloatSetting{false, 0.0f},
                               Vec3{1.0f}, Vec3{1.1f}, 0.0f, 2.0f},
                    FlightCase{"NoPunch", FloatSetting{false, 1.1f}, FloatSetting{false, 0.0f}, Vec3{1.0f},
                               Vec3{0.0f}, 0.0f},
                    FlightCase{"JumpAlongsideTheMove", FloatSetting{true, 1.1f}, FloatSetting{true, 2.0f},
                               Vec3{1.0f}, Vec3{1.1f}, 2.0f}),
    [](const testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

// An item may be handed to a second view while the first still moves it. Every tween on it is
// completed first, so the first view reports the arrival before the second reports the addition.
TEST_F(StackViewTest, AddingAnItemStillAnimatingCompletesThatFirstAndFliesOnFromThere) {
    Engine::GameObject& otherObject = world.CreateObject("other");
    Transform& otherContainer = world.CreateObject("otherContainer", &otherObject.GetTransform()).GetTransform();
    otherContainer.SetPosition(Vec3{5.0f, 0.0f, 0.0f});
    auto& other = otherObject.AddComponent<ProbeView>();
    other._stackContainer = &otherContainer;
    other._animationDuration = 0.5f;
    other.basePosition = Vec3{0.0f, 0.0f, 1.0f};
    log.Listen(other, "other:");

    container.SetPosition(Vec3{0.0f, 2.0f, 0.0f});
    TestStackable& item = MakeItem(Vec3{-3.0f, 0.0f, 0.0f});
    view.Add(&item);
    world.RunFrames(3, kFrame);
    bool foreignCallback = false;
    // A tween that neither view started, long enough to be still running at the handover; it must
    // be completed as well, callback included.
    Tweens::Scale(item.GetTransform(), 3.0f, 10.0f).OnComplete([&] { foreignCallback = true; });
    log.entries.clear();

    other.Add(&item);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"moveEnded", "other:added"}));
    EXPECT_TRUE(foreignCallback);
    // The new flight starts where the old one would have ended.
    Transform& t = item.GetTransform();
    // The first container's height 2 plus the layout's height 1 gives 3.
    ExpectNear(t.Position(), Vec3{0.0f, 3.0f, 0.0f});
    ExpectNear(t.EulerAngles(), Vec3{0.0f, 90.0f, 0.0f}, 1e-3f);
    world.Frame(kFrame);
    // The second container lies at x = 5, so a growing x shows that the new flight has begun and
    // no old tween holds the item back.
    EXPECT_GT(t.Position().x, 0.0f);

    // Waits longer than the 10 s of the foreign tween, so anything left over from it would have
    // had its effect by the checks below.
    Settle(12.0f);
    ExpectNear(t.Position(), Vec3{5.0f, 0.0f, 1.0f});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"moveEnded", "other:added", "other:moveEnded"}));
}

// Remove completes the flight before anything else, so the item is let go at its end position and
// not somewhere along the way.
TEST_F(StackViewTest, RemovingAFlyingItemReportsItsArrivalBeforeItLeaves) {
    container.SetPosition(Vec3{1.0f, 2.0f, 3.0f});
    TestStackable& item = MakeItem(Vec3{0.0f, 10.0f, 0.0f});
    view.Add(&item);
    world.RunFrames(2, kFrame);

    view.Remove(&item);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"added", "moveEnded", "onRemove", "sort", "removed"}));
    Transform& t = item.GetTransform();
    EXPECT_EQ(t.Parent(), nullptr);
    // Container (1, 2, 3) plus the layout's (0, 1, 0).
    ExpectNear(t.Position(), Vec3{1.0f, 3.0f, 3.0f});  // where its flight ends, kept in the world
    EXPECT_TRUE(view.Transforms().empty());
    Settle();
    // The arrival was reported once by Remove; the time that has passed since must not bring a
    // second report.
    EXPECT_EQ(log.moveEnded, 1);
}

TEST_F(StackViewTest, RemoveLetsTheLayoutSortTheRestInTheOrderOfAddition) {
    TestStackable& a = MakeItem();
    TestStackable& b = MakeItem();
    TestStackable& c = MakeItem();
    for (TestStackable* item : {&a, &b, &c}) view.Add(item);
    Settle();
    log.entries.clear();

    view.Remove(&b);
    // Sorting comes between the hook and the event, so a listener to the removal finds the rest
    // already sorted.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"onRemove", "sort", "removed"}));
    const std::vector<Transform*> rest{&a.GetTransform(), &c.GetTransform()};
    // Stops the test here on a mismatch, because the next line reads element 0.
    ASSERT_EQ(view.sorts.size(), 1u);
    EXPECT_EQ(view.sorts[0], rest);
    EXPECT_EQ(view.Transforms(), rest);
    EXPECT_EQ(container.ChildCount(), 2u);
}

// Sort is called even when nothing is left, so a layout has to accept an empty list.
TEST_F(StackViewTest, RemovingTheOnlyItemSortsAnEmptyListAndStillReports) {
    TestStackable& item = MakeItem();
    view.Add(&item);
    Settle();

    view.Remove(&item);
    ASSERT_EQ(view.sorts.size(), 1u);
    EXPECT_TRUE(view.sorts[0].empty());
    EXPECT_EQ(log.removed, 1);
}

// The item's object goes, or only its item component (then its body must leave the container too).
class StackViewDestructionTest : public StackViewTest, public testing::WithParamInterface<bool> {
protected:
    static bool WholeObject() { return GetParam(); }
};

// Destruction gives the same hook, sort and event as Remove, with one difference: the flight is
// not completed, so no arrival is logged for the lost item.
TEST_P(StackViewDestructionTest, AnItemDestroyedInTheViewLeavesItAsARemovedOneWould) {
    TestStackable& a = MakeItem(Vec3{0.0f, 9.0f, 0.0f});
    TestStackable& b = MakeItem(Vec3{0.0f, 8.0f, 0.0f});
    TestStackable& c = MakeItem();
    for (TestStackable* item : {&a, &b, &c}) view.Add(item);
    world.RunFrames(2, kFrame);  // still flying
    log.entries.clear();
    // Taken before the destruction and read afterwards only in the case where the object, and so
    // its transform, lives on.
    Transform& body = b.GetTransform();

    if (WholeObject())
        world.Destroy(b.GetGameObject());
    else
        world.Destroy(b);
    world.Frame(kFrame);
    // Goes through the items still listed; the destroyed one must be off the list by now, or its
    // transform would be read here.
    EXPECT_GT(view.FindTopPositionY(), 0.0f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"onRemove", "sort", "removed"}));
    const std::vector<Transform*> rest{&a.GetTransform(), &c.GetTransform()};
    ASSERT_EQ(view.sorts.size(), 1u);
    EXPECT_EQ(view.sorts[0], rest);
    EXPECT_EQ(view.Transforms(), rest);
    EXPECT_EQ(container.ChildCount(), 2u);
    if (!WholeObject()) {
        EXPECT_EQ(body.Parent(), nullptr);
    }

    Settle();
    EXPECT_EQ(log.moveEnded, 2) << "only the items that are left arrive";
    // An ordinary removal must still work on the list that the destruction shortened.
    view.Remove(&c);
    EXPECT_EQ(view.Transforms(), (std::vector<Transform*>{&a.GetTransform()}));
}

INSTANTIATE_TEST_SUITE_P(Destroyed, StackViewDestructionTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Object" : "ItemComponent"; });

// The throw comes before any change: the list keeps its one item and no removal is reported.
TEST_F(StackViewTest, RemovingAnItemThatIsNotInTheViewIsABrokenContract) {
    view.Add(&MakeItem());
    TestStackable& stranger = MakeItem();
    EXPECT_THROW(view.Remove(&stranger), Cradlewick::Model::ArgumentOutOfRangeError);
    EXPECT_EQ(view.Transforms().size(), 1u);
    EXPECT_EQ(log.removed, 0);
}

TEST_F(StackViewTest, TopPositionIsTheHighestItemNowAndNeverBelowZero) {
    // An empty view gives the floor value of 0.
    EXPECT_EQ(view.FindTopPositionY(), 0.0f);

    // At height -5 the first two items land at -5 + 1 and -5 + 2, both below zero, so the result
    // stays at 0.
    container.SetPosition(Vec3{0.0f, -5.0f, 0.0f});
    view.Add(&MakeItem(Vec3{0.0f, -2.0f, 0.0f}));
    view.Add(&MakeItem(Vec3{0.0f, -3.0f, 0.0f}));
    Settle();  // at -4 and -3
    EXPECT_EQ(view.FindTopPositionY(), 0.0f);

    // A new item counts at once, at the height it starts from.
    view.Add(&MakeItem(Vec3{0.0f, 7.0f, 0.0f}));
    EXPECT_FLOAT_EQ(view.FindTopPositionY(), 7.0f);
    Settle();  // at -2
    EXPECT_EQ(view.FindTopPositionY(), 0.0f);

    // Moving the container alone changes the answer, 1 + 3 = 4, so the heights are read from the
    // world when asked and not kept from the time of adding.
    container.SetPosition(Vec3{0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(view.FindTopPositionY(), 4.0f, 1e-5f);  // the third item, at local height 3
}

}  // namespace
}  // namespace StackViewTesting
