/*
 * Picks the bot's next place to stand by comparing what the player's stack, the conveyor's two
 * stacks and the table can give or take. Next runs the whole decision: it fills in the cached
 * lookups, works out which moves are possible, drops the kept errand if it can't go on, chooses
 * another if none is left, and returns that errand's zone as a task. The errand and the lookups
 * persist between calls, so one instance should follow one level.
 */
#include "app/game/AutoplayTasks.h"

#include <limits>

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

template <class T>
T* UnderZone(const GameState& state, UnlockableObjectType type) {
    // A zone of the right type without a T beneath it doesn't end the search; later zones are
    // still tried.
    for (const auto& zone : state.scene.buyZones)
        if (zone && zone->UnlockableObject() && zone->UnlockableObject()->Type() == type)
            if (T* found = zone->GetGameObject().template GetComponentInChildren<T>()) return found;
    return nullptr;
}

BotTask At(const char* name, const Engine::Component& zone) { return BotTask{name, zone.GetTransform().Position(), 0.3f}; }

}  // namespace

// Only empty references are searched for, so something not found on one call is tried again on the
// next.
void HospitalErrands::FindConveyorAndTable(const GameState& state) {
    if (!_conveyor) _conveyor = UnderZone<ChildConveyor>(state, UnlockableObjectType::Conveyour);
    if (!_input) _input = UnderZone<ConveyorInputInteractable>(state, UnlockableObjectType::Conveyour);
    if (!_output) _output = UnderZone<ConveyorOutputInteractable>(state, UnlockableObjectType::Conveyour);
    if (!_table) _table = UnderZone<ChildTableInteractable>(state, UnlockableObjectType::BabyBed);
}

const MotherBedInteractable* HospitalErrands::NearestBirth(const GameState& state, const Engine::Vec3& at) {
    const MotherBedInteractable* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const auto& beds = state.scene.bedList->MotherBeds();
    if (_bedZones.size() < beds.size()) _bedZones.resize(beds.size());
    for (std::size_t i = 0; i < beds.size(); ++i) {
        const MotherBed* bed = beds[i].Get();
        const Mother* mother = bed ? bed->AcceptedMother() : nullptr;
        if (!mother || !mother->CanBirth()) continue;
        BedZone& known = _bedZones[i];
        // The cache goes by position in the list, so a different bed at this index discards the
        // old zone and forces a new lookup.
        if (!(known.bed == beds[i])) known = BedZone{beds[i], nullptr};
        Engine::Ref<MotherBedInteractable>& zone = known.zone;
        if (!zone) zone = bed->GetGameObject().GetComponentInChildren<MotherBedInteractable>();
        if (!zone) continue;
        const float distance = glm::length(zone->GetTransform().Position() - at);
        // Straight-line distance, not path length; on a tie the earlier bed in the list wins.
        if (distance < best) {
            best = distance;
            nearest = zone.Get();
        }
    }
    return nearest;
}

std::optional<BotTask> HospitalErrands::Next(const GameState& state) {
    const Level::LevelScene& scene = state.scene;
    const PlayerStackPresenter* stack = scene.playerStack.Get();
    if (!stack || !scene.player || !scene.bedList) return std::nullopt;
    FindConveyorAndTable(state);
    const ChildConveyor* conveyor = _conveyor.Get();
    const StackPresenter* start = conveyor ? conveyor->_startStack.Get() : nullptr;
    const StackPresenter* end = conveyor ? conveyor->_endStack.Get() : nullptr;
    const StackPresenter* table = _table ? _table->_tableStack.Get() : nullptr;
    // The table isn't required here: without it canDeliver stays false and the other errands still
    // work.
    if (!start || !end || !_input || !_output) return std::nullopt;

    const bool hasBaby = stack->CanRemoveFromStack(StackableType::Baby);
    const bool hasDiapered = stack->CanRemoveFromStack(StackableType::BabyInDiapers);
    const bool full = stack->IsFull();
    const bool canDeliver = hasDiapered && table && table->CanAddToStack(StackableType::BabyInDiapers);
    const bool canFeed = hasBaby && start->CanAddToStack(StackableType::Baby);
    const bool canFetch = !full && end->Count() > 0;
    // Babies the player carries count against the conveyor's room (its two stacks and its box); the
    // one picked up next must still fit.
    const int carriedBabies = hasBaby ? stack->Count() : 0;
    // With capacities of 4 and 4, room is 7: carrying 3 with 2 at the start and 1 at the end, one
    // more makes 7 and is allowed; carrying 4 would make 8 and is not.
    const int room = start->_stackCapacity + end->_stackCapacity - 1;
    const bool mayGather = !full && !hasDiapered && carriedBabies + start->Count() + end->Count() + 1 <= room;
    // Null also when gathering isn't allowed, so a null bed ends the Gather errand below whatever
    // the reason.
    const MotherBedInteractable* bed = mayGather ? NearestBirth(state, scene.player->GetTransform().Position()) : nullptr;

    // Keep the errand on while it can go on.
    switch (_errand) {
    // Being able to deliver one more is enough to stay, so the load is handed over until it runs
    // out or the table is full.
    case Errand::Deliver: if (!canDeliver) _errand = Errand::None; break;
    case Errand::Feed: if (!canFeed) _errand = Errand::None; break;
    // Looser than canFetch: an empty output is waited at while the start stack still holds babies.
    case Errand::Fetch:
        // Stand on while more comes out of the conveyor.
        if (full || (end->Count() == 0 && start->Count() == 0)) _errand = Errand::None;
        break;
    case Errand::Gather: if (!bed) _errand = Errand::None; break;
    case Errand::None: break;
    }
    // Order matters: a full player unloads first, and one with room tops up before feeding or
    // delivering. Carrying 2 babies with a birth waiting and room left leads to Gather; once no
    // bed qualifies, the same load leads to Feed.
    if (_errand == Errand::None) {
        if (canDeliver && (full || !canFetch)) _errand = Errand::Deliver;
        else if (canFeed && (full || !bed)) _errand = Errand::Feed;
        else if (canFetch && !hasBaby) _errand = Errand::Fetch;
        else if (bed) _errand = Errand::Gather;
        else if (canFeed) _errand = Errand::Feed;
        else if (canFetch) _errand = Errand::Fetch;  // a mixed load: room left beside babies that cannot go in
        else if (canDeliver) _errand = Errand::Deliver;
    }
    // The dereferences rely on the checks above: Deliver survives only with a table, Gather only
    // with a bed, and the conveyor's zones were tested before.
    switch (_errand) {
    case Errand::Deliver: return At("table", *_table);
    case Errand::Feed: return At("conveyor in", *_input);
    case Errand::Fetch: return At("conveyor out", *_output);
    case Errand::Gather: return At("bed", *bed);
    case Errand::None: break;
    }
    return std::nullopt;
}

}  // namespace Cradlewick::App
