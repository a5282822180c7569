/*
 * Reads the level file's scenery section into lawn, paths and props, then checks the props against
 * the areas' floors. Reading and checking are separate steps because the check compares the
 * scenery with the areas, so both must be filled in first.
 */
#include "level/SceneryReading.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/QuotedText.h"
#include "level/FieldRules.h"
#include "level/LevelGeometry.h"

namespace Cradlewick::Level {

template <>
struct NamesOf<PropKind> {
    static constexpr std::pair<const char*, PropKind> kNames[] = {{"tree", PropKind::Tree},
                                                                  {"bush", PropKind::Bush},
                                                                  {"bench", PropKind::Bench},
                                                                  {"ambulance", PropKind::Ambulance},
                                                                  {"lamp", PropKind::Lamp}};
};

namespace {

// Serves both the lawn and the paths. Centre and size must be given, while a missing yaw leaves
// the rectangle's own value.
void ReadRect(JsonFields& fields, FloorRect& rect) {
    fields.Read("center", rect.center);
    fields.Read("size", rect.size, Each(Positive));
    fields.Optional("yaw", rect.yaw);
}

void ReadProp(JsonFields& fields, PropData& prop) {
    fields.Read("kind", prop.kind);
    fields.Read("at", prop.at);
    fields.Optional("yaw", prop.yaw);
    fields.Optional("scale", prop.scale, Positive);
}

// Turns the point's offset back by the rectangle's yaw, so the test compares it with plain half
// sizes. The bounds are strict: on a floor 10 wide, a prop 4.9 from the centre is inside, and one
// at exactly 5 is not.
bool Inside(const FloorRect& rect, const Vec2& point) {
    const Vec2 local = Place(Vec2{0.0f}, -rect.yaw, point - rect.center);
    return std::abs(local.x) < 0.5f * rect.size.x && std::abs(local.y) < 0.5f * rect.size.y;
}

}  // namespace

void ReadScenery(JsonFields& fields, SceneryData& scenery) {
    fields.OptionalObject("ground", scenery.ground, ReadRect);
    fields.OptionalList("paths", scenery.paths, ReadRect);
    fields.OptionalList("props", scenery.props, ReadProp);
}

// Stops at the first prop that stands on a floor, in list order, and names it by index. Only the
// prop's point is tested, not its width.
void ValidateScenery(const LevelData& level) {
    if (!level.scenery) return;
    const std::vector<PropData>& props = level.scenery->props;
    for (std::size_t i = 0; i < props.size(); ++i)
        for (const AreaData& area : level.areas) {
            if (!Inside(area.floor, props[i].at)) continue;
            std::ostringstream text;
            text << "(" << props[i].at.x << ", " << props[i].at.y << ") stands on the floor of area "
                 << Engine::Quoted(area.id, '"') << " (props stand outside)";
            throw LevelError("scenery.props[" + std::to_string(i) + "].at", text.str());
        }
}

}  // namespace Cradlewick::Level
