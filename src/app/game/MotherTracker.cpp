#include "app/game/MotherTracker.h"

#include <vector>

#include "engine/core/World.h"

#include "economy/MoneyZone.h"
#include "hospital/Mother.h"
#include "hospital/MotherSpawner.h"
#include "hospital/TakeFreeBed.h"
#include "level/LevelGeometry.h"

namespace Cradlewick::App {
namespace {

constexpr float kNear = 1.5f;

bool Near(const Engine::Vec3& a, const Engine::Vec3& b) { return glm::length(Engine::Vec2{a.x - b.x, a.z - b.z}) < kNear; }

}  // namespace

void TrackMothers(GameState& state) {
    const MotherSpawner* spawner = state.scene.spawner.Get();
    if (!spawner) return;
    const Engine::Vec3 waitPoint = Level::OnFloor(state.level->mothers.waitPoint);
    const MoneyZone* moneyZone = spawner->_moneyZone.Get();
    std::map<const void*, std::string> next;
    std::erase_if(state.spawned, [](const Engine::Ref<Mother>& mother) { return !mother; });
    for (const Engine::Ref<Mother>& living : state.spawned) {
        Mother* mother = living.Get();
        const auto found = state.mothers.find(mother);
        const std::string previous = found == state.mothers.end() ? "GoingToBed" : found->second;
        const Engine::Vec3 at = mother->GetTransform().Position();
        const TakeFreeBed* bed = mother->GetGameObject().GetComponentInChildren<TakeFreeBed>();
        const bool atMoney = moneyZone && Near(at, moneyZone->GetTransform().Position());
        std::string now = previous;
        if (bed && bed->OccupiedBed())
            now = "InBed";
        else if (previous == "Queued" || previous == "GoingToBed")
            now = Near(at, waitPoint) ? "Queued" : "GoingToBed";
        else if (previous == "InBed" || previous == "Collecting")
            now = atMoney ? "Paying" : "Collecting";
        else if (previous == "Paying" && !atMoney)
            now = "Leaving";
        next.emplace(mother, now);
    }
    state.mothers = std::move(next);
}

}  // namespace Cradlewick::App
