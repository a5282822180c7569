/*
 * Runs an endless routine that adds one mother per round: it waits for CanAdmit, pauses, drops the
 * entries of destroyed mothers, then creates a mother, subscribes to her FreeBed and queues her.
 * OnFreeBed takes her out of both lists, which lowers MotherCount and can let the next one in.
 */
#include "hospital/MotherSpawner.h"

#include <algorithm>

#include "economy/MoneyZone.h"
#include "engine/core/World.h"
#include "hospital/LiveCount.h"
#include "hospital/Mother.h"
#include "hospital/MotherBehaviour.h"
#include "hospital/WaitZone.h"

int MotherSpawner::MotherCount() const { return LiveCount(_mothers); }

bool MotherSpawner::CanAdmit() const {
    const WaitZone& zone = *_waitZone;
    // With 2 beds the capacity is 0, so only the second half can hold: it admits while fewer than
    // 2 mothers are counted. With 6 beds the capacity is 2, and it admits at 0 or 1 queued,
    // however many are in bed.
    return zone.InQueueCount() < zone.Capacity() || (zone.Capacity() == 0 && MotherCount() < zone.BedCount());
}

void MotherSpawner::OnStart() {
    _mothers.clear();
    StartRoutine(Spawn());
}

Engine::Routine MotherSpawner::Spawn() {
    Engine::Random& random = GetWorld().GetRandom();
    for (;;) {
        Engine::WaitUntil admitted{[this] { return CanAdmit(); }};
        co_await admitted;
        co_await Engine::WaitForSeconds{random.Range(kMinSpawnDelay, kMaxSpawnDelay)};
        const int index = random.Range(0, static_cast<int>(_spawnPositions.size()));
        const Engine::Vec3 position = _spawnPositions[static_cast<std::size_t>(index)]->Position();
        // The mothers destroyed before they left their beds are not kept.
        std::erase_if(_mothers, [](const Engine::Ref<Mother>& entry) { return !entry; });
        std::erase_if(_onFreeBed, [](const auto& entry) { return !entry.first; });
        // Made under the spawner, unturned, at the spawn point.
        Mother& mother = GetWorld().Instantiate(_template, position, Engine::kIdentityRotation, &GetTransform());
        _onFreeBed.emplace_back(&mother, mother.FreeBed.Subscribe(this, &MotherSpawner::OnFreeBed));
        mother.Init(*_moneyZone);
        // Counted before the loop tests again: with one bed, the next check sees 1 < 1 and waits.
        _mothers.emplace_back(&mother);
        _waitZone->Add(*mother.GetGameObject().GetComponentInChildren<MotherBehaviour>());
        Spawned.Raise(&mother);
    }
}

void MotherSpawner::OnFreeBed(Mother* mother) {
    std::erase_if(_onFreeBed, [mother](const auto& entry) { return entry.first.Raw() == mother; });
    std::erase_if(_mothers, [mother](const Engine::Ref<Mother>& entry) { return entry.Raw() == mother; });
    // Both lists are updated first, so a listener reading MotherCount no longer finds her in it.
    Removed.Raise(mother);
}
