/*
 * Turns the obstacle off in OnCreate, before OnStart launches the coroutine that waits out
 * EnableDelay and turns it on.
 */
#include "hospital/NavMeshObstacleSetup.h"

#include "engine/nav/NavObstacle.h"

void NavMeshObstacleSetup::OnCreate() {
    _obstacle = GetComponent<Engine::NavObstacle>();
    _obstacle->SetEnabled(false);
}

void NavMeshObstacleSetup::OnStart() { StartRoutine(EnableAfterDelay()); }

Engine::Routine NavMeshObstacleSetup::EnableAfterDelay() {
    co_await Engine::WaitForSeconds{EnableDelay};
    _obstacle->SetEnabled(true);
}
