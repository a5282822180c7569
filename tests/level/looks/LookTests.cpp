// A thing's look comes from the kind its builder gives it, never from its name.
#include "level/looks/Look.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/BuyZoneView.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "level/DefaultHospital.h"
#include "level/looks/Palette.h"

namespace Cradlewick::Level {
namespace {

using Engine::Vec3;

// One shape as drawn: where its object stands under the thing's root and what it is.
struct Drawn {
    Engine::ShapeKind kind;
    Vec3 size, center, at;
    Engine::Color color;
    bool shadow, visible, active;
    bool operator==(const Drawn&) const = default;
};

void Collect(const Engine::Transform& transform, const Vec3& at, std::vector<Drawn>& drawn) {
    for (const auto& component : transform.GetGameObject().Components())
        if (const auto* shape = dynamic_cast<const Engine::Shape*>(component.get()))
            drawn.push_back({shape->_kind, shape->_size, shape->_center, at, shape->_color, shape->_blobShadow,
                             shape->_visible, transform.GetGameObject().ActiveInHierarchy()});
    for (const Engine::Transform* child : transform.Children()) Collect(*child, at + child->LocalPosition(), drawn);
}

// A bed-sized footprint every look can fit its parts into.
constexpr Footprint kRoom{ShapeKind::Box, Vec3{1.2f, 1.8f, 2.0f}, Vec3{0.0f, 0.9f, 0.0f}, Palette::Bed, true};

std::vector<Drawn> Draw(const std::string& name, Look look, const Footprint& footprint = kRoom) {
    Engine::World world;
    Engine::GameObject* object = nullptr;
    world.LoadScene([&](Engine::World& w) {
        object = &w.CreateObject(name);
        AddLook(*object, look, footprint);
    });
    std::vector<Drawn> drawn;
    Collect(object->GetTransform(), Vec3{0.0f}, drawn);
    return drawn;
}

Look LookAt(std::size_t index) { return static_cast<Look>(index); }

TEST(Look, EveryKindHasADrawingOfItsOwnAndOnlyPlainIsTheBareFootprint) {
    const std::vector<Drawn> plain = Draw("thing", Look::Plain);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].kind, kRoom.kind);
    EXPECT_EQ(plain[0].size, kRoom.size);
    EXPECT_EQ(plain[0].color, kRoom.color);

    std::vector<std::vector<Drawn>> drawings;
    for (std::size_t i = 0; i < kLookCount; ++i) {
        drawings.push_back(Draw("thing", LookAt(i)));
        EXPECT_FALSE(drawings.back().empty()) << "look " << i << " draws nothing";
    }
    // Two kinds drawn alike would mean one of them fell through to another's recipe.
    for (std::size_t i = 0; i < kLookCount; ++i)
        for (std::size_t j = i + 1; j < kLookCount; ++j)
            EXPECT_NE(drawings[i], drawings[j]) << "looks " << i << " and " << j << " are drawn alike";
}

// A floor is one slab over its whole footprint, laid out in tiles of about 2 units (never fewer than one
// each way), every other one a shade darker.
TEST(Look, AFloorIsOneSlabOverItsFootprintCheckeredInTilesOfAboutTwoUnits) {
    struct Case {
        float width, depth;
        Engine::Vec2 tiles;
    };
    const Case cases[] = {{20.0f, 14.0f, {10.0f, 7.0f}}, {7.0f, 3.0f, {4.0f, 2.0f}}, {0.8f, 2.9f, {1.0f, 1.0f}}};
    for (const Case& c : cases) {
        Engine::World world;
        Engine::GameObject* floor = nullptr;
        const Footprint footprint{ShapeKind::Slab, Vec3{c.width, 0.05f, c.depth}, Vec3{0.0f, -0.025f, 0.0f},
                                  Palette::FloorTints[0], false};
        world.LoadScene([&](Engine::World& w) {
            floor = &w.CreateObject("floor");
            AddLook(*floor, Look::Floor, footprint);
        });
        std::vector<const Engine::Shape*> shapes;
        for (const auto& component : floor->Components())
            if (const auto* shape = dynamic_cast<const Engine::Shape*>(component.get())) shapes.push_back(shape);
        ASSERT_EQ(shapes.size(), 1u) << c.width << " x " << c.depth;
        EXPECT_TRUE(floor->GetTransform().Children().empty());
        const Engine::Shape& shape = *shapes[0];
        EXPECT_EQ(shape._kind, ShapeKind::Slab);
        EXPECT_EQ(shape._size, footprint.size);
        EXPECT_EQ(shape._center, footprint.center);
        EXPECT_EQ(shape._color, footprint.color);
        EXPECT_EQ(shape._checker, c.tiles) << c.width << " x " << c.depth;
        EXPECT_FLOAT_EQ(shape._checkerShade, 0.965f);
    }
}

TEST(Look, AThingNamedLikeAnotherLookKeepsItsOwn) {
    struct Case {
        const char* name;
        Look look;
    };
    // The names the level's builders give the things of other looks.
    const Case cases[] = {
        {"Shop bed", Look::Bed},     {"ShopMarking", Look::Plain}, {"Door 1", Look::Plain},
        {"Arrow", Look::Plain},      {"TutorialArrow", Look::Bed}, {"Model", Look::Plain},
        {"Floor", Look::Wall},       {"Wall 0", Look::Floor},      {"Marking", Look::MoneyZone},
        {"MoneyZone a", Look::Plain}, {"Baby", Look::Dollar},      {"Dollar", Look::Baby},
        {"Bed", Look::Conveyor},     {"PlayerModel", Look::Mother},
    };
    for (const Case& c : cases) EXPECT_EQ(Draw(c.name, c.look), Draw("thing", c.look)) << c.name;

    // A mother's model with a footprint of another primitive is still a mother.
    const Footprint box{ShapeKind::Box, Vec3{0.6f, 1.8f, 0.6f}, Vec3{0.0f, 0.9f, 0.0f}, Palette::Gowns[0], true};
    EXPECT_GT(Draw("Crate", Look::Mother, box).size(), 1u);
}

// The label style is the builder's to give, as the look is.
TEST(Look, TheLevelsBuyZonesShowTheirCostsInLargeDigits) {
    const Testing::DefaultHospital hospital;
    ASSERT_FALSE(hospital.scene.buyZones.empty());
    for (const auto& zone : hospital.scene.buyZones) {
        const Engine::Text* cost = zone->_view->_currentCost.Get();
        ASSERT_NE(cost, nullptr) << zone->GUID();
        EXPECT_EQ(cost->_style, Engine::TextStyle::Large) << zone->GUID();
    }
}

}  // namespace
}  // namespace Cradlewick::Level
