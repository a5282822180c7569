/*
 * Audits the hospital once per frame by comparing the money ledger, the mother tracker and the
 * zones in the shared game state with what is found in the world. The four checks run in a fixed
 * order and hand each violation to one recorder, which keeps a frame count and the first message;
 * the closing report or summary is made from these. Landed notes arrive through event
 * subscriptions between checks, so the checker must exist before the first note lands.
 */
#include "app/game/Invariants.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include <unistd.h>

#include "app/game/ZoneState.h"
#include "economy/Dollar.h"
#include "economy/MoneyHolder.h"
#include "economy/MoneyZone.h"
#include "engine/core/World.h"
#include "hospital/Mother.h"
#include "stacks/BoxStackHolder.h"
#include "stacks/StackPresenter.h"

namespace Cradlewick::App {
namespace {

std::string Text(std::int64_t value) { return std::to_string(value); }

// Queued, InBed and Collecting are left out, so a mother may stay in them for any length of time.
bool IsWalk(MotherTracker::Phase phase) {
    using Phase = MotherTracker::Phase;
    return phase == Phase::GoingToBed || phase == Phase::GoingToPay || phase == Phase::Paying || phase == Phase::Leaving;
}

}  // namespace

std::uint64_t ResidentBytes() {
#ifdef __linux__
    // statm's second field: resident pages.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long long size = 0, resident = 0;
    const int read = std::fscanf(file, "%llu %llu", &size, &resident);
    std::fclose(file);
    if (read != 2) return 0;
    // Pages become bytes here: 2000 pages of 4096 bytes are 8192000.
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
#else
    return 0;
#endif
}

// The handlers capture `this` and the state is kept by pointer, so the checker must stay at one
// address and the state must outlive it.
Invariants::Invariants(const GameState& state, bool gifts) : _state(&state), _gifts(gifts) {
    // A note counts as paid when it lands in its zone; until then it lies in the zone's view unpaid.
    for (const auto& zone : state.scene.moneyZones)
        if (zone && zone->_moneyView)
            _subscriptions += zone->_moneyView->Added().Subscribe([this](Stackable* note) {
                if (note && note->Type() == Model::StackableType::Dollar) _landed.emplace_back(note);
            });
}

// Only the first violation of a frame is counted, which makes the total a number of frames, not of
// faults. When several rules break in one frame, the order of the calls in Check decides which one
// is named.
void Invariants::Break(double time, const std::string& what) {
    if (_brokeThisFrame) return;
    _brokeThisFrame = true;
    ++_brokenFrames;
    if (_first.empty()) _first = "at " + std::to_string(time) + " s: " + what;
}

void Invariants::Check(Engine::World& world, double time) {
    _brokeThisFrame = false;
    ++_checkedFrames;
    CheckMoney(world, time);
    CheckStacksAndMothers(world, time);
    CheckZones(time);
    CheckMemory(time);
}

void Invariants::CheckMoney(Engine::World& world, double time) {
    // References to destroyed notes turn null and are dropped here, which keeps the list from
    // growing with the length of the run.
    std::erase_if(_landed, [](const Engine::Ref<Stackable>& note) { return !note; });
    std::unordered_set<const Stackable*> landed;
    for (const auto& note : _landed) landed.insert(note.Get());

    std::int64_t lying = 0;
    for (const auto& zone : _state->scene.moneyZones) {
        if (!zone || !zone->_moneyView) continue;
        // A note still on its way into a cell is in the view but not yet in `paid`. Counting it
        // would make the amount on the way too small, even negative, and report a false break.
        for (Engine::Transform* cell : zone->_moneyView->Transforms())
            if (const Dollar* note = cell->GetGameObject().GetComponent<Dollar>(); note && landed.contains(note))
                lying += note->Value();
    }
    // Taken off a pile, the note has no parent until the magnet destroys it.
    std::int64_t loose = 0;
    for (Engine::Transform* root : world.RootTransforms())
        if (const Dollar* note = root->GetGameObject().GetComponent<Dollar>()) loose += note->Value();

    const MoneyLedger& ledger = _state->ledger;
    // With 100 paid, 60 credited and 30 lying, 10 must be on the way, so loose notes must be worth
    // at least 10. A negative result means more was credited or is lying than was ever paid. The
    // loose notes are only an upper bound and may be worth more.
    const std::int64_t onTheWay = ledger.paid - ledger.credited - lying;
    if (onTheWay < 0 || onTheWay > loose)
        Break(time, "money not conserved: paid " + Text(ledger.paid) + ", credited " + Text(ledger.credited) +
                        ", lying " + Text(lying) + ", loose notes " + Text(loose));
    // Each credit has to reach the ledger as a rise of its own: a gain of 10 merged with a cost of
    // 50 into one change of -40 would leave `gained` short.
    if (!_gifts && ledger.gained != ledger.credited)
        Break(time, "the balance rose by " + Text(ledger.gained) + " but notes worth " + Text(ledger.credited) +
                        " were credited");
    if (const MoneyHolder* money = _state->scene.money.Get(); money && money->Value() < 0)
        Break(time, "the balance is " + Text(money->Value()));
}

void Invariants::CheckStacksAndMothers(Engine::World& world, double time) {
    std::vector<Mother*> mothers;
    for (Engine::Transform* root : world.RootTransforms()) {
        for (const StackPresenter* stack : root->GetGameObject().GetComponentsInChildren<StackPresenter>())
            if (stack->Count() < 0 || stack->Count() > stack->_stackCapacity)
                Break(time, "stack " + stack->GetGameObject().Name() + " holds " + std::to_string(stack->Count()) +
                                " of " + std::to_string(stack->_stackCapacity));
        for (Mother* mother : root->GetGameObject().GetComponentsInChildren<Mother>()) mothers.push_back(mother);
    }

    std::erase_if(_walks, [](const Walk& walk) { return !walk.mother; });
    for (Mother* mother : mothers) {
        // This must come before PhaseOf, which answers Queued for an unknown mother; as that phase
        // has no time limit, she would go unnoticed.
        if (!_state->mothers.Follows(*mother)) {
            Break(time, "mother " + mother->GetGameObject().Name() + " is not followed: her walk is unknown");
            continue;
        }
        const MotherTracker::Phase phase = _state->mothers.PhaseOf(*mother);
        auto walk = std::find_if(_walks.begin(), _walks.end(), [&](const Walk& w) { return w.mother.Get() == mother; });
        // The new entry has no phase, so the comparison below is sure to differ and starts her
        // clock now.
        if (walk == _walks.end()) walk = _walks.insert(_walks.end(), Walk{Engine::Ref<Mother>(mother), std::nullopt, time});
        // Every change of phase restarts the clock, so the limit holds for each walk by itself. A
        // walk begun at 100 s breaks the rule in the first frame later than 400 s, and again in
        // each frame until her phase changes.
        if (walk->phase != phase) {
            walk->phase = phase;
            walk->since = time;
        } else if (IsWalk(phase) && time - walk->since > kLongestWalkSeconds) {
            Break(time, "mother " + mother->GetGameObject().Name() + " has been " + MotherTracker::Name(phase) +
                            " since " + std::to_string(walk->since) + " s");
        }
    }
}

void Invariants::CheckZones(double time) {
    for (const auto& zoneRef : _state->scene.buyZones) {
        const BuyZonePresenter* zone = zoneRef.Get();
        if (!zone || !ZoneLive(*zone)) continue;
        const int left = zone->CurrentCost();
        // Both bounds are allowed: with a total of 100, 0 and 100 pass while -1 and 101 break.
        if (left < 0 || left > zone->TotalCost())
            Break(time, "buy zone " + zone->GUID() + " has " + std::to_string(left) + " of " +
                            std::to_string(zone->TotalCost()) + " left to pay");
    }
}

void Invariants::CheckMemory(double time) {
    if (time < _nextMemorySample) return;
    // Counted from this sample's own time, so samples are at least 60 s apart. The timer also
    // advances during the first hour, so the baseline may be taken up to about a minute after it.
    _nextMemorySample = time + 60.0;
    if (time < kMemoryFromSeconds) return;
    const std::uint64_t resident = ResidentBytes();
    // Zero also marks a baseline not yet taken, so an unknown size must not be stored as one.
    if (resident == 0) return;
    if (_residentAtHour == 0) _residentAtHour = resident;
    _largestResident = std::max(_largestResident, resident);
    // The baseline stays fixed, so slow growth adds up: from 100000 KiB, anything above about
    // 105000 KiB breaks.
    if (static_cast<double>(resident) > static_cast<double>(_residentAtHour) * (1.0 + kMemoryGrowthAllowed))
        Break(time, "memory grew from " + std::to_string(_residentAtHour >> 10) + " KiB at one hour to " +
                        std::to_string(resident >> 10) + " KiB");
}

std::optional<std::string> Invariants::Report() const {
    if (_brokenFrames == 0) return std::nullopt;
    return "invariants broken in " + std::to_string(_brokenFrames) + " frame(s), first " + _first;
}

// The wording claims success without testing for it, so call this only after Report has returned
// nothing.
std::string Invariants::Summary() const {
    std::string line = "invariants held in all " + std::to_string(_checkedFrames) + " frames";
    if (_residentAtHour != 0)
        line += "; resident " + std::to_string(_residentAtHour >> 10) + " KiB at one hour, at most " +
                std::to_string(_largestResident >> 10) + " KiB since";
    return line;
}

}  // namespace Cradlewick::App
