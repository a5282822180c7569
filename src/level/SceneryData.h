#pragma once
// SceneryData: what stands outside the building, as the level file's "scenery" section gives it: the
// lawn the building stands on, paths across it and a few props. Only drawn: nothing outside is solid or
// walked on, so a game plays the same with or without it.
#include <vector>

#include "engine/core/Math.h"
#include "level/FloorRect.h"

namespace Cradlewick::Level {

enum class PropKind { Tree, Bush, Bench, Ambulance, Lamp };

struct PropData {
    PropKind kind = PropKind::Tree;
    Engine::Vec2 at{0.0f};  // floor point, outside every area's floor
    float yaw = 0.0f;       // degrees about y
    float scale = 1.0f;     // of the prop's usual size
};

struct SceneryData {
    FloorRect ground{Engine::Vec2{0.0f}, Engine::Vec2{100.0f}, 0.0f};  // the lawn, under the floors
    std::vector<FloorRect> paths;
    std::vector<PropData> props;
};

}  // namespace Cradlewick::Level
