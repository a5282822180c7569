#include "hospital/WaitZone.h"

#include <algorithm>

#include "hospital/MotherBedList.h"
#include "hospital/MotherBehaviour.h"

int WaitZone::BedCount() const { return _bedList->Count(); }

// Integer division: 2 beds give 0, 7 give 2, and 20 give 6, which is clamped to 5.
int WaitZone::Capacity() const { return std::clamp(BedCount() / kBedsPerQueuePlace, 0, kMaxCapacity); }

Engine::Vec3 WaitZone::Place(int index) const { return _waitPoint->Position() + static_cast<float>(index) * _queueStep; }

void WaitZone::Add(MotherBehaviour& mother) {
    _onFreeBed.emplace_back(&mother, mother.FreeBed.Subscribe(this, &WaitZone::OnFreeBed));
    // Behind the live ones. A mother destroyed in the queue leaves a gap that those behind her still
    // stand beyond: they move up first, so the newcomer's place is nobody else's.
    const bool gap = InQueueCount() != static_cast<int>(_mothers.size());
    std::erase_if(_mothers, [](const Engine::Ref<MotherBehaviour>& queued) { return !queued; });
    if (gap) MoveUp();
    const int place = InQueueCount();
    _mothers.emplace_back(&mother);
    mother.Wait(Place(place));
}

void WaitZone::MoveUp() {
    int place = 0;
    for (const Engine::Ref<MotherBehaviour>& mother : _mothers)
        if (mother) mother->Wait(Place(place++));
}

void WaitZone::OnFreeBed(MotherBehaviour* mother) {
    std::erase_if(_onFreeBed, [mother](const auto& entry) { return entry.first.Raw() == mother; });
    std::erase_if(_inProcess, [mother](const Engine::Ref<MotherBehaviour>& entry) { return entry.Raw() == mother; });
}

void WaitZone::OnStart() { StartRoutine(Dispatch()); }

Engine::Routine WaitZone::Dispatch() {
    for (;;) {
        Engine::WaitUntil bedSlotFree{[this] { return InQueueCount() > 0 && MotherInProcess() < BedCount(); }};
        co_await bedSlotFree;
        // Mothers destroyed while queued are not dispatched; neither they nor those destroyed on the way
        // to (or in) a bed are kept.
        while (!_mothers.front()) _mothers.pop_front();
        std::erase_if(_inProcess, [](const Engine::Ref<MotherBehaviour>& entry) { return !entry; });
        std::erase_if(_onFreeBed, [](const auto& entry) { return !entry.first; });
        Engine::Ref<MotherBehaviour> mother = _mothers.front();
        _mothers.pop_front();
        mother->TakeFreeBed(*_bedList);
        _inProcess.push_back(mother);
        MoveUp();
    }
}
