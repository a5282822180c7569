#pragma once
// WaitZone: the queue of mothers waiting for a bed, first in, first out. Its dispatch routine sends the
// head of the queue to a free bed whenever fewer mothers are in process (walking to a bed or lying in
// one) than there are unlocked beds, at most one per frame; a mother stops counting as in process when
// she leaves her bed. Capacity (beds / 3, at most 5) is how many mothers the spawner keeps queued.
// The counts are of live mothers, read when asked: a mother destroyed while queued, walking to a bed or
// lying in one no longer counts, so her place and her bed go to the next.
// The queue stands in a line: the head at the wait point, each next place one _queueStep further on,
// so queued mothers stand apart; when the head leaves, the others move one place up.
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "hospital/LiveCount.h"

class MotherBedList;
class MotherBehaviour;

class WaitZone : public Engine::Component {
public:
    static constexpr int kBedsPerQueuePlace = 3;
    static constexpr int kMaxCapacity = 5;

    // Unlocked beds.
    int BedCount() const;
    int InQueueCount() const { return LiveCount(_mothers); }
    // Whether `mother` waits in the queue now (read only: for the state dump and tools).
    bool IsQueued(const MotherBehaviour& mother) const {
        return std::any_of(_mothers.begin(), _mothers.end(), [&mother](const auto& queued) { return queued.Get() == &mother; });
    }
    // Queue places for the spawner: 0 for 0 to 2 beds, 1 for 3 to 5, ... 5 for 15 or more.
    int Capacity() const;
    // Mothers dispatched to a bed that have not left it yet.
    int MotherInProcess() const { return LiveCount(_inProcess); }

    // Queues `mother` (at the tail) and walks her to her place. The zone refers to her only.
    void Add(MotherBehaviour& mother);
    // Where the mother `index` places behind the head stands.
    Engine::Vec3 Place(int index) const;

    // Scene settings, required.
    Engine::Ref<MotherBedList> _bedList;
    Engine::Ref<Engine::Transform> _waitPoint;
    // From one place to the next; longer than a mother is wide.
    Engine::Vec3 _queueStep{0.0f, 0.0f, 1.1f};

protected:
    void OnStart() override;

private:
    Engine::Routine Dispatch();
    void OnFreeBed(MotherBehaviour* mother);
    // Sends every live queued mother to her place, in queue order.
    void MoveUp();

    std::deque<Engine::Ref<MotherBehaviour>> _mothers;
    // Dispatched and not out of bed yet; the dead are skipped when counting and dropped when dispatching.
    std::vector<Engine::Ref<MotherBehaviour>> _inProcess;
    std::vector<std::pair<Engine::Ref<MotherBehaviour>, Engine::Subscription>> _onFreeBed;
};
