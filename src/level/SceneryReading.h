#pragma once
// The level file's "scenery" section: ReadScenery reads its shape (called by the level reader);
// ValidateScenery checks it against the rest of the level (called by ValidateLevel): every prop stands
// off every area's floor, hidden ones too, so nothing outside grows into a room. Throw LevelError.
#include "level/JsonFields.h"
#include "level/LevelData.h"

namespace Cradlewick::Level {

void ReadScenery(JsonFields& fields, SceneryData& scenery);
void ValidateScenery(const LevelData& level);

}  // namespace Cradlewick::Level
