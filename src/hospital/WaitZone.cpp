/*
 * Add queues a mother and subscribes to her FreeBed event; Dispatch pops the head, sends her off
 * and raises _motherInProcess, and OnFreeBed lowers it again. That count is what links a bed being
 * left to the next dispatch.
 */
#include "hospital/WaitZone.h"

#include <algorithm>

#include "hospital/MotherBedList.h"
#include "hospital/MotherBehaviour.h"

int WaitZone::BedCount() const { return _bedList->Count(); }

// Integer division: 2 beds give 0, 7 give 2, and 20 give 6, which is clamped to 5.
int WaitZone::Capacity() const { return std::clamp(BedCount() / kBedsPerQueuePlace, 0, kMaxCapacity); }

void WaitZone::Add(MotherBehaviour& mother) {
    _onFreeBed.emplace_back(&mother, mother.FreeBed.Subscribe(this, &WaitZone::OnFreeBed));
    _mothers.emplace_back(&mother);
    mother.Wait(*_waitPoint);
}

void WaitZone::OnFreeBed(MotherBehaviour* mother) {
    std::erase_if(_onFreeBed, [mother](const auto& entry) { return entry.first.Raw() == mother; });
    --_motherInProcess;
}

void WaitZone::OnStart() { StartRoutine(Dispatch()); }

Engine::Routine WaitZone::Dispatch() {
    for (;;) {
        Engine::WaitUntil bedSlotFree{[this] { return !_mothers.empty() && _motherInProcess < BedCount(); }};
        co_await bedSlotFree;
        Engine::Ref<MotherBehaviour> mother = _mothers.front();
        _mothers.pop_front();
        // A mother removed while queued is not dispatched.
        if (!mother) continue;
        mother->TakeFreeBed(*_bedList);
        ++_motherInProcess;
    }
}
