#pragma once
// How each text style shows over the world: the look, size and colour of its HUD label. The label's
// alpha (its canvas groups' fade) is kept.
#include "engine/ui/Text.h"
#include "render/hud/HudModel.h"

namespace Cradlewick::App {

void ApplyStyle(Engine::TextStyle style, Render::HudLabel& label);

}  // namespace Cradlewick::App
