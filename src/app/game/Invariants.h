#pragma once
// Invariants: what must hold of a running hospital after every frame, checked by a long bot game
// (--check-invariants, scripts/reliability/soak) so that a fault that takes hours to show is caught at
// the frame it happens:
//   - money is conserved: the notes the mothers paid are credited to the player, lying in a money
//     zone, or on their way to the player (loose in the world, not yet arrived);
//   - without the debug panel's gifts, the balance rises by exactly what was credited;
//   - no stack holds more than its capacity;
//   - every mother in the world is followed by the tracker (so her walk is known), and none stays on
//     one walk (to a bed, to pay, paying, out) longer than any walk takes: she would be stuck;
//   - every live buy zone's remainder lies between 0 and its total;
//   - memory is flat after the first hour of game time: the resident size never grows 5 % above the
//     size at that hour (sampled once a game minute; where the system does not tell it, not checked).
// The checker reads the world, never writes it. It is made with the scene (after a debug reset, anew).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game/GameState.h"
#include "base/Event.h"
#include "base/Ref.h"

class Mother;
class Stackable;

namespace Engine {
class World;
}

namespace Cradlewick::App {

class Invariants {
public:
    // `gifts`: the debug panel may add money, so rises of the balance need not be notes.
    Invariants(const GameState& state, bool gifts);

    // After every frame, at the frame's game time.
    void Check(Engine::World& world, double time);
    // Nothing when every check held; else one line: how many frames broke a rule and the first break.
    std::optional<std::string> Report() const;
    // One line for a run that held: the frames checked and the memory seen after the first hour.
    std::string Summary() const;

    // The resident size sampled at the first hour and the largest since (0: not sampled yet).
    std::uint64_t ResidentAtOneHour() const { return _residentAtHour; }
    std::uint64_t LargestResidentSince() const { return _largestResident; }

    static constexpr double kMemoryFromSeconds = 3600.0;
    static constexpr double kMemoryGrowthAllowed = 0.05;
    // Longer than any walk across the hospital takes, at the slowest speed.
    static constexpr double kLongestWalkSeconds = 300.0;

private:
    struct Walk {
        Engine::Ref<Mother> mother;
        std::optional<MotherTracker::Phase> phase;  // none until first seen
        double since = 0.0;
    };

    void Break(double time, const std::string& what);
    void CheckMoney(Engine::World& world, double time);
    void CheckStacksAndMothers(Engine::World& world, double time);
    void CheckZones(double time);
    void CheckMemory(double time);

    const GameState* _state;
    bool _gifts;
    // The notes that have landed in a money zone (counted as paid there) and not left it yet.
    std::vector<Engine::Ref<Stackable>> _landed;
    Engine::Subscriptions _subscriptions;
    std::vector<Walk> _walks;
    double _nextMemorySample = 0.0;
    std::uint64_t _residentAtHour = 0;
    std::uint64_t _largestResident = 0;
    std::int64_t _checkedFrames = 0;
    std::int64_t _brokenFrames = 0;
    bool _brokeThisFrame = false;
    std::string _first;
};

// The process's resident size in bytes, or 0 where the system does not tell it.
std::uint64_t ResidentBytes();

}  // namespace Cradlewick::App
