// What a buy zone unlocks: template copies under the zone, revealed floor areas and their camera shot.
#include "economy/UnlockableReference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "economy/EconomyTestScene.h"
#include "economy/MapZoneCamera.h"
#include "economy/UnlockableMapZone.h"
#include "engine/camera/VirtualCamera.h"
#include "ErrorExpectations.h"

namespace EconomyTesting {
namespace {

// Compares each axis with a small tolerance, since positions and angles pass through rotation
// arithmetic. Scales are compared exactly elsewhere, because a finished growth must end on exactly
// 1.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// One shared reference and two zones, 6 apart on x and each turned half way round, so a test can
// tell local from world placement. Every copy announced through Unlocked is collected in the order
// of the calls.
class UnlockableReferenceTest : public testing::Test {
protected:
    UnlockableReferenceTest() {
        for (float x : {0.0f, 6.0f}) {
            GameObject& zone = world.CreateObject("Zone");
            zone.GetTransform().SetPosition(Vec3{x, 0.0f, 2.0f});
            zone.GetTransform().SetEulerAngles(Vec3{0.0f, 180.0f, 0.0f});
            zones.push_back(&zone.GetTransform());
        }
        subscription = reference.Unlocked.Subscribe([this](Engine::Component* copy) { copies.push_back(copy); });
    }

    // Members are built in this order and destroyed in reverse. The world must precede the
    // reference made in it, and the subscription comes last so that it ends before the list its
    // handler fills.
    World world;
    UnlockableReference<>& reference = MakeReference(world);
    std::vector<Engine::Transform*> zones;
    std::vector<Engine::Component*> copies;
    Engine::Subscription subscription;
};

TEST_F(UnlockableReferenceTest, APurchaseMakesAGrowingCopyUnderTheZoneWithTheEffectAboveIt) {
    reference.Unlock(*zones[0], /*onLoad=*/false);
    ASSERT_EQ(copies.size(), 1u);
    Engine::Transform& copy = copies[0]->GetTransform();
    EXPECT_NE(dynamic_cast<Furniture*>(copies[0]), nullptr);
    EXPECT_EQ(copy.Parent(), zones[0]);
    ExpectNear(copy.LocalPosition(), Vec3{0.0f, 0.0f, 0.5f});
    ExpectNear(copy.LocalEulerAngles(), Vec3{0.0f, 90.0f, 0.0f});
    // The copy starts at size 0 within the call itself, before any frame runs.
    EXPECT_EQ(copy.LocalScale(), Vec3{0.0f});
    // The half turn about y flips the local offset of 0.5, so z is 2 - 0.5 = 1.5.
    ExpectNear(copy.Position(), Vec3{0.0f, 0.0f, 1.5f});  // the zone faces backwards

    GameObject* effect = world.Find("UnlockEffect");
    ASSERT_NE(effect, nullptr);
    // The effect has no parent, so neither the copy's scale of 0 nor the zone's half turn reaches
    // it: its angles stay at 30, 0, 0.
    EXPECT_EQ(effect->GetTransform().Parent(), nullptr);
    ExpectNear(effect->GetTransform().Position(), copy.Position() + Vec3{0.0f, 1.0f, 0.0f});
    ExpectNear(effect->GetTransform().EulerAngles(), Vec3{30.0f, 0.0f, 0.0f});
    EXPECT_TRUE(effect->GetComponent<Engine::ParticleEffect>()->IsPlaying()) << "the asset plays on awake";

    // A frame is 0.02 s. After 0.5 s the copy is past half size but not full; after 1 s it has to
    // be done.
    world.RunFrames(25, kFrame);
    EXPECT_GT(copy.LocalScale().x, 0.5f);
    EXPECT_LT(copy.LocalScale().x, 1.0f);
    world.RunFrames(25, kFrame);
    EXPECT_EQ(copy.LocalScale(), Vec3{1.0f}) << "1, not the template's own scale of 2";
}

TEST_F(UnlockableReferenceTest, OneReferenceServesSeveralZonesAndARestorePlacesNoEffect) {
    reference.Unlock(*zones[0], /*onLoad=*/true);
    reference.Unlock(*zones[1], /*onLoad=*/true);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetTransform().Parent(), zones[0]);
    EXPECT_EQ(copies[1]->GetTransform().Parent(), zones[1]);
    EXPECT_EQ(CountObjects(world, "UnlockEffect"), 0);
    world.RunFrames(50, kFrame);
    EXPECT_EQ(copies[1]->GetTransform().LocalScale(), Vec3{1.0f}) << "grows also on load";
}

// A derived target hands out its own component type, as the bed list does.
class Bed final : public Engine::Component {};
// The template argument alone types the event, so subscribers receive a Bed pointer and need no
// cast.
class BedList final : public UnlockableReference<Bed> {};

TEST(TypedUnlockableReferenceTest, HandsOutTheCopysTypedComponent) {
    World world;
    GameObject& zone = world.CreateObject("Zone");
    BedList* list = nullptr;
    {
        // The recipes are assigned after AddComponent returns but before the scope closes, so the
        // list is fully set up when building ends.
        World::BuildScope scope(world);
        list = &world.CreateObject("Beds").AddComponent<BedList>();
        list->_template.recipe = Engine::Template<Bed>("Bed", [](GameObject& root) -> Bed& { return root.AddComponent<Bed>(); });
        list->_unlockEffect.recipe = Engine::Template<Engine::ParticleEffect>(
            "Effect", [](GameObject& root) -> Engine::ParticleEffect& { return root.AddComponent<Engine::ParticleEffect>(); });
    }
    Bed* unlocked = nullptr;
    Engine::Subscription s = list->Unlocked.Subscribe([&](Bed* bed) { unlocked = bed; });
    // The call goes through the untyped base, as from a caller that knows nothing of beds; the
    // typed copy comes back through the event alone. The subscription must therefore exist before
    // the unlock.
    UnlockableObject& target = *list;
    target.Unlock(zone.GetTransform(), false);
    ASSERT_NE(unlocked, nullptr);
    EXPECT_TRUE(unlocked->IsActiveAndEnabled()) << "created and enabled inside the unlock";
}

TEST(UnlockableObjectTypeTest, NamesAreTheEnumeratorsAsWritten) {
    EXPECT_EQ(ToString(UnlockableObjectType::Conveyour), "Conveyour");
    EXPECT_EQ(ToString(UnlockableObjectType::HospitalBed), "HospitalBed");
    EXPECT_EQ(ToString(UnlockableObjectType::BabyBed), "BabyBed");
    EXPECT_EQ(ToString(UnlockableObjectType::Platform), "Platform");
    // A number without a name must throw, not yield some fallback text.
    Cradlewick::Model::Testing::ExpectArgumentOutOfRange([] { (void)ToString(UnlockableObjectType{7}); }, "type");
}

// --- floor areas and their camera ------------------------------------------------------------------------

class UnlockableMapZoneTest : public testing::Test {
protected:
    UnlockableMapZoneTest() {
        // The scope lasts to the end of the constructor, so the shot and the map get their
        // references before building ends. The zone is a member with its own initializer and is
        // created before this scope opens.
        World::BuildScope scope(world);
        area = &world.CreateObject("Area");
        area->SetActive(false);
        GameObject& target = world.CreateObject("AreaTarget");
        camera = &world.CreateObject("AreaCamera").AddComponent<Engine::VirtualCamera>();
        // Starts at 0 so that the rise to 100 and the return to 0 can both be seen.
        camera->_priority = 0;
        shot = &target.AddComponent<MapZoneCamera>();
        shot->_camera = camera;
        map = &target.AddComponent<UnlockableMapZone>();
        map->_mapRoot = area;
    }

    World world;
    GameObject* area = nullptr;
    Engine::VirtualCamera* camera = nullptr;
    MapZoneCamera* shot = nullptr;
    UnlockableMapZone* map = nullptr;
    GameObject& zone = world.CreateObject("Zone");
};

TEST_F(UnlockableMapZoneTest, APurchaseRevealsTheAreaAndShowsItForThreeSeconds) {
    map->Unlock(zone.GetTransform(), /*onLoad=*/false);
    EXPECT_TRUE(area->ActiveSelf());
    EXPECT_EQ(area->GetTransform().LocalScale(), Vec3{0.0f});
    EXPECT_EQ(camera->Priority(), 100);
    world.RunFrames(50, kFrame);
    EXPECT_EQ(area->GetTransform().LocalScale(), Vec3{1.0f});
    // With the 50 frames above this makes 149, or 2.98 s, so the shot must still hold. The next
    // frame reaches 3 s and lowers the priority.
    world.RunFrames(99, kFrame);  // 2.98 s
    EXPECT_EQ(camera->Priority(), 100);
    world.RunFrames(1, kFrame);
    EXPECT_EQ(camera->Priority(), 0);
}

TEST_F(UnlockableMapZoneTest, ARestoreRevealsTheAreaWithoutTheCamera) {
    map->Unlock(zone.GetTransform(), /*onLoad=*/true);
    EXPECT_TRUE(area->ActiveSelf());
    EXPECT_EQ(camera->Priority(), 0);
    world.RunFrames(50, kFrame);
    EXPECT_EQ(area->GetTransform().LocalScale(), Vec3{1.0f});
}

TEST_F(UnlockableMapZoneTest, TheFirstOfTwoOverlappingShotsToEndLowersThePriority) {
    // The shots start at 0 s and 1 s. At 3 s the first one's end lowers the priority although the
    // second would run until 4 s. The last 60 frames reach 4.2 s, where the second end must change
    // nothing.
    shot->Show();
    world.RunFrames(50, kFrame);
    shot->Show();
    world.RunFrames(100, kFrame);  // the first ends at 3 s
    EXPECT_EQ(camera->Priority(), 0);
    world.RunFrames(60, kFrame);
    EXPECT_EQ(camera->Priority(), 0);
}

TEST(UnlockableMapZoneCreationTest, WithoutAMapZoneCameraItIsRefusedWhenBuilt) {
    World world;
    GameObject& target = world.CreateObject("Area7");
    // Kept inactive while the component is added, so the check for the camera runs on activation,
    // inside the expectation.
    target.SetActive(false);
    target.AddComponent<UnlockableMapZone>();
    Cradlewick::Model::Testing::ExpectInvalidOperation([&] { target.SetActive(true); },
                                                       "map zone \"Area7\" needs a MapZoneCamera on its object");
}

}  // namespace
}  // namespace EconomyTesting
