/*
 * Scales a random point of the unit circle by kSpread and lays its y along z, keeping the wait
 * point's height.
 */
#include "hospital/WaitingInQueue.h"

#include "engine/core/World.h"
#include "hospital/AIMovement.h"

void WaitingInQueue::GoToWaitPoint(const Engine::Transform& waitPoint) {
    const Engine::Vec2 spot = GetWorld().GetRandom().InsideUnitCircle();
    _movement->Move(waitPoint.Position() + Engine::Vec3{kSpread * spot.x, 0.0f, kSpread * spot.y});
}
