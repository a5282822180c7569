/*
 * Take only starts the TakeBed coroutine, which chooses, walks and checks again until a bed is
 * hers, then switches pose, agent and _occupiedBed together. Release undoes that state, and
 * _occupiedBed tells it whether there is anything to undo.
 */
#include "hospital/TakeFreeBed.h"

#include <vector>

#include "engine/core/World.h"
#include "hospital/AIMovement.h"
#include "hospital/Mother.h"
#include "hospital/MotherAnimation.h"
#include "hospital/MotherBed.h"
#include "hospital/MotherBedList.h"

namespace {
bool AnyFree(const MotherBedList& beds) {
    for (const auto& bed : beds.MotherBeds())
        if (bed && bed->IsFree()) return true;
    return false;
}
}  // namespace

void TakeFreeBed::Take(MotherBedList& motherBeds) { StartRoutine(TakeBed(&motherBeds)); }

// Needs at least one free bed, as the index is drawn below free.size(). TakeBed ensures it by not
// suspending between its AnyFree test and this call.
MotherBed* TakeFreeBed::ChooseFreeBed(const MotherBedList& motherBeds) {
    std::vector<MotherBed*> free;
    for (const auto& bed : motherBeds.MotherBeds())
        if (bed && bed->IsFree()) free.push_back(bed.Get());
    return free[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(free.size())))];
}

Engine::Routine TakeFreeBed::TakeBed(Engine::Ref<MotherBedList> motherBeds) {
    Engine::Ref<MotherBed> taken;
    while (!taken) {
        while (!AnyFree(*motherBeds)) co_await Engine::NextFrame{};
        Engine::Ref<MotherBed> bed = ChooseFreeBed(*motherBeds);
        _movement->Move(bed->GetTransform().Position());
        // Wakes on arrival, or earlier if the bed disappears or is occupied, so she can turn away
        // mid-walk; the next test tells these cases apart.
        co_await Engine::WaitUntil{[this, &bed] { return _movement->Completed() || !bed || !bed->IsFree(); }};
        if (bed && bed->IsFree()) taken = bed;
        // Otherwise another mother took it first: choose again from here.
    }
    _animation->Lay();
    _movement->Disable();
    _occupiedBed = taken;
    taken->Accept(*_mother);
}

void TakeFreeBed::Release() {
    MotherBed* bed = _occupiedBed.Get();
    if (!bed) return;
    bed->Free();
    _movement->Enable();
    _occupiedBed.Reset();
    _animation->Walk();
}
