// Building the mesh from floors and furniture, and the point-on-mesh query.
#include <gtest/gtest.h>

#include <limits>

#include "base/Errors.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTestWorld.h"

namespace Engine::Testing {
namespace {

// Each point in the table is tested against one build of three floors and one box. A floor is
// given by its centre and full size, so the first spans -5 to 5 on x and z. The mesh covers only
// places where an agent's middle may stand, which is why points near an edge or the box fail
// although there is floor below them.
TEST(NavMeshBuild, FloorsAndFurnitureDecideWhereThePointsOnTheMeshAre) {
    NavMeshInput input;
    input.floors.push_back({Vec3{0.0f, 0.0f, 0.0f}, Vec2{10.0f, 10.0f}});
    input.floors.push_back({Vec3{8.0f, 0.0f, 0.0f}, Vec2{6.0f, 2.0f}});  // a hidden room's corridor, still built
    // Turned by 45 degrees, the 4 by 4 square has its corners on the axes, 2.83 from its centre. A
    // point is inside when its x and z offsets add up to less than that: (1.5, 1.5) gives 3.0 and
    // falls outside, while (0, 1.5) is well within.
    input.floors.push_back({Vec3{0.0f, 3.0f, 20.0f}, Vec2{4.0f, 4.0f}, 45.0f});  // raised and turned
    // The box covers x from -4 to -2, so the table's x of -1.9 is 0.1 from its side and -1.3 is
    // 0.7 from it.
    input.furniture.push_back({Vec3{-3.0f, 0.5f, -3.0f}, Vec3{2.0f, 1.0f, 2.0f}});
    NavMesh mesh;
    EXPECT_FALSE(mesh.IsOnMesh({0.0f, 0.0f, 0.0f})) << "nothing before the build";
    mesh.Build(input);
    ASSERT_TRUE(mesh.IsBuilt());

    struct Case {
        Vec3 point;
        bool onMesh;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, true},
        {{4.5f, 0.0f, 3.0f}, true},     // 0.5 m inside the edge
        {{4.8f, 0.0f, 3.0f}, false},    // closer to the edge than the agent radius
        {{10.0f, 0.0f, 0.0f}, true},    // the corridor
        {{-3.0f, 0.0f, -3.0f}, false},  // under the furniture
        {{-1.9f, 0.0f, -3.0f}, false},  // beside it, within the agent radius
        {{-1.3f, 0.0f, -3.0f}, true},
        {{0.0f, 3.0f, 20.0f}, true},
        {{1.5f, 3.0f, 21.5f}, false},   // a corner of the unturned square, outside the turned one
        {{0.0f, 3.0f, 21.5f}, true},
        {{0.0f, 1.5f, 0.0f}, false},    // well above the floor
        {{30.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mesh.IsOnMesh(c.point), c.onMesh) << c.point.x << ", " << c.point.y << ", " << c.point.z;

    // The starting point is off the mesh on two counts, too near the edge and 0.3 above the floor,
    // so the answer has to move both sideways and down.
    const auto nearest = mesh.FindNearestPoint({4.8f, 0.3f, 3.0f}, {0.5f, 1.0f, 0.5f});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_FLOAT_EQ(nearest->y, 0.0f) << "at floor height";
    EXPECT_NEAR(nearest->x, 4.6f, 0.21f) << "the agent radius inside the edge, to a cell";
    const auto raised = mesh.FindNearestPoint({0.0f, 3.0f, 20.0f}, {0.5f, 1.0f, 0.5f});
    ASSERT_TRUE(raised.has_value());
    EXPECT_FLOAT_EQ(raised->y, 3.0f);
}

TEST(NavMeshBuild, FloorsTooFarApartForTheTileCountsAreRefusedBeforeTheGridIsCounted) {
    // Still finite, as the largest float is about 3.4e38, so a test for infinity alone would let
    // it through. Converting a number of this size to an int is undefined in C++, so the refusal
    // has to come before that.
    const float huge = 3.0e38f;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec3 far;
    } cases[] = {
        {"ten kilometres", {10'000.0f, 0.0f, 10'000.0f}},
        {"beyond an int of cells", {huge, 0.0f, 0.0f}},
        {"not finite", {inf, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        NavMeshInput input;
        input.floors.push_back({Vec3{0.0f}, Vec2{4.0f, 4.0f}});
        input.floors.push_back({c.far, Vec2{4.0f, 4.0f}});
        // A new mesh for each case, so that IsBuilt below tells only of the build that has just
        // thrown.
        NavMesh mesh;
        EXPECT_THROW(mesh.Build(input), Cradlewick::Model::InvalidOperationError) << c.name;
        EXPECT_FALSE(mesh.IsBuilt()) << c.name;
    }
}

NavMeshInput RoomsWithFurniture() {
    NavMeshInput input;
    input.floors.push_back({Vec3{0.0f, 0.0f, 0.0f}, Vec2{10.0f, 10.0f}});
    input.floors.push_back({Vec3{8.0f, 0.0f, 0.0f}, Vec2{6.0f, 2.0f}});
    input.floors.push_back({Vec3{0.0f, 3.0f, 20.0f}, Vec2{4.0f, 4.0f}, 45.0f});
    // Turned by 30 degrees, its furthest corner reaches z = -9 + 4 cos 30 + 1.5 sin 30 = -4.79,
    // just past the first floor's edge at -5.
    input.floors.push_back({Vec3{0.0f, 0.2f, -9.0f}, Vec2{3.0f, 8.0f}, 30.0f});  // overlaps the first, a step up
    input.furniture.push_back({Vec3{-3.0f, 0.5f, -3.0f}, Vec3{2.0f, 1.0f, 2.0f}});
    return input;
}

TEST(NavMeshBuild, ACopyAnswersAsItsOriginalAndIsCutAlone) {
    NavMesh built;
    built.Build(RoomsWithFurniture());
    NavMesh copy;
    copy.CopyFrom(built);
    ASSERT_TRUE(copy.IsBuilt());
    EXPECT_EQ(copy.Input(), built.Input());
    const Vec3 points[] = {{0.0f, 0.0f, 0.0f}, {4.5f, 0.0f, 3.0f}, {10.0f, 0.0f, 0.0f}, {-1.3f, 0.0f, -3.0f},
                           {0.0f, 3.0f, 21.5f}, {0.5f, 0.2f, -10.0f}, {-4.0f, 0.0f, 4.0f}};
    // Takes the pairs in both directions, and each point to itself. Comparing the status as well
    // means the two meshes must also agree where no full path is found.
    for (const Vec3& from : points)
        for (const Vec3& to : points) {
            const NavPath a = built.FindPath(from, to), b = copy.FindPath(from, to);
            EXPECT_EQ(a.status, b.status);
            EXPECT_EQ(a.corners, b.corners) << "from " << from.x << ", " << from.z << " to " << to.x << ", " << to.z;
        }
    for (const Vec3& point : points) {
        const auto a = built.FindNearest(point, {1.0f, 2.0f, 1.0f}), b = copy.FindNearest(point, {1.0f, 2.0f, 1.0f});
        // Stops here if only one mesh finds a point, since b is read below on the strength of a
        // having a value.
        ASSERT_EQ(a.has_value(), b.has_value());
        if (a) {
            EXPECT_EQ(a->poly, b->poly) << "the same polygons, as a second build would give";
        }
    }

    // The obstacle cuts the mesh once ApplyObstacleChanges has run, so the order is add, apply,
    // query.
    ASSERT_NE(copy.AddBoxObstacle({0.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 1.0f}, 0.0f), 0u);
    EXPECT_TRUE(copy.ApplyObstacleChanges());
    EXPECT_FALSE(copy.IsOnMesh({0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(built.IsOnMesh({0.0f, 0.0f, 0.0f})) << "the original keeps its floor";

    // The point at x = 4.5 is 0.5 from the edge: enough for the default radius, too little for
    // 0.8. Polygons taken over from the original would still contain it.
    NavMeshSettings wide;
    wide.agentRadius = 0.8f;
    NavMesh other(wide);
    other.CopyFrom(built);
    EXPECT_FALSE(other.IsOnMesh({4.5f, 0.0f, 3.0f})) << "built anew for its own, wider agents";
    EXPECT_TRUE(built.IsOnMesh({4.5f, 0.0f, 3.0f}));
}

// A walker's floor look-up through the hint of her polygon answers as the look-up among every floor,
// wherever she stands, as she walks from polygon to polygon, and after the mesh is built anew.
TEST(NavMeshBuild, FloorHeightThroughAPolygonsHintIsTheFloorsOwn) {
    NavMesh mesh;
    mesh.Build(RoomsWithFurniture());
    // One hint serves the whole sweep, so it often comes from another polygon, or another floor,
    // than the one asked about.
    NavFloorHint hint;
    int hinted = 0;
    for (float x = -6.0f; x <= 12.0f; x += 0.37f)
        for (float z = -14.0f; z <= 23.0f; z += 0.41f)
            for (float y : {0.0f, 0.2f, 3.0f}) {
                const auto found = mesh.FindNearest({x, y, z}, {0.3f, 0.5f, 0.3f});
                if (!found) continue;
                ++hinted;
                // The second probe lies 0.36 m from the found point and may have left the polygon
                // that is still passed with it.
                const Vec3 probes[] = {found->position, found->position + Vec3{0.3f, 0.0f, -0.2f}};
                for (const Vec3& p : probes)
                    ASSERT_EQ(mesh.ToFloor(p, found->poly, hint), mesh.ToFloor(p)) << p.x << ", " << p.y << ", " << p.z;
            }
    // Points without a polygon nearby are skipped, so this keeps the sweep from passing with next
    // to nothing compared.
    EXPECT_GT(hinted, 500);

    const auto before = mesh.FindNearest({0.0f, 0.0f, 0.0f}, {0.3f, 0.5f, 0.3f});
    ASSERT_TRUE(before);
    // Leaves the hint filled from the old floor at height 0, so that using it after the rebuild
    // would give 0 instead of 1.
    EXPECT_FLOAT_EQ(mesh.ToFloor(before->position, before->poly, hint).y, 0.0f);
    mesh.Build(OneFloor({10.0f, 10.0f}, 1.0f));
    const auto after = mesh.FindNearest({0.0f, 1.0f, 0.0f}, {0.3f, 0.5f, 0.3f});
    ASSERT_TRUE(after);
    EXPECT_FLOAT_EQ(mesh.ToFloor(after->position, after->poly, hint).y, 1.0f) << "a hint of the old mesh is not used";
}

TEST(NavMeshBuild, EmptyInputBuildsNothing) {
    NavMesh mesh;
    mesh.Build({});
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_EQ(mesh.FindPath({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}).status, NavPathStatus::Invalid);
}

// No frame runs between the rebuild and the checks, so the agent must be lifted from height 0 to
// 1, and its path dropped, by the time Build returns.
TEST(NavMeshBuild, SurfaceRebuildPutsSwitchedOnAgentsOnTheNewMesh) {
    NavTestWorld nav(OneFloor({10.0f, 10.0f}));
    NavAgent& agent = nav.AddAgent({2.0f, 0.0f, 2.0f});
    agent.SetDestination({-2.0f, 0.0f, 2.0f});
    nav.surface->Build(OneFloor({10.0f, 10.0f}, 1.0f));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FLOAT_EQ(agent.GetTransform().Position().y, 1.0f);
}

TEST(NavMeshBuild, OneSurfacePerWorld) {
    NavTestWorld nav(OneFloor());
    EXPECT_EQ(NavMeshSurface::Of(nav.world), nav.surface);
    EXPECT_THROW(nav.world.CreateObject("Second").AddComponent<NavMeshSurface>(),
                 Cradlewick::Model::InvalidOperationError);
}

}  // namespace
}  // namespace Engine::Testing
