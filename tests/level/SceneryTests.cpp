// What the default hospital draws around its rooms: props on the lawn, the ghost of each wing still to
// buy (gone once it is bought and grown), a dashed outline for each buy zone that goes when paid, a sign
// over the shop's counter; and that none of it costs the frame another batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/PreferenceStore.h"
#include "economy/BuyZonePresenter.h"
#include "economy/UnlockableMapZone.h"
#include "engine/scene/Shape.h"
#include "engine/ui/Text.h"
#include "level/DefaultHospital.h"
#include "level/LevelGeometry.h"
#include "level/looks/BuyZoneMarkingLook.h"
#include "level/looks/Palette.h"
#include "render/ShapeBatches.h"
#include "shop/ShopPresenter.h"

namespace Cradlewick::Level {
namespace {

using Testing::Across;
using Testing::DefaultHospital;
using Testing::kFrame;

// The shapes drawn now (as the renderer lists them) on `object` and its subtree.
std::vector<const Engine::Shape*> DrawnShapes(const Engine::World& world, const Engine::GameObject& object) {
    std::vector<const Engine::Shape*> drawn;
    for (const Engine::Shape* shape : Engine::Shape::ActiveShapes(world)) {
        if (!shape->_visible) continue;
        for (const Engine::Transform* at = &shape->GetTransform(); at; at = at->Parent())
            if (at == &object.GetTransform()) {
                drawn.push_back(shape);
                break;
            }
    }
    return drawn;
}

// The child of the scenery root standing at `point`, or null.
const Engine::GameObject* SceneryAt(const LevelScene& scene, const Vec2& point) {
    for (const Engine::Transform* child : scene.scenery->GetTransform().Children())
        if (Across(child->Position(), OnFloor(point)) < 1e-4f) return &child->GetGameObject();
    return nullptr;
}

float Luminance(const Engine::Color& color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b; }

TEST(Scenery, EveryPropOfTheLevelStandsOnTheLawnAsShapesOffEveryFloor) {
    const DefaultHospital hospital;
    ASSERT_TRUE(hospital.level.scenery);
    const SceneryData& scenery = *hospital.level.scenery;
    ASSERT_FALSE(scenery.props.empty());
    const Engine::GameObject* lawn = SceneryAt(hospital.scene, scenery.ground.center);
    ASSERT_NE(lawn, nullptr);
    ASSERT_FALSE(DrawnShapes(hospital.world, *lawn).empty());
    std::set<PropKind> kinds;
    for (std::size_t i = 0; i < scenery.props.size(); ++i) {
        const PropData& prop = scenery.props[i];
        const Engine::GameObject* object = SceneryAt(hospital.scene, prop.at);
        ASSERT_NE(object, nullptr) << "prop " << i;
        const auto shapes = DrawnShapes(hospital.world, *object);
        EXPECT_GE(shapes.size(), 2u) << "prop " << i << " is not drawn as a low-poly thing of parts";
        // Standing on the ground, not sunk into it nor floating.
        float bottom = 1e9f;
        for (const Engine::Shape* shape : shapes) {
            const auto instance = Render::ShapeBatches::Describe(*shape);
            float halfHeight = 0.0f;  // of the turned box around the shape
            for (int axis = 0; axis < 3; ++axis)
                halfHeight += 0.5f * std::abs(instance.placement[axis].y) * instance.size[axis];
            bottom = std::min(bottom, instance.placement[3].y - halfHeight);
        }
        EXPECT_NEAR(bottom, 0.0f, 0.05f) << "prop " << i;
        kinds.insert(prop.kind);
    }
    EXPECT_EQ(kinds.size(), 5u) << "the level shows every kind of prop";
}

// The lawn lies only where no floor (nor the ghost of a wing to come) covers it, and leaves no gap:
// every point of the ground off the floors is under exactly one piece, every point on them under none.
TEST(Scenery, TheLawnCoversTheGroundAroundTheFloorsOnceAndNothingUnderThem) {
    const DefaultHospital hospital;
    const FloorRect& ground = hospital.level.scenery->ground;
    ASSERT_EQ(ground.yaw, 0.0f);
    const Engine::GameObject* lawn = SceneryAt(hospital.scene, ground.center);
    ASSERT_NE(lawn, nullptr);
    const auto pieces = DrawnShapes(hospital.world, *lawn);
    ASSERT_FALSE(pieces.empty());
    EXPECT_LE(pieces.size(), 8u) << "the lawn is laid in a few pieces";
    for (const Engine::Shape* piece : pieces) {
        const auto instance = Render::ShapeBatches::Describe(*piece);
        EXPECT_NEAR(instance.placement[3].y + 0.5f * instance.size.y, -0.07f, 1e-4f) << "the lawn is even";
    }
    const auto inside = [](const Vec2& point, const Vec2& center, const Vec2& size) {
        return std::abs(point.x - center.x) < 0.5f * size.x && std::abs(point.y - center.y) < 0.5f * size.y;
    };
    int wrong = 0;
    for (float x = -0.5f * ground.size.x + 0.25f; x < 0.5f * ground.size.x; x += 0.5f)
        for (float z = -0.5f * ground.size.y + 0.25f; z < 0.5f * ground.size.y; z += 0.5f) {
            const Vec2 point = ground.center + Vec2{x, z};
            bool onFloor = false;
            for (const AreaData& area : hospital.level.areas)
                onFloor = onFloor || inside(point, area.floor.center, area.floor.size);
            int under = 0;
            for (const Engine::Shape* piece : pieces) {
                const auto instance = Render::ShapeBatches::Describe(*piece);
                under += inside(point, Vec2{instance.placement[3].x, instance.placement[3].z},
                                Vec2{instance.size.x, instance.size.z});
            }
            if (under != (onFloor ? 0 : 1) && ++wrong < 5)
                ADD_FAILURE() << "at (" << point.x << ", " << point.y << ") " << under << " pieces of lawn";
        }
    EXPECT_EQ(wrong, 0);
}

// Bought now through its zone, or restored from the store at the start (unlocked on load).
class SceneryWingTest : public testing::TestWithParam<bool> {};

TEST_P(SceneryWingTest, AHiddenWingShowsItsGhostWhereItWillGrowUntilBoughtAndGrown) {
    const bool onLoad = GetParam();
    DefaultHospital hospital{[] { Engine::Preferences().SetString("MoneyBalance", "{\"_value\":1000}"); }};
    Engine::World& world = hospital.world;
    const auto ghostOf = [&](const char* id) {
        for (const AreaData& area : hospital.level.areas)
            if (area.id == id) return SceneryAt(hospital.scene, area.floor.center);
        return static_cast<const Engine::GameObject*>(nullptr);
    };
    const Engine::GameObject* east = ghostOf("east-wing");
    const Engine::GameObject* north = ghostOf("north-wing");
    ASSERT_NE(east, nullptr);
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(SceneryAt(hospital.scene, Vec2{0.0f}), nullptr) << "the ward, never hidden, has a ghost";
    world.RunFrames(5, kFrame);
    // Its floor and a dashed edge, all under the floors so the wing grows over it.
    const auto shapes = DrawnShapes(world, *east);
    ASSERT_GT(shapes.size(), 8u);
    for (const Engine::Shape* shape : shapes) EXPECT_LT(Render::ShapeBatches::Describe(*shape).placement[3].y, -0.045f);

    Engine::GameObject& wing = *hospital.scene.areas.at("east-wing");
    if (onLoad) {
        Engine::GameObject& unlocker = *world.Find("Unlock east-wing");
        unlocker.GetComponent<UnlockableMapZone>()->Unlock(unlocker.GetTransform(), true);
    } else {
        hospital.scene.player->GetTransform().SetPosition(hospital.Zone("east-wing").GetTransform().Position());
    }
    for (int frame = 0; frame < 500 && !wing.ActiveInHierarchy(); ++frame) world.Frame(kFrame);
    ASSERT_TRUE(wing.ActiveInHierarchy());
    if (!onLoad) {
        world.Frame(kFrame);
        EXPECT_FALSE(DrawnShapes(world, *east).empty()) << "the ghost went before the wing had grown over it";
    }
    world.RunFrames(60, kFrame);
    EXPECT_TRUE(DrawnShapes(world, *east).empty()) << "the bought wing still shows its ghost";
    EXPECT_FALSE(DrawnShapes(world, *north).empty()) << "buying one wing took the other's ghost";
}

INSTANTIATE_TEST_SUITE_P(BoughtOrRestored, SceneryWingTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "RestoredOnLoad" : "BoughtNow"; });

TEST(Scenery, EachBuyZoneHasADashedOutlineThatReadsOnThePaleFloorAndGoesWhenPaid) {
    DefaultHospital hospital{[] { Engine::Preferences().SetString("MoneyBalance", "{\"_value\":1000}"); }};
    hospital.world.RunFrames(2, kFrame);
    const float floor = Luminance(Palette::FloorA);
    for (std::size_t z = 0; z < hospital.level.buyZones.size(); ++z) {
        const BuyZoneData& data = hospital.level.buyZones[z];
        const BuyZonePresenter& zone = *hospital.scene.buyZones[z];
        const auto* marking = zone.GetGameObject().GetComponentInChildren<BuyZoneMarkingLook>(true);
        ASSERT_NE(marking, nullptr) << data.id;
        // Dashes: opaque, darker than the floor, lying along all four edges of the zone.
        std::array<int, 4> edges{};
        for (const auto& part : marking->_parts) {
            const Engine::Shape* shape = part.Get();
            if (!shape || shape->_color.a < Render::ShapeBatches::kTranslucentBelow) continue;
            EXPECT_GT(floor - Luminance(shape->_color), 0.25f) << data.id << ": a dash that the floor swallows";
            const Vec3 c = shape->_center;
            const float halfX = 0.5f * data.place.size.x, halfZ = 0.5f * data.place.size.y;
            if (std::abs(c.z + halfZ) < 0.1f) ++edges[0];
            if (std::abs(c.z - halfZ) < 0.1f) ++edges[1];
            if (std::abs(c.x + halfX) < 0.1f) ++edges[2];
            if (std::abs(c.x - halfX) < 0.1f) ++edges[3];
        }
        for (int count : edges) EXPECT_GE(count, 3) << data.id << ": an edge without its dashes";
        const bool shown =
            zone.GetGameObject().ActiveInHierarchy() && zone.CurrentCost() > 0;  // a hidden wing's zones wait unstarted
        EXPECT_EQ(!DrawnShapes(hospital.world, marking->GetGameObject()).empty(), shown) << data.id;
    }

    // Paid now: the outline goes with the zone's price.
    BuyZonePresenter& bed = hospital.Zone("bed-2");
    const auto* marking = bed.GetGameObject().GetComponentInChildren<BuyZoneMarkingLook>(true);
    ASSERT_FALSE(DrawnShapes(hospital.world, marking->GetGameObject()).empty());
    hospital.scene.player->GetTransform().SetPosition(bed.GetTransform().Position());
    for (int frame = 0; frame < 500 && bed.CurrentCost() > 0; ++frame) hospital.world.Frame(kFrame);
    hospital.world.Frame(kFrame);
    ASSERT_EQ(bed.CurrentCost(), 0);
    EXPECT_TRUE(DrawnShapes(hospital.world, marking->GetGameObject()).empty());
}

TEST(Scenery, TheShopsCounterCarriesABoardWithItsNameOverIt) {
    const DefaultHospital hospital;
    const ShopPresenter& shop = *hospital.scene.shop;
    const Engine::Text* sign = nullptr;
    for (const Engine::Text* text : shop.GetGameObject().GetComponentsInChildren<Engine::Text>(true))
        if (text->Content() == "SHOP") sign = text;
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->IsActiveAndEnabled());
    const Vec3 at = sign->GetTransform().Position();
    EXPECT_GT(at.y, 1.5f) << "the sign hangs over the counter, not on the floor";
    EXPECT_LT(Across(at, shop.GetTransform().Position()), 2.5f);
    // A board right behind the label, so the word reads on something.
    bool board = false;
    for (const Engine::Shape* shape : DrawnShapes(hospital.world, shop.GetGameObject())) {
        const auto instance = Render::ShapeBatches::Describe(*shape);
        const Vec3 centre{instance.placement[3]};
        board |= std::abs(centre.y - at.y) < 0.1f && Across(centre, at) < 0.3f && instance.size.x > 1.0f;
    }
    EXPECT_TRUE(board);
}

// Each non-empty list of a frame is a draw call: the lawn, paths, props and ghosts use the kinds the
// hospital already draws.
TEST(Scenery, TheOutsideCostsTheFrameNoBatchOfItsOwn) {
    DefaultHospital hospital;
    hospital.world.RunFrames(2, kFrame);
    const auto batches = [&] {
        Render::ShapeBatches lists;
        lists.Gather(hospital.world);
        int count = lists.Shadows().empty() ? 0 : 1;
        for (std::size_t k = 0; k < Engine::kShapeKindCount; ++k) {
            count += !lists.Opaque(static_cast<Engine::ShapeKind>(k)).empty();
            count += !lists.Translucent(static_cast<Engine::ShapeKind>(k)).empty();
        }
        return count;
    };
    const int withScenery = batches();
    hospital.scene.scenery->SetActive(false);
    EXPECT_EQ(batches(), withScenery);
    EXPECT_LE(withScenery, 8);
}

}  // namespace
}  // namespace Cradlewick::Level
