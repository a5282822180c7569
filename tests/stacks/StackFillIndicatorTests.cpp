// The two fill indicators: the count label that shows while the player is near, and the max marker.
#include "economy/StackCapacityView.h"
#include "stacks/StackMaxView.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/MoneyHolder.h"
#include "economy/MoneyHolderTrigger.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "MemoryPreferencesScope.h"
#include "model/StackableTypes.h"
#include "stacks/StackHolder.h"
#include "stacks/StackPresenter.h"
#include "TestStackable.h"

namespace {

using Engine::GameObject;
using Engine::Vec3;
using Engine::World;
using StackTesting::TestStackable;

constexpr float kFrame = 0.02f;
constexpr int kFadeFrames = 25;  // 0.5 s
constexpr int kHideDelayFrames = 75;  // 1.5 s

// A stack of babies with the indicator under test; `setUp` fills in the indicator's settings.
template <class Indicator>
class IndicatorTest : public testing::Test {
protected:
    // The fields are assigned after `AddComponent` but still inside the build scope, so the
    // indicator and the presenter are fully wired when the scope closes. The indicator comes first
    // because the presenter points to it.
    template <class SetUp>
    void Build(int capacity, SetUp setUp) {
        World::BuildScope scope(world);
        GameObject& indicatorObject = world.CreateObject("Indicator");
        indicator = &indicatorObject.AddComponent<Indicator>();
        setUp(*indicator);
        GameObject& stackObject = world.CreateObject("Stack");
        pile = &stackObject.AddComponent<StackHolder>();
        pile->_stackContainer = &world.CreateObject("Container", &stackObject.GetTransform()).GetTransform();
        pile->_animationDuration = 0.5f;
        presenter = &stackObject.AddComponent<StackPresenter>();
        presenter->_stackView = pile;
        presenter->_stackUIView = indicator;
        presenter->_stackCapacity = capacity;
        // The presenter gets a pointer to a member of the fixture. `babies` is declared before
        // `world` and so outlives the presenter that refers to it.
        presenter->_allTypesThatCanBeAdded = {&babies};
    }
    // Items start 2 m to the side at a chosen height, so where a flight begins can be told apart
    // from the pile.
    TestStackable& Item(float height) {
        GameObject& object = world.CreateObject("item");
        object.GetTransform().SetPosition(Vec3{2.0f, height, 0.0f});
        return object.AddComponent<TestStackable>();
    }
    void Frames(int count) { world.RunFrames(count, kFrame); }

    const Cradlewick::Model::StackableTypes babies{{StackableType::Baby}};
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    World world;
    Indicator* indicator = nullptr;
    StackHolder* pile = nullptr;
    StackPresenter* presenter = nullptr;
};

class StackCapacityViewTest : public IndicatorTest<StackCapacityView> {
protected:
    // Builds the volume and the player in a scope of their own first, because the indicator's
    // settings point to them. It hides the two-argument `Build` of the base, which is why the call
    // below is qualified.
    void Build(int capacity) {
        {
            World::BuildScope scope(world);
            GameObject& volume = world.CreateObject("Volume");
            trigger = &volume.AddComponent<MoneyHolderTrigger>();
            text = &volume.AddComponent<Engine::Text>();
            group = &volume.AddComponent<Engine::CanvasGroup>();
            holder = &world.CreateObject("Player").AddComponent<MoneyHolder>();
        }
        IndicatorTest::Build(capacity, [this](StackCapacityView& view) {
            view._trigger = trigger;
            view._capacityText = text;
            view._canvasGroup = group;
        });
    }
    // The volume's reports, as the physics raises them.
    void Enter() { trigger->Enter.Raise(holder); }
    void Exit() { trigger->Exit.Raise(holder); }
    float Alpha() const { return group->Alpha(); }

    MoneyHolderTrigger* trigger = nullptr;
    Engine::Text* text = nullptr;
    Engine::CanvasGroup* group = nullptr;
    MoneyHolder* holder = nullptr;
};

TEST_F(StackCapacityViewTest, ReadsCountSlashCapacityFromTheStartOfEachFlight) {
    Build(5);
    EXPECT_EQ(text->Content(), "0/5");
    TestStackable& item = Item(3.0f);
    presenter->AddToStack(&item);
    EXPECT_EQ(text->Content(), "1/5") << "counted as it starts flying";
    // 30 frames are 0.6 s, longer than the flight of 0.5 s, so the item has landed before it is
    // removed.
    Frames(30);
    presenter->RemoveFromStack(&item);
    EXPECT_EQ(text->Content(), "0/5");
}

TEST_F(StackCapacityViewTest, FadesInOnEntryAndOutAMomentAfterTheExit) {
    Build(5);
    EXPECT_EQ(Alpha(), 0.0f) << "hidden from enabling";
    Enter();
    // The fade takes 25 frames: after 24 the label is not yet opaque, and the one after that
    // completes it.
    Frames(kFadeFrames - 1);
    EXPECT_LT(Alpha(), 1.0f);
    Frames(1);
    EXPECT_EQ(Alpha(), 1.0f);
    Exit();
    Frames(kHideDelayFrames - 1);
    EXPECT_EQ(Alpha(), 1.0f);
    // One frame completes the delay of 75, and 25 / 2 = 12 more take the fade-out about half way,
    // so the alpha lies strictly between 0 and 1.
    Frames(1 + kFadeFrames / 2);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);

    // Back during the fade-out: it ends at once and the label fades in again from 0.
    Enter();
    EXPECT_EQ(Alpha(), 0.0f);
    Frames(1);
    EXPECT_GT(Alpha(), 0.0f);
    Frames(kFadeFrames);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(StackCapacityViewTest, ComingBackWithinTheDelayKeepsItShownWithoutAFade) {
    Build(5);
    Enter();
    Frames(kFadeFrames);
    Exit();
    // Stops 10 frames before the hide is due, so the label is still fully shown when the player
    // comes back.
    Frames(kHideDelayFrames - 10);
    Enter();
    EXPECT_EQ(Alpha(), 1.0f);
    // 150 frames would cover the rest of the old delay and a complete fade-out, so a hide that was
    // not cancelled would show here.
    Frames(kHideDelayFrames * 2);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(StackCapacityViewTest, OfTwoPendingHidesAnEntryCancelsOnlyTheNewer) {
    Build(5);
    Enter();
    Frames(kFadeFrames);
    Exit();
    Frames(10);
    // A second exit without an entry in between leaves two hides pending, due 75 and 85 frames
    // after the first exit.
    Exit();
    Frames(10);
    Enter();
    // The entry came 20 frames after the first exit and cancelled the later hide. The first is due
    // in 75 - 20 = 55 frames and its fade takes 25 more, so 80 frames end exactly at alpha 0.
    Frames(kHideDelayFrames - 20 + kFadeFrames);  // the first hide ran and faded out
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(StackCapacityViewTest, OnceReEnabledItFadesAgainButNoLongerFollowsTheStack) {
    Build(5);
    // Switching off and on renews the link to the trigger but not the one to the stack. The label
    // therefore still reads 0/5 after an addition, while an entry fades it in as before.
    indicator->SetEnabled(false);
    indicator->SetEnabled(true);
    presenter->AddToStack(&Item(1.0f));
    EXPECT_EQ(text->Content(), "0/5");
    Enter();
    Frames(kFadeFrames);
    EXPECT_EQ(Alpha(), 1.0f);
}

class StackMaxViewTest : public IndicatorTest<StackMaxView> {
protected:
    void Build(int capacity) {
        IndicatorTest::Build(capacity, [this](StackMaxView& view) {
            // The marker is a child of the indicator, so moving the indicator to the top of the
            // pile carries it along.
            marker = &world.CreateObject("MaxLabel", &view.GetTransform());
            view._maxText = marker;
            view._offsetY = 0.3f;
            // x and z are given values other than 0 so that the test can tell whether placing the
            // marker changes anything but the height.
            view.GetTransform().SetPosition(Vec3{1.0f, 0.0f, -2.0f});
        });
    }
    Vec3 Placed() const { return indicator->GetTransform().Position(); }
    GameObject* marker = nullptr;
};

TEST_F(StackMaxViewTest, ShowsAboveThePileExactlyWhileTheStackIsFull) {
    Build(2);
    EXPECT_FALSE(marker->ActiveSelf());
    presenter->AddToStack(&Item(4.0f));
    EXPECT_FALSE(marker->ActiveSelf());
    Frames(30);
    TestStackable& last = Item(5.0f);
    presenter->AddToStack(&last);
    EXPECT_TRUE(marker->ActiveSelf());
    // Above the highest item, which is the new one where its flight starts.
    EXPECT_NEAR(Placed().y, 5.3f, 1e-5f);
    EXPECT_EQ(Placed().x, 1.0f);
    EXPECT_EQ(Placed().z, -2.0f);

    Frames(30);
    presenter->RemoveFromStack(&last);
    EXPECT_FALSE(marker->ActiveSelf());
    // This item starts at height 0, so the highest point is now in the pile, far below 5. A marker
    // that kept its earlier place would still be at 5.3.
    presenter->AddToStack(&Item(0.0f));
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_LT(Placed().y, 5.3f) << "placed again at the pile's height of that moment";
}

}  // namespace
