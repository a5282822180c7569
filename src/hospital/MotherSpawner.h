#pragma once
// MotherSpawner: brings mothers in from the single mother template, at random spawn points, paced by the
// unlocked beds. Its routine waits until the admission rule holds:
//     queued < Capacity, or (Capacity == 0 and mothers not yet out of bed < beds)
// then 0.5 to 2.0 s more (the rule is not tested again), makes a mother under the spawner, hands her
// the money zone and queues her in the wait zone. With fewer than three beds it keeps at most as many
// mothers as beds between spawning and leaving bed; from three beds on it keeps the queue filled.
// The world owns the mothers; the spawner refers to those not yet out of bed, and counts only those
// still alive: a mother destroyed before she left her bed makes room for the next.
#include <utility>
#include <vector>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class MoneyZone;
class Mother;
class WaitZone;

class MotherSpawner : public Engine::Component {
public:
    static constexpr float kMinSpawnDelay = 0.5f;
    static constexpr float kMaxSpawnDelay = 2.0f;

    // Mothers spawned, alive and not yet out of bed.
    int MotherCount() const;
    // Admission rule (above).
    bool CanAdmit() const;

    // A mother has been made and queued.
    Engine::Event<Mother*> Spawned;
    // A mother has left her bed (her object lives on until she has paid and walked out).
    Engine::Event<Mother*> Removed;

    // Scene settings, required; at least one spawn position.
    Engine::Ref<WaitZone> _waitZone;
    Engine::Ref<MoneyZone> _moneyZone;
    Engine::Template<Mother> _template;
    std::vector<Engine::Ref<Engine::Transform>> _spawnPositions;

protected:
    void OnStart() override;

private:
    Engine::Routine Spawn();
    void OnFreeBed(Mother* mother);

    std::vector<Engine::Ref<Mother>> _mothers;
    std::vector<std::pair<Engine::Ref<Mother>, Engine::Subscription>> _onFreeBed;
};
