/*
 * Checks that the two reporters turn the first landing on a stack, and the first removal from the
 * conveyor's output, into a signal sent once. The fixture creates three stacks and wires the
 * reporters to them. The tests put items on the stacks or take them off, run frames until the
 * items have landed, and compare the names logged by the subscriptions with the expected ones.
 */
#include "tutorial/BabyBedTutorial.h"
#include "tutorial/ConveyourTutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "ErrorExpectations.h"
#include "stacks/StackTestScene.h"

namespace {

using Cradlewick::Model::StackableTypes;
using Cradlewick::Model::Testing::ExpectInvalidOperation;
using Engine::Vec3;
using Strings = std::vector<std::string>;
using enum Cradlewick::Model::StackableType;
using namespace StackTesting;

// A conveyor's input and output stacks and a baby bed's stack, with the two reporters on them as the
// unlocked copies carry them; every report is logged by name.
class TutorialReporterTest : public testing::Test {
protected:
    TutorialReporterTest() {
        // The reporters get their points and stacks only after AddComponent, and one without them
        // fails on creation, as the last test shows. Keeping the whole wiring inside one build
        // scope lets the fields be filled in time.
        Engine::World::BuildScope scope(world);
        Engine::GameObject& conveyourObject = world.CreateObject("Conveyour");
        conveyourObject.GetTransform().SetPosition(Vec3{4.0f, 0.0f, 0.0f});
        start = &world.CreateObject("Start", &conveyourObject.GetTransform()).GetTransform();
        start->SetLocalPosition(Vec3{-1.0f, 2.0f, 0.0f});
        end = &world.CreateObject("End", &conveyourObject.GetTransform()).GetTransform();
        end->SetLocalPosition(Vec3{1.0f, 2.0f, 0.0f});
        conveyour = &conveyourObject.AddComponent<ConveyourTutorial>();
        conveyour->_startPoint = start;
        conveyour->_endPoint = end;
        conveyour->_startStack = startStack;
        conveyour->_endStack = endStack;

        Engine::GameObject& bedObject = world.CreateObject("BabyBed");
        bedObject.GetTransform().SetPosition(Vec3{0.0f, 0.0f, -6.0f});
        Engine::Transform& point = world.CreateObject("Point", &bedObject.GetTransform()).GetTransform();
        point.SetLocalPosition(Vec3{0.0f, 1.5f, 0.5f});
        babyBed = &bedObject.AddComponent<BabyBedTutorial>();
        babyBed->_point = &point;
        babyBed->_stack = bedStack;
    }

    // Kept out of the constructor so that a test can let a landing pass before anyone has
    // subscribed.
    void Listen() {
        subscriptions += conveyour->InStartStackAdded.Subscribe([this] { log.push_back("InStartStackAdded"); });
        subscriptions += conveyour->InEndStackAdded.Subscribe([this] { log.push_back("InEndStackAdded"); });
        subscriptions += conveyour->FromEndStackRemoved.Subscribe([this] { log.push_back("FromEndStackRemoved"); });
        subscriptions += babyBed->InStackAdded.Subscribe([this] { log.push_back("InStackAdded"); });
    }
    TestStackable& Item(StackableType type) { return MakeItem(world, type, "item"); }
    // An added item flies to its place first, and a landing is reported only at the end of that
    // flight, so landings are checked after this call.
    void Settle() { world.RunFrames(kSettleFrames, kFrame); }

    // The stacks below are given the addresses of these sets, so the sets are declared before them
    // and outlive them.
    const StackableTypes babies{{Baby}};
    const StackableTypes diapered{{BabyInDiapers}};
    Engine::World world;
    // Members are initialised in the order of their declaration: the world and the sets exist
    // before the stacks, and the stacks exist before the constructor body hands them to the
    // reporters.
    StackPresenter* startStack = MakeStack(world, {.name = "start", .capacity = 5, .sets = {&babies}}).presenter;
    StackPresenter* endStack = MakeStack(world, {.name = "end", .capacity = 5, .sets = {&diapered}}).presenter;
    StackPresenter* bedStack = MakeStack(world, {.name = "bed", .capacity = 5, .sets = {&diapered}}).presenter;
    Engine::Transform* start = nullptr;
    Engine::Transform* end = nullptr;
    ConveyourTutorial* conveyour = nullptr;
    BabyBedTutorial* babyBed = nullptr;
    Strings log;
    // Declared last and therefore destroyed first, before the log that the callbacks write to and
    // before the world.
    Engine::Subscriptions subscriptions;
};

// The first round of landings logs one name for each stack. The second round lands on the same
// three stacks and logs nothing, which shows that each report is spent after one use.
TEST_F(TutorialReporterTest, EachReporterTellsTheFirstLandingOrRemovalOnlyAndOnlyOnceItHasLanded) {
    Listen();
    startStack->AddToStack(&Item(Baby));
    endStack->AddToStack(&Item(BabyInDiapers));
    bedStack->AddToStack(&Item(BabyInDiapers));
    EXPECT_TRUE(log.empty()) << "still flying";
    Settle();
    // Comparing the vectors checks the order too: the names come in the order in which the items
    // were added.
    EXPECT_EQ(log, (Strings{"InStartStackAdded", "InEndStackAdded", "InStackAdded"}));

    log.clear();
    startStack->AddToStack(&Item(Baby));
    endStack->AddToStack(&Item(BabyInDiapers));
    bedStack->AddToStack(&Item(BabyInDiapers));
    startStack->RemoveFromStack(Baby);  // only the output's removals are told
    Settle();
    EXPECT_TRUE(log.empty());

    endStack->RemoveFromStack(BabyInDiapers);
    // No Settle comes before this check, because a removal has no flight to wait for.
    EXPECT_EQ(log, (Strings{"FromEndStackRemoved"})) << "a removal is told at once";
    // Two items had landed on the output, so this takes a second one that was really there, and
    // the log still holds a single entry.
    endStack->RemoveFromStack(BabyInDiapers);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TutorialReporterTest, TheReportsGoOutWithoutListenersAndNeitherADisableNorANewEnableChangesThat) {
    // Nobody listens to the first landing: it is spent all the same.
    startStack->AddToStack(&Item(Baby));
    // The landing has to be over before Listen subscribes; otherwise InStartStackAdded would
    // appear in the log below.
    Settle();
    Listen();

    conveyour->SetEnabled(false);
    babyBed->SetEnabled(false);
    endStack->AddToStack(&Item(BabyInDiapers));
    Settle();
    EXPECT_EQ(log, (Strings{"InEndStackAdded"})) << "disabling does not disarm";

    conveyour->SetEnabled(true);
    babyBed->SetEnabled(true);
    // The input's report was spent on the unheard landing and the output's while its reporter was
    // disabled, so of these three landings only the one on the bed adds a name.
    startStack->AddToStack(&Item(Baby));
    endStack->AddToStack(&Item(BabyInDiapers));
    bedStack->AddToStack(&Item(BabyInDiapers));
    Settle();
    EXPECT_EQ(log, (Strings{"InEndStackAdded", "InStackAdded"})) << "enabling again does not re-arm";
}

TEST_F(TutorialReporterTest, ThePointsAreWhereTheSceneSetThem) {
    EXPECT_EQ(&conveyour->StartPoint(), start);
    EXPECT_EQ(&conveyour->EndPoint(), end);
    // The bed stands at (0, 0, -6) and its point at a local (0, 1.5, 0.5), which gives (0, 1.5,
    // -5.5) in the world.
    const Vec3 bed = babyBed->Position();
    EXPECT_FLOAT_EQ(bed.x, 0.0f);
    EXPECT_FLOAT_EQ(bed.y, 1.5f);
    EXPECT_FLOAT_EQ(bed.z, -5.5f);
}

TEST(TutorialReporterSettingsTest, AReporterWithoutItsStacksOrPointsFailsWhenCreatedNamingItsObject) {
    Engine::World world;
    // No build scope surrounds this AddComponent, so the missing fields are found within the call
    // itself and the error can be caught here. The message must quote the name of the object.
    ExpectInvalidOperation([&] { world.CreateObject("Belt").AddComponent<ConveyourTutorial>(); },
                           "conveyour tutorial \"Belt\" needs its _startPoint, _endPoint, _startStack and _endStack");
    ExpectInvalidOperation([&] { world.CreateObject("Cot").AddComponent<BabyBedTutorial>(); },
                           "baby bed tutorial \"Cot\" needs its _point and _stack");
}

}  // namespace
