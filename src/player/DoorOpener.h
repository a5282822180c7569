#pragma once
// DoorOpener: marks an object that opens doors by walking into their volumes (DoorZone).
#include "engine/core/Component.h"

class DoorOpener final : public Engine::Component {};
