/*
 * Walks a mother out through a chain of callbacks: arriving at the money zone's edge starts the
 * payment, its completion starts the walk back, and that arrival destroys her object. Each step
 * stores the next one as an action and returns.
 */
#include "hospital/GoToExit.h"

#include <cmath>

#include "economy/MoneyZone.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "hospital/AIMovement.h"
#include "hospital/Mother.h"
#include "hospital/MotherPayer.h"

void GoToExit::OnStart() { _startPosition = GetTransform().Position(); }

Engine::Vec3 GoToExit::PaySpot(const MoneyZone& moneyZone, const Engine::Vec3& from, float radius) {
    const Engine::Transform& zone = moneyZone.GetTransform();
    const Engine::BoxCollider* box = moneyZone.GetComponent<Engine::BoxCollider>();
    if (!box) return zone.Position();
    // A gap of a few centimetres, so her body clears the edge after the mesh has rounded her position.
    constexpr float kGap = 0.1f;
    const Engine::Vec3 scale = zone.LossyScale();
    // Half extents in world units; abs keeps them positive under a mirrored scale.
    const Engine::Vec2 half = 0.5f * box->Size() * glm::abs(Engine::Vec2{scale.x, scale.z});
    const Engine::Vec3 centre = zone.TransformPoint(Engine::Vec3{box->Center().x, 0.0f, box->Center().y});
    // Only the rotation is undone, not the scale, so `local` compares directly with `half`.
    const Engine::Vec3 local = glm::inverse(zone.Rotation()) * (from - centre);
    const float out = radius + kGap;
    // The side she is farthest out from (relative to its size) is the one she faces.
    Engine::Vec3 spot{0.0f};
    // With half (2, 1), out 0.6 and local (3, 0, -4), the excesses are 1 and 3, so the spot is (0,
    // 0, -1.6).
    if (std::abs(local.x) - half.x > std::abs(local.z) - half.y)
        spot = {std::copysign(half.x + out, local.x), 0.0f, 0.0f};
    else
        spot = {0.0f, 0.0f, std::copysign(half.y + out, local.z)};
    const Engine::Vec3 world = centre + zone.Rotation() * spot;
    return {world.x, zone.Position().y, world.z};
}

void GoToExit::Start(MoneyZone& moneyZone) {
    Engine::Ref<MoneyZone> zone = &moneyZone;
    const Engine::NavAgent* agent = GetComponent<Engine::NavAgent>();
    const Engine::Vec3 spot = PaySpot(moneyZone, GetTransform().Position(), agent ? agent->_radius : 0.0f);
    _movement->Move(spot).OnComplete([this, zone] {
        if (zone) Pay(*zone);
    });
}

void GoToExit::Pay(MoneyZone& moneyZone) {
    // The walk out must not start inside the arrival action: AIMovement clears its stored action
    // and disables itself right after running it.
    _payer->Pay(moneyZone).OnPayCompleted([this] { MoveExit(); });
}

void GoToExit::MoveExit() {
    _movement->Move(_startPosition).OnComplete([this] {
        if (_mother) GetWorld().Destroy(_mother->GetGameObject());
    });
}
