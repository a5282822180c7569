// Which shapes a frame draws, in which batch, placed where.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Material.h"
#include "render/ParticleBursts.h"
#include "render/CameraView.h"
#include "render/ShapeBatches.h"

namespace Cradlewick::Render {
namespace {

using Engine::ShapeKind;

// The default colour is opaque white, which puts the shape in its kind's opaque list. An alpha
// between 0 and 1 moves it to the translucent list, and an alpha of 0 leaves it out. The reference
// lets a test adjust further fields.
Engine::Shape& AddShape(Engine::GameObject& object, ShapeKind kind, Engine::Color color = {1, 1, 1, 1}) {
    auto& shape = object.AddComponent<Engine::Shape>();
    shape._kind = kind;
    shape._color = color;
    return shape;
}

TEST(ShapeBatches, OneListPerKindWithOnlyTheShapesThatShow) {
    Engine::World world;
    Engine::Shape* hiddenShape = nullptr;
    Engine::GameObject* inactiveParent = nullptr;
    Engine::Shape* disabled = nullptr;
    world.LoadScene([&](Engine::World& w) {
        AddShape(w.CreateObject("box 1"), ShapeKind::Box);
        AddShape(w.CreateObject("box 2"), ShapeKind::Box);
        AddShape(w.CreateObject("capsule"), ShapeKind::Capsule);
        AddShape(w.CreateObject("zone"), ShapeKind::Slab, {0.4f, 0.8f, 0.5f, 0.45f});
        AddShape(w.CreateObject("gone"), ShapeKind::Sphere, {1, 1, 1, 0});
        hiddenShape = &AddShape(w.CreateObject("hidden"), ShapeKind::Sphere);
        hiddenShape->_visible = false;
        inactiveParent = &w.CreateObject("locked area");
        AddShape(w.CreateObject("locked floor", &inactiveParent->GetTransform()), ShapeKind::Slab);
        disabled = &AddShape(w.CreateObject("off"), ShapeKind::Cylinder);
        AddShape(w.CreateObject("flat"), ShapeKind::Slab)._size = {0.0f, 1.0f, 1.0f};
    });
    inactiveParent->SetActive(false);
    disabled->SetEnabled(false);

    ShapeBatches batches;
    batches.Gather(world);
    EXPECT_EQ(batches.Opaque(ShapeKind::Box).size(), 2u);
    EXPECT_EQ(batches.Opaque(ShapeKind::Capsule).size(), 1u);
    EXPECT_EQ(batches.Opaque(ShapeKind::Slab).size(), 0u);
    EXPECT_EQ(batches.Translucent(ShapeKind::Slab).size(), 1u);
    EXPECT_EQ(batches.Opaque(ShapeKind::Sphere).size(), 0u);
    EXPECT_EQ(batches.Opaque(ShapeKind::Cylinder).size(), 0u);
    EXPECT_EQ(batches.InstanceCount(), 4u);

    // Unlocking the area and showing the hidden one bring them back in the next frame's lists.
    inactiveParent->SetActive(true);
    hiddenShape->_visible = true;
    disabled->SetEnabled(true);
    batches.Gather(world);
    EXPECT_EQ(batches.Opaque(ShapeKind::Slab).size(), 1u);
    EXPECT_EQ(batches.Opaque(ShapeKind::Sphere).size(), 1u);
    EXPECT_EQ(batches.Opaque(ShapeKind::Cylinder).size(), 1u);
    EXPECT_EQ(batches.InstanceCount(), 7u);

    world.RunBetweenFrames([&] { world.UnloadScene(); });
    batches.Gather(world);
    EXPECT_EQ(batches.InstanceCount(), 0u);
}

// Parent and child both carry a scale and the child is also turned, so a wrong order of scaling,
// rotating and translating would show in the numbers.
TEST(ShapeBatches, AnInstanceCarriesTheWorldPlacementOfTheShapesCentre) {
    Engine::World world;
    Engine::Shape* shape = nullptr;
    world.LoadScene([&](Engine::World& w) {
        Engine::GameObject& parent = w.CreateObject("parent");
        parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        Engine::GameObject& child = w.CreateObject("child", &parent.GetTransform());
        child.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        child.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        child.GetTransform().SetLocalScale({1.0f, 0.5f, 3.0f});
        shape = &AddShape(child, ShapeKind::Box, {0.2f, 0.4f, 0.6f, 1.0f});
        shape->_size = {1.0f, 2.0f, 0.5f};
        shape->_center = {0.0f, 1.0f, 1.0f};  // local: up one, forward one (forward is world +x now)
    });
    const ShapeInstance instance = ShapeBatches::Describe(*shape);
    // Position: the child at (10, 0, 2); its centre offset scaled by 2 x (1, 0.5, 3) and turned to +x.
    const Engine::Vec3 centre{instance.placement[3]};
    // The scale product is (2, 1, 6), which makes the offset (0, 1, 6). Turned by 90 degrees about
    // y it is (6, 1, 0), and added to the child's (10, 0, 2) it gives (16, 1, 2).
    EXPECT_NEAR(centre.x, 16.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 1.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 2.0f, 1e-4f);
    // The size takes the world scale; the placement keeps the rotation only.
    EXPECT_NEAR(instance.size.x, 2.0f, 1e-4f);
    // The local size (1, 2, 0.5) times (2, 1, 6) is (2, 2, 3).
    EXPECT_NEAR(instance.size.y, 2.0f, 1e-4f);
    EXPECT_NEAR(instance.size.z, 3.0f, 1e-4f);
    EXPECT_NEAR(instance.placement[2].x, 1.0f, 1e-5f);  // local forward along world +x
    // A unit column shows that no scale is left in the matrix; with the size already holding it,
    // it would otherwise count twice.
    EXPECT_NEAR(glm::length(Engine::Vec3{instance.placement[0]}), 1.0f, 1e-5f);
    EXPECT_EQ(instance.color, (Engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    // A shape without a material has a stripe scale of zero.
    EXPECT_EQ(instance.stripes.y, 0.0f);
}

// The x of stripes is the fractional part of the offset's y, and the y of stripes is the texture
// scale's y, which is 1 until it is set.
TEST(ShapeBatches, ABeltScrollsItsStripesByTheFractionOfItsOffset) {
    Engine::World world;
    Engine::Shape* shape = nullptr;
    Engine::Material* material = nullptr;
    world.LoadScene([&](Engine::World& w) {
        Engine::GameObject& belt = w.CreateObject("belt");
        material = &belt.AddComponent<Engine::Material>();
        shape = &AddShape(belt, ShapeKind::Slab);
        // Describe gets the offset and scale through this pointer, so it must be set for the belt
        // to show stripes.
        shape->_material = material;
    });
    material->SetTextureOffset("_MainTex", {0.0f, 1234.25f});
    EXPECT_FLOAT_EQ(ShapeBatches::Describe(*shape).stripes.x, 0.25f);
    EXPECT_FLOAT_EQ(ShapeBatches::Describe(*shape).stripes.y, 1.0f);
    // The fraction is measured from the next lower whole number: -0.75 lies 0.25 above -1, so the
    // result is 0.25 and the pattern runs on without a jump across zero.
    material->SetTextureOffset("_MainTex", {0.0f, -0.75f});
    material->SetTextureScale("_MainTex", {1.0f, 3.0f});
    EXPECT_FLOAT_EQ(ShapeBatches::Describe(*shape).stripes.x, 0.25f);
    EXPECT_FLOAT_EQ(ShapeBatches::Describe(*shape).stripes.y, 3.0f);
}

// A floor drawn as one slab carries its tiles and the shade of every other one; a shape with no whole
// tile both ways (or a belt) carries none, so the shader never lays a checker of zero tiles.
TEST(ShapeBatches, ACheckeredSlabCarriesItsTilesAndShadeAndOnlyWithAWholeTileBothWays) {
    struct Case {
        Engine::Vec2 checker;
        bool belt;
        glm::vec3 expected;  // tiles across x and z, shade
    };
    const Case cases[] = {
        {{5.0f, 3.0f}, false, {5.0f, 3.0f, 0.965f}},
        {{1.0f, 1.0f}, true, {1.0f, 1.0f, 0.965f}},
        {{0.0f, 0.0f}, true, {0.0f, 0.0f, 0.0f}},
        {{4.0f, 0.0f}, false, {0.0f, 0.0f, 0.0f}},
        {{0.5f, 2.0f}, false, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Engine::World world;
        Engine::Shape* shape = nullptr;
        world.LoadScene([&](Engine::World& w) {
            Engine::GameObject& floor = w.CreateObject("floor");
            floor.GetTransform().SetLocalScale({0.5f, 1.0f, 0.5f});  // an area growing in keeps its tiles
            shape = &AddShape(floor, ShapeKind::Slab);
            shape->_size = {10.0f, 0.05f, 6.0f};
            shape->_checker = c.checker;
            shape->_checkerShade = 0.965f;
            if (c.belt) shape->_material = &floor.AddComponent<Engine::Material>();
        });
        const ShapeInstance instance = ShapeBatches::Describe(*shape);
        EXPECT_EQ(glm::vec3(instance.stripes.z, instance.stripes.w, instance.size.w), c.expected)
            << c.checker.x << " x " << c.checker.y;
        EXPECT_FLOAT_EQ(instance.size.x, 5.0f);
        EXPECT_FLOAT_EQ(instance.stripes.y, c.belt ? 1.0f : 0.0f);
    }
}

// In a shadow's disc, x and y hold the world x and z and z holds the strength. The axes hold the
// shape's x axis in their first two components and its z axis in the last two, both as world x and
// z.
TEST(ShapeBatches, BlobShadowsFollowTheShapeAndFadeAsItRises) {
    Engine::World world;
    Engine::Shape* shape = nullptr;
    world.LoadScene([&](Engine::World& w) {
        Engine::GameObject& player = w.CreateObject("player");
        player.GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
        shape = &AddShape(player, ShapeKind::Capsule);
        shape->_size = {0.8f, 1.8f, 0.6f};
        shape->_center = {0.0f, 0.9f, 0.0f};
        shape->_blobShadow = true;
        AddShape(w.CreateObject("no shadow"), ShapeKind::Box);
    });
    ShapeBatches batches;
    batches.Gather(world);
    ASSERT_EQ(batches.Shadows().size(), 1u);
    // Copied, because the next gather refills the list and the values are compared with the raised
    // shape later.
    const ShadowInstance onFloor = batches.Shadows()[0];
    EXPECT_FLOAT_EQ(onFloor.disc.x, 3.0f);
    EXPECT_FLOAT_EQ(onFloor.disc.y, -2.0f);
    EXPECT_GT(onFloor.disc.z, 0.0f);
    // Wider than the footprint's halves, along the shape's own axes.
    EXPECT_GT(onFloor.axes.x, 0.4f);
    // The shape is not turned yet, so its x axis has no part along world z. The halves to exceed
    // are 0.8 / 2 = 0.4 and 0.6 / 2 = 0.3.
    EXPECT_FLOAT_EQ(onFloor.axes.y, 0.0f);
    EXPECT_GT(onFloor.axes.w, 0.3f);
    EXPECT_GT(onFloor.axes.x, onFloor.axes.w);

    shape->GetTransform().SetPosition({3.0f, 1.0f, -2.0f});
    shape->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // the long axis now along z
    batches.Gather(world);
    const ShadowInstance raised = batches.Shadows()[0];
    // One unit up the shadow is weaker than on the floor; ten units up its strength is exactly
    // zero, though the entry remains in the list.
    EXPECT_LT(raised.disc.z, onFloor.disc.z);
    EXPECT_NEAR(raised.axes.x, 0.0f, 1e-5f);
    EXPECT_LT(raised.axes.y, -0.4f);  // the shape's x axis points along world -z
    shape->GetTransform().SetPosition({3.0f, 10.0f, -2.0f});
    batches.Gather(world);
    EXPECT_EQ(batches.Shadows()[0].disc.z, 0.0f);
}

// Two of the five spheres lie inside the view. At z = 10 it reaches 10 x tan(30°) = 5.77 to each
// side, so x = 3.9 is in and x = 40 is out.
TEST(ShapeBatches, ShapesOutsideTheViewAreCulledButKeepTheirShadows) {
    Engine::World world;
    world.LoadScene([&](Engine::World& w) {
        const Engine::Vec3 places[] = {{0, 0, 10}, {0, 0, -10}, {40, 0, 10}, {0, 0, 500}, {3.9f, 0, 10}};
        for (const Engine::Vec3& place : places) {
            Engine::GameObject& object = w.CreateObject("thing");
            object.GetTransform().SetPosition(place);
            AddShape(object, ShapeKind::Sphere)._blobShadow = true;
        }
    });
    // Looking along +z with 60 degrees vertically on a square screen: the half-width at z = 10 is 5.77.
    const CameraView view = CameraView::FromPose({Engine::Vec3{0.0f}, Engine::kIdentityRotation, 60.0f}, {500, 500});
    ShapeBatches batches;
    // Culling happens only when a matrix is passed; the calls without one list shapes wherever
    // they are.
    batches.Gather(world, &view.viewProjection);
    EXPECT_EQ(batches.Opaque(ShapeKind::Sphere).size(), 2u);  // ahead, and the one just inside the edge
    EXPECT_EQ(batches.CulledCount(), 3u);                      // behind, far aside, beyond the far plane
    // Shadows skip the view test, since an object just off the screen can still cast one that
    // reaches into it.
    EXPECT_EQ(batches.Shadows().size(), 5u);

    // A shape overlapping the edge of the view is kept.
    EXPECT_TRUE(ShapeBatches::MayShow(view.viewProjection, {6.2f, 0.0f, 10.0f}, 1.0f));
    // At x = 6.2 the centre is 0.43 past the edge, or about 0.37 measured square to the slanted
    // side plane. A radius of 1 reaches back over it, a radius of 0.1 does not.
    EXPECT_FALSE(ShapeBatches::MayShow(view.viewProjection, {6.2f, 0.0f, 10.0f}, 0.1f));
}

// With a view, each kind's opaque shapes come in the order they are drawn: those big enough on screen
// for the fine mesh first, then the small far ones, each group nearest first, and a wide shape (the lawn
// under the floors) after the smaller ones in front of its far side.
TEST(ShapeBatches, WithAViewOpaqueShapesComeFineFirstThenCoarseEachNearestFirst) {
    Engine::World world;
    const auto place = [](Engine::World& w, ShapeKind kind, Engine::Vec3 at, Engine::Vec3 size) {
        Engine::GameObject& object = w.CreateObject("thing");
        object.GetTransform().SetPosition(at);
        AddShape(object, kind)._size = size;
    };
    world.LoadScene([&](Engine::World& w) {
        for (const float z : {10.0f, 100.0f, 5.0f, 60.0f}) place(w, ShapeKind::Box, {0, 0, z}, {1, 1, 1});
        place(w, ShapeKind::Slab, {0, -0.2f, 10}, {40, 0.1f, 40});    // the lawn
        place(w, ShapeKind::Slab, {0, 0, 10}, {2, 0.1f, 2});          // a floor tile
        place(w, ShapeKind::Slab, {0, 0.06f, 10}, {1, 0.02f, 1});     // a marking on it
        place(w, ShapeKind::Slab, {0, 0, 100}, {0.5f, 0.02f, 0.5f});  // far off: slabs have one mesh
    });
    // 60 degrees vertically on 500 pixels: a unit at depth d spans 433 / d pixels, so the boxes at 5
    // and 10 are wide enough for the fine mesh and those at 60 and 100 are not.
    const CameraView view = CameraView::FromPose({Engine::Vec3{0.0f}, Engine::kIdentityRotation, 60.0f}, {500, 500});
    ShapeBatches batches;
    batches.Gather(world, &view.viewProjection, view.viewport.y);
    const auto depths = [&](ShapeKind kind) {
        std::vector<float> z;
        for (const ShapeInstance& instance : batches.Opaque(kind)) z.push_back(instance.placement[3].z);
        return z;
    };
    EXPECT_EQ(depths(ShapeKind::Box), (std::vector<float>{5, 10, 60, 100}));
    EXPECT_EQ(batches.FineCount(ShapeKind::Box), 2u);
    std::vector<float> widths;
    for (const ShapeInstance& instance : batches.Opaque(ShapeKind::Slab)) widths.push_back(instance.size.x);
    EXPECT_EQ(widths, (std::vector<float>{1, 2, 40, 0.5f}));
    EXPECT_EQ(batches.FineCount(ShapeKind::Slab), 4u);

    // Without a view nothing is known of the screen: every shape gets the fine mesh.
    batches.Gather(world);
    EXPECT_EQ(batches.FineCount(ShapeKind::Box), 4u);
    EXPECT_EQ(batches.FineCount(ShapeKind::Slab), 4u);
}

// A bevelled box takes the fine mesh only while its bevel is wide enough on screen to show the rounding,
// however long the box; a ball keeps it while it is big enough, since its whole outline is round.
TEST(ShapeBatches, ABoxWhoseBevelIsUnderTwoAndAHalfPixelsIsDrawnCoarseHoweverLargeItIs) {
    // 60 degrees vertically on 500 pixels: a unit at depth d spans 433 / d pixels; a box's bevel is
    // 0.06 unless a fifth of its smallest extent is less.
    struct Case {
        ShapeKind kind;
        Engine::Vec3 size;
        float depth;
        bool fine;
    } cases[] = {
        {ShapeKind::Box, {1, 1, 1}, 8, true},          // bevel 3.2 pixels
        {ShapeKind::Box, {1, 1, 1}, 12, false},        // 2.2 pixels, the box 36 across
        {ShapeKind::Box, {20, 0.34f, 0.4f}, 12, false},  // a wall's long stripe, 700 pixels long
        {ShapeKind::Box, {20, 0.34f, 0.4f}, 8, true},
        {ShapeKind::Box, {0.3f, 0.3f, 0.3f}, 8, false},  // small: 8 pixels across its half
        {ShapeKind::Sphere, {1, 1, 1}, 12, true},      // 18 pixels across its half
    };
    const CameraView view = CameraView::FromPose({Engine::Vec3{0.0f}, Engine::kIdentityRotation, 60.0f}, {500, 500});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size.x << " x " << c.size.y << " x " << c.size.z << " at " << c.depth);
        Engine::World world;
        world.LoadScene([&](Engine::World& w) {
            Engine::GameObject& object = w.CreateObject("thing");
            object.GetTransform().SetPosition({0, 0, c.depth});
            AddShape(object, c.kind)._size = c.size;
        });
        ShapeBatches batches;
        batches.Gather(world, &view.viewProjection, view.viewport.y);
        ASSERT_EQ(batches.Opaque(c.kind).size(), 1u);
        EXPECT_EQ(batches.FineCount(c.kind), c.fine ? 1u : 0u);
    }
}

// An effect that starts playing throws its confetti up and out; the pieces fall back, shrink and are
// gone after the burst's life. An effect never played, or switched off, draws nothing.
TEST(ShapeBatches, AnEffectThatStartsPlayingBurstsIntoConfettiThatFallsShrinksAndGoes) {
    Engine::World world;
    Engine::ParticleEffect* built = nullptr;
    {
        Engine::World::BuildScope scope(world);
        built = &world.CreateObject("Unlock").AddComponent<Engine::ParticleEffect>();
        built->_playOnAwake = false;
        built->GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
    }
    Engine::ParticleEffect& effect = *built;
    ShapeBatches batches;
    const auto pieces = [&] {
        batches.Gather(world);
        return batches.Opaque(ShapeKind::Box);
    };
    EXPECT_TRUE(pieces().empty()) << "never played";

    effect.Play();
    const auto start = pieces();
    ASSERT_EQ(start.size(), std::size_t(effect._pieces));
    for (const ShapeInstance& piece : start)
        EXPECT_NEAR(glm::distance(glm::vec3(piece.placement[3]), glm::vec3(3.0f, 0.6f, -2.0f)), 0.0f, 1e-4f);

    // The burst stays where it was thrown: moving its object (the player's pickup effect) moves none.
    effect.GetTransform().SetPosition({-20.0f, 0.0f, 40.0f});
    for (int frame = 0; frame < 15; ++frame) world.Frame(1.0f / 60.0f);  // a quarter second in
    const auto flying = pieces();
    ASSERT_EQ(flying.size(), start.size());
    float spread = 0.0f, highest = 0.0f;
    for (const ShapeInstance& piece : flying) {
        const glm::vec3 at(piece.placement[3]);
        spread = std::max(spread, glm::distance(glm::vec2(at.x, at.z), glm::vec2(3.0f, -2.0f)));
        highest = std::max(highest, at.y);
        EXPECT_LE(piece.size.x, start.front().size.x);
    }
    EXPECT_GT(spread, 0.4f);
    EXPECT_GT(highest, 0.6f);

    for (int frame = 0; frame < 60; ++frame) world.Frame(1.0f / 60.0f);  // past the burst's life (1.25 s in)
    EXPECT_TRUE(pieces().empty()) << "the burst is over";

    effect.Stop();
    effect.Play();
    EXPECT_EQ(pieces().size(), std::size_t(effect._pieces)) << "played again";
    effect.GetGameObject().SetActive(false);
    EXPECT_TRUE(pieces().empty()) << "switched off";
}

}  // namespace
}  // namespace Cradlewick::Render
