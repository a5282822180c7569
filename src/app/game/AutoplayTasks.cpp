#include "app/game/AutoplayTasks.h"

#include <limits>
#include <typeinfo>

#include "economy/BuyZonePresenter.h"
#include "economy/UnlockableObject.h"
#include "engine/core/World.h"
#include "hospital/ChildConveyor.h"
#include "hospital/ChildTableInteractable.h"
#include "hospital/ConveyorInputInteractable.h"
#include "hospital/ConveyorOutputInteractable.h"
#include "hospital/Mother.h"
#include "hospital/MotherBed.h"
#include "hospital/MotherBedInteractable.h"
#include "hospital/MotherBedList.h"
#include "stacks/PlayerStackPresenter.h"

namespace Cradlewick::App {
namespace {

using Model::StackableType;

// The first T under the copy a zone of `type` unlocked (the conveyor's zones, the table's), or null.
// Found once and kept: the copies live as long as the level.
template <class T>
T* UnderZone(const GameState& state, UnlockableObjectType type) {
    const std::string key = typeid(T).name();
    if (auto kept = state.found.find(key); kept != state.found.end() && kept->second)
        return static_cast<T*>(kept->second.Get());
    for (const auto& zone : state.scene.buyZones)
        if (zone && zone->UnlockableObject() && zone->UnlockableObject()->Type() == type)
            if (T* found = zone->GetGameObject().template GetComponentInChildren<T>()) {
                state.found[key] = found;
                return found;
            }
    return nullptr;
}

BotTask At(const char* name, const Engine::Component& zone) { return BotTask{name, zone.GetTransform().Position(), 0.3f}; }

}  // namespace

std::optional<BotTask> HospitalTask(Engine::World&, const GameState& state) {
    const Level::LevelScene& scene = state.scene;
    const PlayerStackPresenter* stack = scene.playerStack.Get();
    if (!stack || !scene.player) return std::nullopt;
    const bool hasDiapered = stack->CanRemoveFromStack(StackableType::BabyInDiapers);
    const bool hasBaby = stack->CanRemoveFromStack(StackableType::Baby);

    const auto* table = UnderZone<ChildTableInteractable>(state, UnlockableObjectType::BabyBed);
    const auto* conveyor = UnderZone<ChildConveyor>(state, UnlockableObjectType::Conveyour);
    const auto* input = UnderZone<ConveyorInputInteractable>(state, UnlockableObjectType::Conveyour);
    const auto* output = UnderZone<ConveyorOutputInteractable>(state, UnlockableObjectType::Conveyour);

    if (hasDiapered && table && table->_tableStack && table->_tableStack->CanAddToStack(StackableType::BabyInDiapers))
        return At("table", *table);

    const bool conveyorReady = conveyor && conveyor->_startStack && conveyor->_endStack;
    // Babies in diapers waiting at the output come back first, before more babies fill the stack:
    // a stack full of babies in front of a full conveyor could go nowhere.
    if (!stack->IsFull() && !hasBaby && output && conveyorReady && conveyor->_endStack->Count() > 0)
        return At("conveyor out", *output);

    // The nearest bed whose mother can still give birth, while the conveyor has room for what is carried.
    const bool roomForBabies = conveyorReady && stack->Count() + conveyor->_startStack->Count() < conveyor->_startStack->_stackCapacity;
    if (!stack->IsFull() && !hasDiapered && roomForBabies && scene.bedList) {
        const Engine::Vec3 at = scene.player->GetTransform().Position();
        const MotherBedInteractable* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& bed : scene.bedList->MotherBeds()) {
            Engine::Ref<Mother> mother;
            if (!bed || !bed->TryGetMother(mother) || !mother || !mother->CanBirth()) continue;
            const auto* zone = bed->GetGameObject().GetComponentInChildren<MotherBedInteractable>();
            if (!zone) continue;
            const float distance = glm::length(zone->GetTransform().Position() - at);
            if (distance < best) {
                best = distance;
                nearest = zone;
            }
        }
        if (nearest) return At("bed", *nearest);
    }

    if (hasBaby && input && conveyor && conveyor->_startStack && conveyor->_startStack->CanAddToStack(StackableType::Baby))
        return At("conveyor in", *input);

    if (!stack->IsFull() && output && conveyor && conveyor->_endStack && conveyor->_startStack &&
        (conveyor->_endStack->Count() > 0 || conveyor->_startStack->Count() > 0))
        return At("conveyor out", *output);
    return std::nullopt;
}

}  // namespace Cradlewick::App
