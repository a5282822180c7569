#pragma once
// HospitalErrands: the hospital's part of the autoplay bot: where to stand next to move babies along,
// or nothing when the hospital has nothing for the player now. It keeps the errand it is on (gather at
// the beds, feed the conveyor, fetch from its output, deliver to the table) until that errand is done,
// so the player carries full loads instead of one baby a trip.
//
// It never lets the babies outrun the conveyor: a baby is picked up only while everything the player
// and the conveyor hold still fits into the conveyor's two stacks with one in its box, so a player
// full of babies never stands before a full conveyor whose output nobody can fetch.
//
// Reads the world, never writes it. The lookups under the conveyor, the table and each bed are made
// once and kept (the copies live as long as the level).
#include <optional>
#include <string>
#include <vector>

#include "app/game/GameState.h"
#include "base/Ref.h"
#include "engine/core/Math.h"

class ChildConveyor;
class ChildTableInteractable;
class ConveyorInputInteractable;
class ConveyorOutputInteractable;
class MotherBed;
class MotherBedInteractable;

namespace Cradlewick::App {

struct BotTask {
    std::string name;
    Engine::Vec3 point{0.0f};
    float reach = 0.3f;
};

class HospitalErrands {
public:
    std::optional<BotTask> Next(const GameState& state);

private:
    enum class Errand { None, Gather, Feed, Fetch, Deliver };
    void FindConveyorAndTable(const GameState& state);
    const MotherBedInteractable* NearestBirth(const GameState& state, const Engine::Vec3& at);

    Errand _errand = Errand::None;
    Engine::Ref<ChildConveyor> _conveyor;
    Engine::Ref<ConveyorInputInteractable> _input;
    Engine::Ref<ConveyorOutputInteractable> _output;
    Engine::Ref<ChildTableInteractable> _table;
    // Each bed's zone, by the bed's place in the bed list (looked up again when another bed is there).
    struct BedZone {
        Engine::Ref<MotherBed> bed;
        Engine::Ref<MotherBedInteractable> zone;
    };
    std::vector<BedZone> _bedZones;
};

}  // namespace Cradlewick::App
