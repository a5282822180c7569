#pragma once
// MotherTracker: the walk each mother is on, for the state dump: Queued (in the wait zone's queue),
// GoingToBed (dispatched, not lying yet), InBed, Collecting (up from her bed, gathering her children),
// GoingToPay (all gathered, walking to the money zone), Paying (arrived there, her notes going in),
// Leaving (paid, walking out). The steps out of bed come from her own events (her FreeBed, her child
// taker's Completed); the others from what her components say after every frame (the queue, her bed,
// her walk's end). Her components are found once, when the spawner makes her.
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"

class AIMovement;
class Mother;
class MotherBehaviour;
class TakeFreeBed;
class WaitZone;

namespace Cradlewick::App {

class MotherTracker {
public:
    enum class Phase { Queued, GoingToBed, InBed, Collecting, GoingToPay, Paying, Leaving };
    static const char* Name(Phase phase);

    // Starts following a mother the spawner has just made.
    void Add(Mother& mother);
    // After every frame; drops the mothers that are gone.
    void Update(const WaitZone* waitZone);
    void Clear() { _mothers.clear(); }
    // Her phase; Queued for a mother not followed.
    Phase PhaseOf(const Mother& mother) const;
    // She was seen spawned and is followed.
    bool Follows(const Mother& mother) const;

private:
    struct Followed {
        Engine::Ref<Mother> mother;
        Engine::Ref<MotherBehaviour> behaviour;
        Engine::Ref<TakeFreeBed> bed;
        Engine::Ref<AIMovement> movement;
        Phase phase = Phase::Queued;
        Engine::Subscriptions subscriptions;
    };
    std::vector<std::unique_ptr<Followed>> _mothers;  // spawn order
};

}  // namespace Cradlewick::App
