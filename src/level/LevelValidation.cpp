/*
 * Checks a parsed level as a whole and returns the navigation mesh used for it. ValidateLevel goes
 * from names to space: unique ids first, then the references and unlock targets that are looked up
 * through them, then the points people walk to, and the scenery last. The order matters, because
 * later steps index the lists with what earlier ones found. PointCheck supplies the mesh, either
 * the level's own or a new one from LevelNavigation. The first broken rule throws LevelError, so
 * one mistake is reported at a time.
 */
#include "level/LevelValidation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "economy/BuyZoneIdentifiers.h"
#include "base/Errors.h"
#include "engine/core/QuotedText.h"
#include "engine/nav/NavMesh.h"
#include "hospital/WaitZone.h"
#include "level/LevelError.h"
#include "level/LevelGeometry.h"
#include "level/SceneryReading.h"

namespace Cradlewick::Level {
namespace {

using Engine::Quoted;

// Builds the path of a list element: "buyZones" and 2 give "buyZones[2]".
std::string Indexed(const char* list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// Identifiers of one list: present and unique.
template <class T>
std::map<std::string, std::size_t> UniqueIds(const std::vector<T>& items, const char* list) {
    // Maps each id to its position, so that callers can both test a reference and reach the item
    // behind it.
    std::map<std::string, std::size_t> ids;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string path = Indexed(list, i) + ".id";
        if (items[i].id.empty()) throw LevelError(path, "must not be empty");
        // emplace leaves an existing entry alone, so `at` points to the first holder. For the ids
        // a, b, a the error is placed at [2].id and names [0].id.
        const auto [at, added] = ids.emplace(items[i].id, i);
        if (!added) throw LevelError(path, Quoted(items[i].id, '"') + " is also " + Indexed(list, at->second) + ".id");
    }
    return ids;
}

// The mesh counts its cells and tiles in ints: floors much farther out would overflow them, long before
// the mesh refuses to hold that many tiles.
constexpr float kFloorReach = 10000.0f;

// Floors out of reach, or too many of the mesh's tiles, are the level's fault: said at "areas".
std::shared_ptr<const Engine::NavMesh> LevelNavigation(const LevelData& level) {
    // This has to come before the mesh is built, since the build is where the counts would
    // overflow. A 1600 by 1200 floor has a half diagonal of 1000, so its center may lie up to 9000
    // out along either axis.
    for (std::size_t i = 0; i < level.areas.size(); ++i) {
        const FloorRect& floor = level.areas[i].floor;
        // Half the diagonal bounds the floor's corners at any yaw.
        const float reach = std::max(std::abs(floor.center.x), std::abs(floor.center.y)) +
                            0.5f * std::sqrt(floor.size.x * floor.size.x + floor.size.y * floor.size.y);
        // Written as a negated <= so that a NaN, which fails every comparison, is refused as well.
        if (!(reach <= kFloorReach)) {
            std::ostringstream text;
            text << "reaches farther than " << kFloorReach << " from the origin";
            throw LevelError(Indexed("areas", i) + ".floor", text.str());
        }
    }
    // Turns the mesh's own exception into a LevelError, so the caller gets this failure in the
    // same form as the other mistakes in a level.
    try {
        return BuildNavigation(level);
    } catch (const Cradlewick::Model::InvalidOperationError& error) {
        throw LevelError("areas", std::string("the floors cannot be walked: ") + error.what());
    }
}

// Answers whether people can stand at a point, using one mesh for all the questions of a
// validation run.
class PointCheck {
public:
    // The level's mesh is reused when it was built from the same input as the data gives now.
    // After a change to a floor, a wall or the shop's counter the inputs differ and a new mesh is
    // built; without a mesh the comparison is skipped.
    explicit PointCheck(const LevelData& level)
        : _mesh(level.navigation && level.navigation->Input() == NavigationInput(level) ? level.navigation
                                                                                     : LevelNavigation(level)) {}
    const std::shared_ptr<const Engine::NavMesh>& Mesh() const { return _mesh; }

    // The point is tested at height 0. Its y is the world's z, so the second number in the message
    // is a depth, not a height.
    void Require(const Vec2& point, const std::string& path) const {
        // A point within a hand's breadth of the mesh counts: walkers stop that short anyway.
        if (_mesh->IsOnMesh(OnFloor(point), 0.25f)) return;
        std::ostringstream text;
        text << "(" << point.x << ", " << point.y << ") is off the navigation mesh (inside a wall or too close "
             << "to the edge of the floor)";
        throw LevelError(path, text.str());
    }

private:
    // Shared with the level when its mesh was reused, and handed on to ValidateLevel's caller
    // through Mesh().
    std::shared_ptr<const Engine::NavMesh> _mesh;
};

}  // namespace

std::shared_ptr<const Engine::NavMesh> ValidateLevel(const LevelData& level) {
    const auto areas = UniqueIds(level.areas, "areas");
    const auto moneyZones = UniqueIds(level.moneyZones, "moneyZones");
    // For doors and buy zones the maps are not needed, just the check that ids are present and
    // unique.
    UniqueIds(level.doors, "doors");
    UniqueIds(level.buyZones, "buyZones");

    if (!moneyZones.contains(level.mothers.moneyZone))
        throw LevelError("mothers.moneyZone", "names no money zone: " + Quoted(level.mothers.moneyZone, '"'));

    // Area id to the index of the Platform zone that unlocks it. It catches a second zone for the
    // same area and, after the loop, a hidden area without one.
    std::map<std::string, std::size_t> unlockedAreas;
    int beds = 0, conveyors = 0, babyBeds = 0;
    for (std::size_t i = 0; i < level.buyZones.size(); ++i) {
        const BuyZoneData& zone = level.buyZones[i];
        const std::string path = Indexed("buyZones", i);
        for (std::string_view reserved : BuyZoneIdentifiers::ReservedKeys())
            if (zone.id == reserved)
                throw LevelError(path + ".id", Quoted(zone.id, '"') + " is a key the game keeps for itself");
        if (!areas.contains(zone.area)) throw LevelError(path + ".area", "names no area: " + Quoted(zone.area, '"'));
        // Counts the targets here and judges the totals after the loop, when the whole list has
        // been seen.
        switch (zone.unlocks) {
        case UnlockableObjectType::HospitalBed: ++beds; break;
        case UnlockableObjectType::Conveyour: ++conveyors; break;
        case UnlockableObjectType::BabyBed: ++babyBeds; break;
        case UnlockableObjectType::Platform: {
            // The area must be found before its index is used to look at `hidden`.
            const auto target = areas.find(zone.platform);
            if (target == areas.end()) throw LevelError(path + ".platform", "names no area: " + Quoted(zone.platform, '"'));
            if (!level.areas[target->second].hidden)
                throw LevelError(path + ".platform", Quoted(zone.platform, '"') + " is not a hidden area");
            // Such a zone would itself be hidden until someone had used it.
            if (zone.platform == zone.area) throw LevelError(path + ".platform", "a zone cannot unlock the area it stands in");
            // If zones 1 and 3 both unlock "yard", the error is placed at buyZones[3].platform and
            // names buyZones[1].
            const auto [at, added] = unlockedAreas.emplace(zone.platform, i);
            if (!added)
                throw LevelError(path + ".platform", Quoted(zone.platform, '"') + " is also unlocked by " +
                                                         Indexed("buyZones", at->second));
            break;
        }
        }
    }
    if (beds == 0) throw LevelError("buyZones", "must hold at least one HospitalBed zone");
    // The tutorial walks the first baby through one conveyor and one baby bed.
    if (conveyors != 1) throw LevelError("buyZones", "must hold exactly one Conveyour zone, has " + std::to_string(conveyors));
    if (babyBeds != 1) throw LevelError("buyZones", "must hold exactly one BabyBed zone, has " + std::to_string(babyBeds));
    // Together with the checks in the loop this pairs hidden areas and Platform zones one to one.
    for (std::size_t i = 0; i < level.areas.size(); ++i)
        if (level.areas[i].hidden && !unlockedAreas.contains(level.areas[i].id))
            throw LevelError(Indexed("areas", i) + ".hidden", "no Platform zone unlocks " + Quoted(level.areas[i].id, '"'));

    // The bot walks the player along the mothers' mesh, which keeps its agent radius from walls and
    // furniture: a wider player would catch on every corner of it.
    if (const float room = Engine::NavMeshSettings{}.agentRadius; level.player.radius > room) {
        std::ostringstream text;
        text << "must be at most the navigation mesh's agent radius " << room << ", got " << level.player.radius;
        throw LevelError("player.radius", text.str());
    }
    // Made after the checks on names and counts, so a level that fails those costs no mesh. Hidden
    // floors are part of the mesh, so points in areas still to be unlocked can be checked too.
    const PointCheck mesh(level);
    mesh.Require(level.player.start, "player.start");
    for (std::size_t i = 0; i < level.mothers.spawnPoints.size(); ++i)
        mesh.Require(level.mothers.spawnPoints[i], Indexed("mothers.spawnPoints", i));
    mesh.Require(level.mothers.waitPoint, "mothers.waitPoint");
    // The first in the queue stands on the wait point itself, so the last is one step fewer away
    // than the capacity: with room for 4 that would be three steps.
    mesh.Require(level.mothers.waitPoint + static_cast<float>(WaitZone::kMaxCapacity - 1) * level.mothers.queueStep,
                 "mothers.queueStep (the last queue place)");
    for (std::size_t i = 0; i < level.moneyZones.size(); ++i)
        mesh.Require(level.moneyZones[i].place.center, Indexed("moneyZones", i) + ".place.center");
    if (level.shop) mesh.Require(level.shop->place.center, "shop.place.center");
    for (std::size_t i = 0; i < level.buyZones.size(); ++i) {
        const BuyZoneData& zone = level.buyZones[i];
        const std::string path = Indexed("buyZones", i);
        mesh.Require(zone.place.center, path + ".place.center");
        // Besides its own center, a zone needs the spots that appear with what it unlocks.
        // ZoneCenter turns the offset by the place's yaw: a place at (10, 5) with yaw 90 and an
        // offset of (0, 2) gives (12, 5).
        switch (zone.unlocks) {
        case UnlockableObjectType::HospitalBed:
            mesh.Require(ZoneCenter(zone.place, level.beds.zone), path + " (its bed's zone, beds.zone.offset)");
            break;
        case UnlockableObjectType::Conveyour:
            // People use the conveyor from both ends, so both zones must be reachable.
            mesh.Require(ZoneCenter(zone.place, level.conveyor.input), path + " (its input zone, conveyor.input.offset)");
            mesh.Require(ZoneCenter(zone.place, level.conveyor.output), path + " (its output zone, conveyor.output.offset)");
            break;
        case UnlockableObjectType::BabyBed:
            mesh.Require(ZoneCenter(zone.place, level.childTable.zone), path + " (its zone, childTable.zone.offset)");
            break;
        // Unlocking an area adds no zone of its own to walk to.
        case UnlockableObjectType::Platform: break;
        }
    }
    ValidateScenery(level);
    // Returned so that the caller can keep it, as ReadLevelFile does, and need not build it again.
    return mesh.Mesh();
}

}  // namespace Cradlewick::Level
