#include "level/Visuals.h"

namespace Cradlewick::Level {

// The headless game draws nothing; the renderer's drawable state goes here when the engine has it.
void AddShape(Engine::GameObject&, const ShapeSpec&) {}

}  // namespace Cradlewick::Level
