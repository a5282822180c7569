/*
 * Checks when a fill indicator redraws and with which count, capacity and top height, using a
 * probe that stores each drawing. The fixture plays the presenter: it binds the indicator to a
 * storage and a view, then changes the storage before the view. The later tests cut that link in
 * different orders, by disabling the indicator or by destroying the view or the storage's owner,
 * and check that no further drawing follows or that disabling still runs its hook.
 */
#include "stacks/StackUIView.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/StackStorage.h"
#include "model/StackableTypes.h"
#include "stacks/StackHolder.h"
#include "stacks/StackPresenter.h"
#include "stacks/StackViewTestWorld.h"

namespace StackViewTesting {
namespace {

using Cradlewick::Model::StackableTypes;
using Cradlewick::Model::StackStorage;

class ProbeIndicator : public StackUIView {
public:
    struct Drawn {
        int currentCount;
        int capacity;
        float topPositionY;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> renders;
    // Counts hook calls; creation already accounts for one enable before a test does anything.
    int enables = 0;
    int disables = 0;

protected:
    void Render(int currentCount, int capacity, float topPositionY) override {
        renders.push_back({currentCount, capacity, topPositionY});
    }
    void Enable() override { ++enables; }
    void Disable() override { ++disables; }
};

// The presenter's part: the model changes first, then the view.
class StackUIViewTest : public StackViewWorld<StackHolder> {
protected:
    // The order matters: the redraw set off by the view's change has to find the new count in the
    // storage.
    void AddToStack(TestStackable& item) {
        stack.Add(&item);
        view.Add(&item);
    }
    void RemoveFromStack(TestStackable& item) {
        stack.Remove(&item);
        view.Remove(&item);
    }
    // The storage is no engine object itself, so it is handed over as a part of stackOwner, whose
    // life stands for its own.
    void Bind() { indicator.Init(Engine::PartRef(stackOwner, stack), Engine::Ref<StackHolder>(&view)); }

    const StackableTypes babies{{StackableType::Baby}};
    // Holds a pointer to babies, which therefore has to be declared first and live longer.
    const StackStorage::TypeSetList sets{&babies};
    // Stands for the presenter that owns the model.
    Engine::Object stackOwner;
    StackStorage stack{5, sets};
    // Sits on an object of its own, so a test can destroy the stack object and keep the indicator.
    ProbeIndicator& indicator = world.CreateObject("indicator").AddComponent<ProbeIndicator>();
};

using Drawn = ProbeIndicator::Drawn;

TEST_F(StackUIViewTest, InitDrawsAtOnceThenRedrawsOnEveryAdditionAndRemoval) {
    Bind();
    EXPECT_EQ(indicator.renders, (std::vector<Drawn>{{0, 5, 0.0f}}));

    TestStackable& item = MakeItem(Vec3{0.0f, 4.0f, 0.0f});
    AddToStack(item);
    // The new item counts where its flight starts.
    EXPECT_EQ(indicator.renders.back(), (Drawn{1, 5, 4.0f}));

    // The landing causes no redraw: the total below is three, one each for Init, the addition and
    // the removal.
    Settle();
    RemoveFromStack(item);
    EXPECT_EQ(indicator.renders.back(), (Drawn{0, 5, 0.0f}));
    EXPECT_EQ(indicator.renders.size(), 3u);
}

// Disabling cuts the link for good. Enabling again runs the hook but neither draws nor binds; that
// would take another Init.
TEST_F(StackUIViewTest, OnceDisabledItNoLongerFollowsItsStack) {
    EXPECT_EQ(indicator.enables, 1);
    Bind();
    indicator.SetEnabled(false);
    indicator.SetEnabled(true);
    EXPECT_EQ(indicator.disables, 1);
    EXPECT_EQ(indicator.enables, 2);

    TestStackable& item = MakeItem();
    AddToStack(item);
    RemoveFromStack(item);
    EXPECT_EQ(indicator.renders.size(), 1u);  // only the one of Init
}

// With nothing bound yet there is no link to undo, and a later Init must still work: one drawing
// from Init and one from the addition make two.
TEST_F(StackUIViewTest, DisablingBeforeInitOnlyRunsTheHook) {
    indicator.SetEnabled(false);
    EXPECT_EQ(indicator.disables, 1);
    indicator.SetEnabled(true);
    Bind();

    AddToStack(MakeItem());
    EXPECT_EQ(indicator.renders.size(), 2u);
}

// The view is gone by the time the indicator is disabled, so letting go of the link must not reach
// into it.
TEST_F(StackUIViewTest, AViewDestroyedFirstIsLeftAloneOnDisabling) {
    Bind();
    world.Destroy(stackObject);
    world.Frame(kFrame);

    indicator.SetEnabled(false);
    EXPECT_EQ(indicator.disables, 1);
}

// The presenter, which owns the model, sits on another object and is destroyed first; the view and the
// indicator live on.
TEST_F(StackUIViewTest, AStackWhoseOwnerDiesFirstLeavesTheIndicatorUnbound) {
    // Declared outside the block because the object is destroyed after the build scope has closed.
    Engine::GameObject* owner = nullptr;
    {
        // The presenter's fields are set while the scope is open; its creation, which binds the
        // indicator, happens when the scope closes.
        Engine::World::BuildScope scope(world);
        owner = &world.CreateObject("presenter");
        auto& presenter = owner->AddComponent<StackPresenter>();
        presenter._stackView = &view;
        presenter._stackUIView = &indicator;
        presenter._stackCapacity = 5;
        presenter._allTypesThatCanBeAdded = sets;
    }
    // Proves that the link existed; without it the unchanged count at the end would mean nothing.
    ASSERT_EQ(indicator.renders, (std::vector<Drawn>{{0, 5, 0.0f}}));
    world.Destroy(*owner);
    world.Frame(kFrame);

    // The view is still used directly (as the money zone uses its own).
    TestStackable& item = MakeItem();
    // The view still changes, but the storage went with its presenter. A redraw here would read a
    // count that no longer exists, so the number of drawings must stay at one.
    view.Add(&item);
    view.Remove(&item);
    EXPECT_EQ(indicator.renders.size(), 1u);
    indicator.SetEnabled(false);
    EXPECT_EQ(indicator.disables, 1);
}

}  // namespace
}  // namespace StackViewTesting
