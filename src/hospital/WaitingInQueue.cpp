/*
 * Passes a queue place straight to the mother's movement as its target.
 */
#include "hospital/WaitingInQueue.h"

#include "hospital/AIMovement.h"

void WaitingInQueue::GoToPlace(const Engine::Vec3& place) { _movement->Move(place); }
