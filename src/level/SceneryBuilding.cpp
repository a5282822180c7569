#include "level/SceneryBuilding.h"

#include <string>

#include <glm/common.hpp>

#include "level/LevelGeometry.h"
#include "level/looks/LockedAreaLook.h"
#include "level/looks/Look.h"
#include "level/looks/Palette.h"

namespace Cradlewick::Level {
namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::World;

// Heights under the floors (whose tops are at 0, 0.05 thick): the lawn, the paths on it, the ghosts of
// the areas to come on both; each top a little over the one below, so none fights another for depth.
constexpr float kLawnTop = -0.07f;
constexpr float kPathTop = -0.055f;
constexpr float kGhostTop = -0.06f;

GameObject& Placed(World& world, const std::string& name, const Vec2& at, float yaw, Transform& parent) {
    GameObject& object = world.CreateObject(name, &parent);
    object.GetTransform().SetPosition(OnFloor(at));
    object.GetTransform().SetEulerAngles(Vec3{0.0f, yaw, 0.0f});
    return object;
}

// A flat footprint of `rect` whose top lies at `top`.
Footprint Flat(const FloorRect& rect, float top, float thickness, const Engine::Color& color) {
    return {ShapeKind::Slab, Vec3{rect.size.x, thickness, rect.size.y}, Vec3{0.0f, top - 0.5f * thickness, 0.0f}, color,
            false};
}

struct PropLook {
    const char* name;
    Look look;
    Vec3 size;  // at scale 1
    Engine::Color color;
};

PropLook LookOf(PropKind kind) {
    switch (kind) {
        case PropKind::Tree: return {"tree", Look::Tree, Vec3{1.8f, 3.2f, 1.8f}, Palette::Leaves};
        case PropKind::Bush: return {"bush", Look::Bush, Vec3{1.4f, 0.8f, 1.0f}, Palette::BushLeaves};
        case PropKind::Bench: return {"bench", Look::Bench, Vec3{1.8f, 0.9f, 0.6f}, Palette::Wood};
        case PropKind::Ambulance: return {"ambulance", Look::Ambulance, Vec3{2.0f, 1.9f, 4.2f}, Palette::Ambulance};
        case PropKind::Lamp: return {"lamp", Look::Lamp, Vec3{0.25f, 2.8f, 0.25f}, Palette::LampPost};
    }
    return LookOf(PropKind::Tree);
}

void BuildOutside(World& world, const SceneryData& scenery, Transform& root) {
    // One slab: the lawn is even, and the props and paths on it show the camera's moves.
    AddLook(Placed(world, "Lawn", scenery.ground.center, scenery.ground.yaw, root), Look::Plain,
            Flat(scenery.ground, kLawnTop, 0.04f, Palette::Lawn));
    for (std::size_t i = 0; i < scenery.paths.size(); ++i) {
        const FloorRect& path = scenery.paths[i];
        AddLook(Placed(world, "Path " + std::to_string(i), path.center, path.yaw, root), Look::Path,
                Flat(path, kPathTop, 0.02f, Palette::PathStone));
    }
    for (std::size_t i = 0; i < scenery.props.size(); ++i) {
        const PropData& prop = scenery.props[i];
        const PropLook look = LookOf(prop.kind);
        const Vec3 size = look.size * prop.scale;
        GameObject& object =
            Placed(world, std::string("Prop ") + look.name + " " + std::to_string(i), prop.at, prop.yaw, root);
        AddLook(object, look.look, {ShapeKind::Box, size, Vec3{0.0f, 0.5f * size.y, 0.0f}, look.color, true});
    }
}

}  // namespace

void BuildScenery(World& world, const LevelData& level, LevelScene& scene) {
    GameObject& root = world.CreateObject("Scenery");
    scene.scenery = &root;
    if (level.scenery) BuildOutside(world, *level.scenery, root.GetTransform());
    for (std::size_t i = 0; i < level.areas.size(); ++i) {
        const AreaData& area = level.areas[i];
        if (!area.hidden) continue;
        GameObject& ghost = Placed(world, "Locked " + area.id, area.floor.center, area.floor.yaw, root.GetTransform());
        const Engine::Color tint = Palette::FloorTints[i % std::size(Palette::FloorTints)];
        AddLook(ghost, Look::LockedArea, Flat(area.floor, kGhostTop, 0.01f, glm::mix(Palette::Lawn, tint, 0.55f)));
        ghost.AddComponent<LockedAreaLook>()._area = scene.areas.at(area.id);
    }
}

}  // namespace Cradlewick::Level
