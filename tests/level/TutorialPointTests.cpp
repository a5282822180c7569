// The default hospital's tutorial arrow points: each hangs over the item pile it shows, so the arrow
// moves from the conveyor's input to its output and on to the baby bed.
#include <gtest/gtest.h>

#include "level/DefaultHospital.h"
#include "level/LevelGeometry.h"
#include "stacks/StackPresenter.h"
#include "tutorial/BabyBedTutorial.h"
#include "tutorial/ConveyourTutorial.h"

namespace Cradlewick::Level {
namespace {

using Testing::Across;
using Testing::DefaultHospital;
using Testing::kFrame;

// Where the level file puts the pile of `stack` of the thing that zone `id` unlocks.
Vec3 Pile(const LevelData& level, const std::string& id, const StackData& stack) {
    for (const BuyZoneData& zone : level.buyZones)
        if (zone.id == id) return OnFloor(Place(zone.place.center, zone.place.yaw, Vec2{stack.position.x, stack.position.z}));
    throw std::out_of_range("no buy zone " + id);
}

template <class T>
T& OnlyCopy(Engine::World& world, const char* name) {
    Engine::GameObject* object = world.Find(name);
    if (!object || !object->GetComponent<T>()) throw std::logic_error(std::string("no unlocked ") + name);
    return *object->GetComponent<T>();
}

TEST(LevelTutorialPointTest, EachArrowPointHangsOverItsPile) {
    DefaultHospital hospital;
    hospital.world.RunFrames(60, kFrame);  // the conveyor and the baby bed are unlocked from the start; grown
    const LevelData& level = hospital.level;
    const auto& conveyor = OnlyCopy<ConveyourTutorial>(hospital.world, "Conveyor");
    const auto& babyBed = OnlyCopy<BabyBedTutorial>(hospital.world, "ChildTable");

    constexpr float kNear = 0.05f;
    EXPECT_LT(Across(conveyor.StartPoint().Position(), Pile(level, "conveyor", level.conveyor.startStack)), kNear);
    EXPECT_LT(Across(conveyor.EndPoint().Position(), Pile(level, "conveyor", level.conveyor.endStack)), kNear);
    EXPECT_LT(Across(babyBed.Position(), Pile(level, "baby-bed", level.childTable.stack)), kNear);
    EXPECT_GT(Across(conveyor.StartPoint().Position(), conveyor.EndPoint().Position()), 1.0f)
        << "the arrow would not move from the conveyor's input to its output";
    // Above the piles, not in them.
    EXPECT_GT(conveyor.StartPoint().Position().y, level.conveyor.startStack.position.y);
    EXPECT_GT(babyBed.Position().y, level.childTable.stack.position.y);
}

}  // namespace
}  // namespace Cradlewick::Level
