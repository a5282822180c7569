/*
 * Runs a small state machine for each mother. Her own events set the two phases after bed, while
 * the other changes are polled from her components once per Update. Both write the same phase
 * field, which the lookups then read by the mother's address.
 */
#include "app/game/MotherTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "hospital/AIMovement.h"
#include "hospital/ChildTaker.h"
#include "hospital/Mother.h"
#include "hospital/MotherBehaviour.h"
#include "hospital/TakeFreeBed.h"
#include "hospital/WaitZone.h"

namespace Cradlewick::App {

const char* MotherTracker::Name(Phase phase) {
    switch (phase) {
    case Phase::Queued: return "Queued";
    case Phase::GoingToBed: return "GoingToBed";
    case Phase::InBed: return "InBed";
    case Phase::Collecting: return "Collecting";
    case Phase::GoingToPay: return "GoingToPay";
    case Phase::Paying: return "Paying";
    case Phase::Leaving: return "Leaving";
    }
    return "Queued";
}

void MotherTracker::Add(Mother& mother) {
    auto followed = std::make_unique<Followed>();
    // The handlers below keep this raw pointer, so each entry has its own heap allocation: when
    // the vector grows or erases, only the owning pointers move.
    Followed* entry = followed.get();
    Engine::GameObject& object = mother.GetGameObject();
    entry->mother = &mother;
    entry->behaviour = object.GetComponentInChildren<MotherBehaviour>();
    entry->bed = object.GetComponentInChildren<TakeFreeBed>();
    entry->movement = object.GetComponentInChildren<AIMovement>();
    entry->subscriptions += mother.FreeBed.Subscribe([entry](Mother*) { entry->phase = Phase::Collecting; });
    // Without a child taker nothing would ever move her on from Collecting.
    if (ChildTaker* taker = object.GetComponentInChildren<ChildTaker>())
        entry->subscriptions += taker->Completed.Subscribe([entry] { entry->phase = Phase::GoingToPay; });
    _mothers.push_back(std::move(followed));
}

void MotherTracker::Update(const WaitZone* waitZone) {
    std::erase_if(_mothers, [](const std::unique_ptr<Followed>& followed) { return !followed->mother; });
    for (const auto& followed : _mothers) {
        Followed& entry = *followed;
        switch (entry.phase) {
        case Phase::Queued:
        case Phase::GoingToBed:
            // The bed is asked first, so lying down wins over the queue. Without a wait zone or
            // behaviour her phase stays as it was.
            if (entry.bed && entry.bed->OccupiedBed())
                entry.phase = Phase::InBed;
            else if (waitZone && entry.behaviour)
                entry.phase = waitZone->IsQueued(*entry.behaviour) ? Phase::Queued : Phase::GoingToBed;
            break;
        case Phase::GoingToPay:
            // The switch makes at most one step per Update, so Paying lasts at least until the
            // next one. The walk to pay must already have begun when this is read, or the end of
            // an earlier walk would count as arrival.
            if (entry.movement && entry.movement->Completed()) entry.phase = Phase::Paying;
            break;
        case Phase::Paying:
            // Completed turning false again means a new walk has begun, which is taken as her way
            // out.
            if (entry.movement && !entry.movement->Completed()) entry.phase = Phase::Leaving;
            break;
        // The first two wait for her events; Leaving is final and ends when she is destroyed and
        // her entry is dropped.
        case Phase::InBed:
        case Phase::Collecting:
        case Phase::Leaving: break;
        }
    }
}

MotherTracker::Phase MotherTracker::PhaseOf(const Mother& mother) const {
    for (const auto& followed : _mothers)
        if (followed->mother.Get() == &mother) return followed->phase;
    return Phase::Queued;
}

bool MotherTracker::Follows(const Mother& mother) const {
    return std::any_of(_mothers.begin(), _mothers.end(),
                       [&](const std::unique_ptr<Followed>& followed) { return followed->mother.Get() == &mother; });
}

}  // namespace Cradlewick::App
