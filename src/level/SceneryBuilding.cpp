#include "level/SceneryBuilding.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// A rectangle in the lawn's own frame, from corner `lo` to corner `hi`.
struct Span {
    Vec2 lo;
    Vec2 hi;
};

// The lawn minus the rectangles the floors (or the ghosts of wings to come) cover, as few rectangles:
// the cuts of all edges make a grid; the free cells of a row join into runs, and a run joins the one
// below it when both have the same ends. Under the building the floors hide the lawn anyway, and
// filling it there costs the frame a full layer of pixels.
std::vector<Span> FreeSpans(const Span& lawn, const std::vector<Span>& holes) {
    std::vector<float> xs{lawn.lo.x, lawn.hi.x};
    std::vector<float> zs{lawn.lo.y, lawn.hi.y};
    for (const Span& hole : holes) {
        xs.insert(xs.end(), {hole.lo.x, hole.hi.x});
        zs.insert(zs.end(), {hole.lo.y, hole.hi.y});
    }
    for (auto* cuts : {&xs, &zs}) {
        std::sort(cuts->begin(), cuts->end());
        cuts->erase(std::unique(cuts->begin(), cuts->end()), cuts->end());
    }
    const auto covered = [&](float x, float z) {
        return std::any_of(holes.begin(), holes.end(), [&](const Span& h) {
            return x > h.lo.x && x < h.hi.x && z > h.lo.y && z < h.hi.y;
        });
    };
    std::vector<Span> spans;
    std::vector<std::size_t> previousRow;  // indices into `spans` of the runs ending at this row's bottom
    for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
        std::vector<std::size_t> row;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            if (covered(0.5f * (xs[i] + xs[i + 1]), 0.5f * (zs[j] + zs[j + 1]))) continue;
            if (!row.empty() && spans[row.back()].hi.x == xs[i] && spans[row.back()].hi.y == zs[j + 1]) {
                spans[row.back()].hi.x = xs[i + 1];
                continue;
            }
            spans.push_back({Vec2{xs[i], zs[j]}, Vec2{xs[i + 1], zs[j + 1]}});
            row.push_back(spans.size() - 1);
        }
        // Runs that span the same columns as one of the row before grow that one instead.
        std::vector<std::size_t> kept;
        for (std::size_t index : row) {
            const auto same = std::find_if(previousRow.begin(), previousRow.end(), [&](std::size_t above) {
                return spans[above].lo.x == spans[index].lo.x && spans[above].hi.x == spans[index].hi.x;
            });
            if (same == previousRow.end()) {
                kept.push_back(index);
                continue;
            }
            spans[*same].hi.y = spans[index].hi.y;
            spans[index].hi.x = spans[index].lo.x;  // emptied; dropped below
            kept.push_back(*same);
        }
        previousRow = kept;
    }
    spans.erase(std::remove_if(spans.begin(), spans.end(), [](const Span& s) { return s.hi.x <= s.lo.x; }),
                spans.end());
    return spans;
}

void BuildLawn(World& world, const SceneryData& scenery, const LevelData& level, Transform& root) {
    const FloorRect& ground = scenery.ground;
    GameObject& lawn = Placed(world, "Lawn", ground.center, ground.yaw, root);
    const Span whole{-0.5f * ground.size, 0.5f * ground.size};
    std::vector<Span> holes;
    for (const AreaData& area : level.areas) {
        if (std::abs(area.floor.yaw - ground.yaw) > 1e-3f) continue;  // a turned floor keeps the lawn under it
        const Vec3 at = lawn.GetTransform().InverseTransformPoint(OnFloor(area.floor.center));
        const Vec2 half = 0.5f * area.floor.size;
        Span hole{Vec2{at.x, at.z} - half, Vec2{at.x, at.z} + half};
        hole.lo = glm::max(hole.lo, whole.lo);
        hole.hi = glm::min(hole.hi, whole.hi);
        if (hole.lo.x < hole.hi.x && hole.lo.y < hole.hi.y) holes.push_back(hole);
    }
    const std::vector<Span> spans = FreeSpans(whole, holes);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Vec2 center = 0.5f * (spans[i].lo + spans[i].hi);
        GameObject& piece = world.CreateObject("Lawn " + std::to_string(i), &lawn.GetTransform());
        piece.GetTransform().SetLocalPosition(OnFloor(center));
        AddLook(piece, Look::Plain,
                Flat(FloorRect{center, spans[i].hi - spans[i].lo, 0.0f}, kLawnTop, 0.04f, Palette::Lawn));
    }
}

void BuildOutside(World& world, const SceneryData& scenery, const LevelData& level, Transform& root) {
    // The lawn is even, and the props and paths on it show the camera's moves.
    BuildLawn(world, scenery, level, root);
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
    if (level.scenery) BuildOutside(world, *level.scenery, level, root.GetTransform());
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
