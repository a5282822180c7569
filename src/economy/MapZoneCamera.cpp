/*
 * Raises the camera's priority, waits in a routine so that frames keep running, then lowers it
 * again.
 */
#include "economy/MapZoneCamera.h"

#include "engine/camera/VirtualCamera.h"

void MapZoneCamera::Show() { StartRoutine(ShowRoutine(kShowSeconds)); }

Engine::Routine MapZoneCamera::ShowRoutine(float delay) {
    _camera->SetPriority(kShownPriority);
    co_await Engine::WaitForSeconds{delay};
    _camera->SetPriority(kRestPriority);
}
