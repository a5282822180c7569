#pragma once
// TutorialArrow: marks the root of the tutorial's arrow, the floating canvas that points the new player
// the way. It has no behaviour of its own: the tutorial spawns it, moves it and destroys it.
#include "engine/core/Component.h"

class TutorialArrow : public Engine::Component {};
