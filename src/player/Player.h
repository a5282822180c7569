#pragma once
// Player: marks the player's object, so that volumes and lookups can tell it apart.
#include "engine/core/Component.h"

class Player final : public Engine::Component {};
