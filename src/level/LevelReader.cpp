/*
 * Turns a level's JSON text into LevelData in two passes. The parser first builds a JSON tree
 * while DuplicateKeyCheck follows along and keeps track of the position, so that repeated keys and
 * overflowing numbers can be reported by path. ReadLevel then walks the tree and hands each nested
 * object to a small reader that fills its struct in place, which lets optional fields fall back on
 * the struct's own values. ReadLevelFile adds the disk access, then ValidateLevel for the rules
 * that span several fields, and stores the mesh that comes back. The first failure throws
 * LevelError and ends the reading.
 */
#include "level/LevelReader.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/QuotedText.h"
#include "level/FieldRules.h"
#include "level/JsonFields.h"
#include "level/LevelValidation.h"
#include "level/SceneryReading.h"

namespace Cradlewick::Level {

// Pairs the spelling in the file with the enum value; ReadLayout reads a layout's "kind" as this
// type.
template <>
struct NamesOf<LayoutKind> {
    static constexpr std::pair<const char*, LayoutKind> kNames[] = {
        {"pile", LayoutKind::Pile}, {"box", LayoutKind::Box}, {"row", LayoutKind::Row}};
};

// The words a buy zone's "unlocks" may hold. They are part of the file format, so "Conveyour" has
// to stay spelled this way for level files that use it to load.
template <>
struct NamesOf<UnlockableObjectType> {
    static constexpr std::pair<const char*, UnlockableObjectType> kNames[] = {
        {"Conveyour", UnlockableObjectType::Conveyour},
        {"HospitalBed", UnlockableObjectType::HospitalBed},
        {"BabyBed", UnlockableObjectType::BabyBed},
        {"Platform", UnlockableObjectType::Platform}};
};

namespace {

using Model::StackableType;

// Refuses a key repeated inside one object (the JSON library would keep the last one silently).
class DuplicateKeyCheck {
public:
    // Called by the parser at each step; `_frames` grows and shrinks with the nesting, so the
    // depth argument is not needed. Returning true keeps the value in the tree, where false would
    // drop it.
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start: Enter(false); break;
        case Json::parse_event_t::array_start: Enter(true); break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end: _frames.pop_back(); break;
        // The key is stored before the insert is tested, so Path() already ends in the repeated
        // key: {"a": {"b": 1, "b": 2}} is refused at "a.b".
        case Json::parse_event_t::key: {
            Frame& frame = _frames.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second) throw LevelError(Path(), "repeated field");
            break;
        }
        // Scalars arrive here, while objects and arrays inside an array are counted by Enter. A
        // document that is a bare scalar has no frame at all, hence the empty check.
        case Json::parse_event_t::value:
            if (!_frames.empty() && _frames.back().isArray) ++_frames.back().index;
            break;
        }
        return true;
    }

    // The path of the value being read now: in an array, the element after the last one read (a number
    // the parser refuses never reaches the callback).
    std::string PathOfValueBeingRead() const { return Path(true); }

private:
    // One open object or array. The frames from the outermost to the innermost spell the path to
    // the current position.
    struct Frame {
        bool isArray = false;
        // Starts before the first element, so that counting that element gives 0.
        int index = -1;  // arrays: the element being read
        std::string key;  // objects: the key being read
        std::set<std::string> keys;
    };
    // A container that is itself an array element has to be counted in its parent before its own
    // frame is pushed; afterwards back() would be the new frame.
    void Enter(bool isArray) {
        if (!_frames.empty() && _frames.back().isArray) ++_frames.back().index;
        _frames.push_back(Frame{isArray, -1, {}, {}});
    }
    // Joins the frames into a path such as "a[1][1]". `nextElement` moves just the innermost array
    // on by one, because the outer arrays counted their current element when it was entered. For
    // {"a": [[1, 2], [3, 1e999]]} the outer index is 1 and the inner one still 0 (the 3), so the
    // refused number is placed at a[1][1].
    std::string Path(bool nextElement = false) const {
        std::string path;
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            const Frame& frame = _frames[i];
            const bool last = i + 1 == _frames.size();
            if (frame.isArray)
                path += "[" + std::to_string(frame.index + (nextElement && last ? 1 : 0)) + "]";
            else if (!frame.key.empty())
                path += (path.empty() ? "" : ".") + Engine::Shortened(frame.key);
        }
        return path;
    }
    std::vector<Frame> _frames;
};

// "[json.exception.parse_error.101] parse error at line 3, column 5: ...; last read: '...'" without the
// prefix, and with the text last read (which may be all the rest of the file) cut to a readable length.
std::string ParseErrorText(std::string what) {
    // The bracketed prefix spells it "parse_error" with an underscore, so this search skips it and
    // lands on the readable part.
    if (const auto at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
    constexpr std::string_view kLastRead = "; last read: '";
    const auto at = what.find(kLastRead);
    if (at == std::string::npos) return what;
    // From here `start` and `end` enclose the raw text between its quotes. For "...; last read:
    // 'ab'; expected ']'" that is ab, and the tail "; expected ']'" is put back after the
    // shortened quotation.
    const std::size_t start = at + kLastRead.size();
    // The text read ends the message, or comes before what was expected.
    std::size_t end = what.find("'; expected ", start);
    // Without an "expected" part the closing quote should be the last character of the message.
    if (end == std::string::npos) end = what.size() - 1;
    // Covers a message of another form, including one that stops right after the opening quote
    // (`end` is then `start` - 1). It is passed on uncut rather than sliced at a wrong place.
    if (end < start || what[end] != '\'') return what;
    return what.substr(0, at) + "; last read: " + Engine::Quoted(std::string_view(what).substr(start, end - start)) +
           what.substr(end + 1);
}

// A camera's field of view, in degrees.
const auto FieldOfView = Between(1.0f, 179.0f, "must lie between 1 and 179 degrees");

// Shared by floors, walls, gates and the places of zones, the shop and doors. Both sides must be
// above zero; without "yaw" the rectangle keeps the angle already in the struct.
void ReadRect(JsonFields& fields, FloorRect& rect) {
    fields.Read("center", rect.center);
    fields.Read("size", rect.size, Each(Positive));
    fields.Optional("yaw", rect.yaw);
}

// A value that is not a string falls through to the same error as an unknown name. It is dumped as
// JSON, so a number shows as 3 and a string with its quotes.
StackableType ReadStackableType(const Json& value, const std::string& path) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "Baby") return StackableType::Baby;
        if (name == "BabyInDiapers") return StackableType::BabyInDiapers;
        if (name == "Dollar") return StackableType::Dollar;
    }
    throw LevelError(path, "must be one of \"Baby\", \"BabyInDiapers\", \"Dollar\", got " + Engine::Shortened(value.dump()));
}

// The type sets of a stack: at least one set, each naming at least one kind, none twice.
std::vector<std::vector<StackableType>> ReadTypeSets(const Json& sets, const std::string& path) {
    // An empty list is refused here and an empty set below, so code that uses a stack can count on
    // a first set with a first kind.
    if (sets.empty()) throw LevelError(path, "must list at least one type set");
    std::vector<std::vector<StackableType>> types;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::string setPath = path + "[" + std::to_string(i) + "]";
        const Json& set = ReadArray(sets[i], setPath);
        if (set.empty()) throw LevelError(setPath, "must name at least one kind");
        std::vector<StackableType> kinds;
        for (std::size_t k = 0; k < set.size(); ++k) {
            const StackableType kind = ReadStackableType(set[k], setPath + "[" + std::to_string(k) + "]");
            // A plain scan is enough, since a set holds at most the three kinds there are. Repeats
            // count within one set: [["Baby"], ["Baby", "Dollar"]] passes, while [["Baby",
            // "Baby"]] is refused at types[0][1].
            for (StackableType seen : kinds)
                if (seen == kind) throw LevelError(setPath + "[" + std::to_string(k) + "]", "repeats a kind of this set");
            kinds.push_back(kind);
        }
        types.push_back(std::move(kinds));
    }
    return types;
}

// Every field is optional, so an empty object is a valid layout that keeps the values of the
// struct passed in. Stacks and money zones both use this reader; ReadMoneyZone narrows the kind
// afterwards.
void ReadLayout(JsonFields& fields, LayoutData& layout) {
    fields.Optional("kind", layout.kind);
    fields.Optional("animationDuration", layout.animationDuration, NonNegative);
    fields.Optional("scalePunch", layout.scalePunch, NonNegative);
    fields.Optional("jumpPower", layout.jumpPower, NonNegative);
    fields.Optional("offsetY", layout.offsetY, NonNegative);
    fields.Optional("sortMoveDuration", layout.sortMoveDuration, NonNegative);
    fields.Optional("cells", layout.cells, Each(AtLeast(1)));
    fields.Optional("offset", layout.offset, NonNegative);
    fields.Optional("space", layout.space, NonNegative);
}

void ReadStack(JsonFields& fields, StackData& stack) {
    fields.Read("capacity", stack.capacity, AtLeast(1));
    // The types are an array of arrays, which gets its own reader; the path is passed along so
    // that errors can name the exact set and element.
    stack.types = ReadTypeSets(fields.Array("types"), fields.PathOf("types"));
    fields.OptionalObject("layout", stack.layout, ReadLayout);
    fields.Optional("position", stack.position);
}

// Into the zone's defaults, which differ between the zones of the level.
void ReadZone(JsonFields& fields, ZoneData& zone) {
    fields.Optional("offset", zone.offset);
    fields.Optional("size", zone.size, Each(Positive));
    fields.Read("interactionTime", zone.interactionTime, NonNegative);
    fields.Optional("enableDelay", zone.enableDelay, NonNegative);
}

// Used for the map zone shot of a hidden area and for the three tutorial shots.
void ReadShot(JsonFields& fields, CameraShotData& shot) {
    fields.Read("position", shot.position);
    fields.Read("lookAt", shot.lookAt);
    fields.Optional("fieldOfView", shot.fieldOfView, FieldOfView);
}

void ReadArea(JsonFields& fields, AreaData& area) {
    fields.Read("id", area.id);
    fields.Object("floor", area.floor, ReadRect);
    fields.OptionalList("walls", area.walls, ReadRect);
    fields.Optional("wallHeight", area.wallHeight, Positive);
    fields.Optional("hidden", area.hidden);
    fields.OptionalList("gates", area.gates, ReadRect);
    fields.OptionalObject("camera", area.camera, ReadShot);
    // These rules run after all the fields are read, because they compare them. A hidden area must
    // have a camera and may have gates; a visible one may have neither.
    if (area.hidden && !area.camera) throw LevelError(fields.PathOf("camera"), "missing field (a hidden area needs its map zone shot)");
    if (!area.hidden && area.camera) throw LevelError(fields.PathOf("camera"), "only a hidden area has a map zone shot");
    if (!area.hidden && !area.gates.empty()) throw LevelError(fields.PathOf("gates"), "only a hidden area has gates");
}

void ReadBuyZone(JsonFields& fields, BuyZoneData& zone) {
    fields.Read("id", zone.id);
    fields.Read("area", zone.area);
    fields.Object("place", zone.place, ReadRect);
    fields.Read("cost", zone.cost, AtLeast(1));
    fields.Optional("alwaysUnlocked", zone.alwaysUnlocked);
    fields.Read("unlocks", zone.unlocks);
    // "platform" is required for one kind of target and refused for the others, so a leftover name
    // is reported instead of ignored. Whether the named area exists and is hidden is checked later
    // by ValidateLevel, which sees all the areas.
    if (zone.unlocks == UnlockableObjectType::Platform)
        fields.Read("platform", zone.platform);
    else if (fields.Has("platform"))
        throw LevelError(fields.PathOf("platform"), "only a Platform zone names an area to unlock");
}

void ReadMoneyZone(JsonFields& fields, MoneyZoneData& zone) {
    fields.Read("id", zone.id);
    fields.Object("place", zone.place, ReadRect);
    fields.Object("layout", zone.layout, ReadLayout);
    // Looks at the kind after reading, so a layout without "kind" is judged by the value the
    // struct started with.
    if (zone.layout.kind != LayoutKind::Box) throw LevelError(fields.PathOf("layout") + ".kind", "a money zone lays its notes out in a box");
}

// Checks each number by itself. ValidateLevel later caps the radius at the navigation mesh's agent
// radius and requires the start to lie on the mesh.
void ReadPlayer(JsonFields& fields, PlayerData& player) {
    fields.Read("start", player.start);
    fields.Read("speed", player.speed, Positive);
    fields.Optional("radius", player.radius, Positive);
    fields.Optional("height", player.height, Positive);
    fields.Optional("drag", player.drag, NonNegative);
    fields.Object("stack", player.stack, ReadStack);
    fields.Optional("magnetHeight", player.magnetHeight);
    fields.Optional("attractDuration", player.attractDuration, NonNegative);
    fields.Optional("reduceDuration", player.reduceDuration, NonNegative);
    fields.Optional("collectorRadius", player.collectorRadius, Positive);
}

void ReadCamera(JsonFields& fields, CameraData& camera) {
    fields.Read("offset", camera.offset);
    fields.Read("pitch", camera.pitch, Between(0.0f, 90.0f, "must lie between 0 and 90 degrees"));
    fields.Optional("fieldOfView", camera.fieldOfView, FieldOfView);
    // The map zone shots rest at 0 and show at 100: the gameplay camera must lie strictly between.
    fields.Read("priority", camera.priority,
                Check{[](int priority) { return priority > 0 && priority < 100; }, "must lie strictly between 0 and 100"});
}

void ReadJoystick(JsonFields& fields, JoystickData& joystick) {
    fields.Optional("position", joystick.position);
    fields.Optional("radius", joystick.radius, Positive);
    // 0 passes and 1 does not, so part of the stick's range stays outside the dead zone.
    fields.Optional("deadZone", joystick.deadZone,
                    Check{[](float deadZone) { return deadZone >= 0.0f && deadZone < 1.0f; }, "must lie in [0, 1)", false});
}

// One description serves all the HospitalBed buy zones: ValidateLevel applies this zone's offset
// to the place of each of them.
void ReadBeds(JsonFields& fields, BedData& beds) {
    fields.Optional("size", beds.size, Each(Positive));
    fields.Object("zone", beds.zone, ReadZone);
    fields.Optional("pillow", beds.pillow);
}

void ReadMothers(JsonFields& fields, MotherData& mothers) {
    fields.Read("childCount", mothers.childCount,
                Check{[](int count) { return count >= 1 && count <= 4; }, "must lie between 1 and 4"});
    // A mother paying nothing would never walk out of the money zone.
    fields.Read("dollars", mothers.dollars, AtLeast(1));
    // An empty list would leave the mothers no place to appear.
    fields.Read("spawnPoints", mothers.spawnPoints, NotEmpty("must list at least one point"));
    fields.Read("waitPoint", mothers.waitPoint);
    // The shift from one queue place to the next, free in sign and direction. ValidateLevel
    // multiplies it out to check the last place in the queue.
    fields.Optional("queueStep", mothers.queueStep);
    // Holds the id of a money zone, which ValidateLevel looks up once the whole list is known.
    fields.Read("moneyZone", mothers.moneyZone);
    fields.Optional("stoppingDistance", mothers.stoppingDistance, NonNegative);
    fields.Optional("acceleration", mothers.acceleration, Positive);
    fields.Optional("angularSpeed", mothers.angularSpeed, Positive);
    fields.Optional("radius", mothers.radius, Positive);
    fields.Optional("containerDuration", mothers.containerDuration, NonNegative);
    fields.Optional("containerSpace", mothers.containerSpace, NonNegative);
}

void ReadNote(JsonFields& fields, NoteData& note) {
    fields.Read("value", note.value, AtLeast(1));
    fields.Optional("size", note.size);
}

// The input and output offsets are relative to the buy zone that unlocks the conveyor, and turn
// with it.
void ReadConveyor(JsonFields& fields, ConveyorData& conveyor) {
    fields.Object("input", conveyor.input, ReadZone);
    fields.Object("output", conveyor.output, ReadZone);
    fields.Object("startStack", conveyor.startStack, ReadStack);
    fields.Object("endStack", conveyor.endStack, ReadStack);
    fields.Optional("box", conveyor.box);
    fields.Optional("size", conveyor.size, Each(Positive));
    fields.Optional("beltSpeed", conveyor.beltSpeed);
}

// Belongs to the BabyBed buy zone, from whose place the zone's offset is measured.
void ReadChildTable(JsonFields& fields, ChildTableData& table) {
    fields.Object("zone", table.zone, ReadZone);
    fields.Object("stack", table.stack, ReadStack);
    fields.Optional("size", table.size, Each(Positive));
}

void ReadShop(JsonFields& fields, ShopData& shop) {
    fields.Object("place", shop.place, ReadRect);
    fields.Optional("waitTime", shop.waitTime, NonNegative);
}

void ReadDoor(JsonFields& fields, DoorData& door) {
    fields.Read("id", door.id);
    fields.Object("place", door.place, ReadRect);
    fields.Optional("volume", door.volume, Each(Positive));
    fields.Optional("delayBeforeClose", door.delayBeforeClose, NonNegative);
}

// The keys end in "Shot" while the members do not. The tutorial as a whole may be absent, but once
// present it needs all three shots.
void ReadTutorial(JsonFields& fields, TutorialCameraData& tutorial) {
    fields.Object("conveyorShot", tutorial.conveyor, ReadShot);
    fields.Object("babyBedShot", tutorial.babyBed, ReadShot);
    fields.Object("motherShot", tutorial.mother, ReadShot);
    fields.Optional("showDuration", tutorial.showDuration, NonNegative);
    fields.Optional("showMotherDuration", tutorial.showMotherDuration, NonNegative);
}

// The order of these calls decides which of several mistakes is reported first. An empty
// "buyZones" list gets through here and is refused by ValidateLevel, which asks for a bed, a
// conveyor and a baby bed.
void ReadLevel(JsonFields& fields, LevelData& level) {
    fields.List("areas", level.areas, ReadArea, NotEmpty("must list at least one floor area"));
    fields.Object("player", level.player, ReadPlayer);
    fields.Object("camera", level.camera, ReadCamera);
    fields.OptionalObject("joystick", level.joystick, ReadJoystick);
    fields.List("moneyZones", level.moneyZones, ReadMoneyZone, NotEmpty("must list at least one money zone"));
    fields.List("buyZones", level.buyZones, ReadBuyZone);
    fields.Object("beds", level.beds, ReadBeds);
    fields.Object("mothers", level.mothers, ReadMothers);
    fields.Object("note", level.note, ReadNote);
    fields.Object("conveyor", level.conveyor, ReadConveyor);
    fields.Object("childTable", level.childTable, ReadChildTable);
    fields.OptionalObject("shop", level.shop, ReadShop);
    fields.OptionalList("doors", level.doors, ReadDoor);
    fields.OptionalObject("tutorial", level.tutorial, ReadTutorial);
    fields.OptionalObject("scenery", level.scenery, ReadScenery);
    fields.Optional("unlockEffectSeconds", level.unlockEffectSeconds, NonNegative);
}

}  // namespace

LevelData ParseLevel(std::string_view text) {
    Json root;
    DuplicateKeyCheck check;
    try {
        // The callback goes in by reference: the parser would otherwise work on a copy, and
        // `check` would have no position to report in the handler below. A LevelError thrown by
        // the callback matches neither handler and reaches the caller as it is.
        root = Json::parse(text.begin(), text.end(), std::ref(check));
    } catch (const Json::parse_error& error) {
        throw LevelError("", "not JSON: " + ParseErrorText(error.what()));
    } catch (const Json::out_of_range& error) {
        // A number beyond a double ("number overflow parsing '1e999'"): a bad value of its field.
        const std::string what = error.what();
        // Takes what stands between the first and the last quote, here 1e999. Without two quotes
        // `open` is not less than `close`, and the number is left empty.
        const auto open = what.find('\''), close = what.rfind('\'');
        const std::string number = open < close ? what.substr(open + 1, close - open - 1) : std::string();
        throw LevelError(check.PathOfValueBeingRead(), "is out of range: " + Engine::Shortened(number));
    }
    LevelData level;
    // The empty root path makes field paths start at the field's own name, as in "player.speed".
    ReadObject(root, "", level, ReadLevel);
    return level;
}

LevelData ReadLevelFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a folder or a path that cannot
    // be examined ends in the same LevelError as an absent file.
    if (!std::filesystem::is_regular_file(path, error)) throw LevelError("", "no such level file");
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A failed open sets the fail bit without end of file and is caught here. An empty file
    // passes, and the parser then refuses it as not JSON.
    if (!file && !file.eof()) throw LevelError("", "cannot read the level file");
    LevelData level = ParseLevel(text.str());
    // The mesh the checks built is kept: the scene copies it instead of building it again.
    level.navigation = ValidateLevel(level);
    return level;
}

}  // namespace Cradlewick::Level
