// The default hospital's countdown rings and fill labels: every timed zone shows its countdown, the
// player's pile says "MAX" when full, the conveyor's ends and the child table count their items.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hospital/Child.h"
#include "level/DefaultHospital.h"
#include "level/HospitalPieces.h"
#include "level/LevelGeometry.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackInteractableZone.h"
#include "stacks/StackPresenter.h"
#include "stacks/StackView.h"
#include "stacks/TimerView.h"

namespace Cradlewick::Level {
namespace {

using Engine::GameObject;
using Testing::DefaultHospital;
using Testing::kFrame;

constexpr int kGrownFrames = 60;    // the always-unlocked furniture has grown in
constexpr int kLandingFrames = 20;  // an item's flight onto a stack (0.3 s) is over

class LevelIndicatorTest : public testing::Test {
protected:
    void SetUp() override { world.RunFrames(kGrownFrames, kFrame); }

    GameObject& Named(const char* name) {
        GameObject* object = world.Find(name);
        if (!object) throw std::logic_error(std::string("no ") + name);
        return *object;
    }
    StackPresenter& StackOf(const char* name) { return *Named(name).GetComponent<StackPresenter>(); }

    Child& Baby(bool diapered) {
        Child& child = world.Instantiate(ChildTemplate(), Vec3{0.0f, 0.5f, -8.0f});
        if (diapered) child.Transformate();
        return child;
    }
    void Give(StackPresenter& stack, bool diapered) { stack.AddToStack(&Baby(diapered)); }

    // The only text of `style` among the children of `object`, hidden ones too.
    Engine::Text& Label(GameObject& object, Engine::TextStyle style) {
        Engine::Text* found = nullptr;
        for (Engine::Text* text : object.GetComponentsInChildren<Engine::Text>(true))
            if (text->_style == style) {
                EXPECT_EQ(found, nullptr) << object.Name() << " has two labels of one style";
                found = text;
            }
        if (!found) throw std::logic_error(object.Name() + " has no such label");
        return *found;
    }

    void StandAt(GameObject& zone) { hospital.scene.player->GetTransform().SetPosition(zone.GetTransform().Position()); }

    DefaultHospital hospital;
    Engine::World& world = hospital.world;
};

TEST_F(LevelIndicatorTest, EveryTimedZoneHasOneHiddenRingOfItsOwn) {
    std::vector<StackInteractableZone*> zones;
    for (Engine::Transform* root : world.RootTransforms())
        for (StackInteractableZone* zone : root->GetGameObject().GetComponentsInChildren<StackInteractableZone>())
            zones.push_back(zone);
    // The first bed's birth zone, the conveyor's input and output, the child table's zone.
    ASSERT_EQ(zones.size(), 4u);
    for (StackInteractableZone* zone : zones) {
        SCOPED_TRACE(zone->GetGameObject().Name());
        const std::vector<TimerView*> rings = zone->GetGameObject().GetComponentsInChildren<TimerView>(true);
        ASSERT_EQ(rings.size(), 1u);
        const TimerView& ring = *rings[0];
        EXPECT_EQ(ring._interactableZone.Get(), zone);
        EXPECT_TRUE(ring.IsActiveAndEnabled());
        // The HUD draws an image under a canvas group as a ring; at rest it is faded out.
        ASSERT_NE(ring._timerImage.Get(), nullptr);
        ASSERT_NE(ring._timerCanvasGroup.Get(), nullptr);
        EXPECT_EQ(ring._timerImage->GetGameObject().GetComponent<Engine::CanvasGroup>(), ring._timerCanvasGroup.Get());
        EXPECT_EQ(ring._timerCanvasGroup->Alpha(), 0.0f);
    }
}

// Each zone the player can work without a mother: the stacks get what the zone needs, the player
// stands in it, and the ring must fill as the zone's own countdown runs, and show while it does.
class LevelRingTest : public LevelIndicatorTest, public testing::WithParamInterface<const char*> {};

TEST_P(LevelRingTest, TheRingFillsAsTheZonesCountdownRuns) {
    const std::string zoneName = GetParam();
    StackPresenter& player = *hospital.scene.playerStack;
    if (zoneName == "ConveyorInput") {
        Give(player, false);
        Give(player, false);
    } else if (zoneName == "ChildTableZone") {
        Give(player, true);
        Give(player, true);
    } else {
        Give(StackOf("ConveyorEnd"), true);
        Give(StackOf("ConveyorEnd"), true);
    }
    world.RunFrames(kLandingFrames, kFrame);

    GameObject& zoneObject = Named(zoneName.c_str());
    StackInteractableZone& zone = *zoneObject.GetComponent<StackInteractableZone>();
    const TimerView& ring = *zoneObject.GetComponentsInChildren<TimerView>(true).at(0);
    float fullTime = 0.0f;
    float elapsed = -1.0f;
    int runs = 0;
    auto started = zone.Timer().Started().Subscribe([&](float time) { fullTime = time, ++runs; });
    auto updated = zone.Timer().Updated().Subscribe([&](float time) { elapsed = time; });
    StandAt(zoneObject);

    int checked = 0;
    float shownMost = 0.0f;
    for (int frame = 0; frame < 100 && runs < 2; ++frame) {
        elapsed = -1.0f;
        world.Frame(kFrame);
        if (elapsed < 0.0f || elapsed >= fullTime) continue;  // not running, or completing this frame
        EXPECT_NEAR(ring._timerImage->FillAmount(), elapsed / fullTime, 1e-4f) << "frame " << frame;
        shownMost = std::max(shownMost, ring._timerCanvasGroup->Alpha());
        ++checked;
    }
    EXPECT_GE(runs, 1) << "the zone never counted down";
    EXPECT_GE(checked, 5);
    EXPECT_GT(shownMost, 0.0f) << "the ring stayed faded out while the countdown ran";
}

INSTANTIATE_TEST_SUITE_P(WorkedZones, LevelRingTest, testing::Values("ConveyorInput", "ConveyorOutput", "ChildTableZone"));

TEST_F(LevelIndicatorTest, ThePlayersPileSaysMaxExactlyWhenFull) {
    PlayerStackPresenter& pile = *hospital.scene.playerStack;
    Engine::Text& badge = Label(pile.GetGameObject(), Engine::TextStyle::Badge);
    EXPECT_EQ(badge.Content(), "MAX");
    EXPECT_FALSE(badge.GetGameObject().ActiveInHierarchy());
    std::vector<Child*> carried;
    while (!pile.IsFull()) {
        carried.push_back(&Baby(false));
        pile.AddToStack(carried.back());
        world.RunFrames(kLandingFrames, kFrame);
        EXPECT_EQ(badge.GetGameObject().ActiveInHierarchy(), pile.IsFull()) << pile.Count() << " carried";
    }
    ASSERT_GE(carried.size(), 2u);
    // Shown just over the pile's top, not at the player's feet nor floating far above.
    const float top = carried.back()->GetTransform().Position().y + 0.5f * carried.back()->GetTransform().LossyScale().y;
    EXPECT_GT(badge.GetTransform().Position().y, top);
    EXPECT_LT(badge.GetTransform().Position().y, top + 0.8f);

    pile.RemoveFromStack(carried.back());
    world.RunFrames(kLandingFrames, kFrame);
    EXPECT_FALSE(badge.GetGameObject().ActiveInHierarchy()) << "one taken off, still MAX";
}

TEST_F(LevelIndicatorTest, TheConveyorsEndsAndTheTableCountTheirItems) {
    struct Counted {
        const char* stack;
        const char* zone;  // where the player reads it
        bool diapered;
        bool pile;  // else a row
    };
    for (const Counted& counted : {Counted{"ConveyorStart", "ConveyorInput", false, true},
                                   Counted{"ConveyorEnd", "ConveyorOutput", true, true},
                                   Counted{"ChildTableStack", "ChildTableZone", true, false}}) {
        SCOPED_TRACE(counted.stack);
        StackPresenter& stack = StackOf(counted.stack);
        Engine::Text& label = Label(stack.GetGameObject(), Engine::TextStyle::Count);
        const std::string capacity = "/" + std::to_string(stack._stackCapacity);
        // The conveyor moves its items on meanwhile: the label follows whatever the stack holds.
        EXPECT_EQ(label.Content(), std::to_string(stack.Count()) + capacity);
        for (int added = 1; added <= 2; ++added) {
            Give(stack, counted.diapered);
            world.RunFrames(kLandingFrames, kFrame);
            EXPECT_EQ(label.Content(), std::to_string(stack.Count()) + capacity);
        }
        EXPECT_NE(label.Content(), "0" + capacity);

        // Read where the player works the stack: faded in while the player stands there.
        const auto& group = *label.GetGameObject().GetComponent<Engine::CanvasGroup>();
        EXPECT_EQ(group.Alpha(), 0.0f);
        StandAt(Named(counted.zone));
        world.RunFrames(30, kFrame);
        EXPECT_EQ(group.Alpha(), 1.0f);
        EXPECT_EQ(label.Content(), std::to_string(stack.Count()) + capacity);
        // Above the stack's items even when it is full, where it reads as theirs.
        const float itemHeight = Baby(counted.diapered).GetTransform().LossyScale().y;
        const float fullHeight = counted.pile ? static_cast<float>(stack._stackCapacity) * itemHeight : itemHeight;
        EXPECT_GT(label.GetTransform().Position().y, stack._stackView->_stackContainer->Position().y + fullHeight);
        hospital.scene.player->GetTransform().SetPosition(OnFloor(hospital.level.player.start));
        world.RunFrames(120, kFrame);
    }
}

}  // namespace
}  // namespace Cradlewick::Level
