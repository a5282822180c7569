#include "level/LevelReader.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/QuotedText.h"
#include "level/JsonFields.h"
#include "level/LevelValidation.h"

namespace Cradlewick::Level {
namespace {

using Model::StackableType;

// Refuses a key repeated inside one object (the JSON library would keep the last one silently).
class DuplicateKeyCheck {
public:
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start: Enter(false); break;
        case Json::parse_event_t::array_start: Enter(true); break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end: _frames.pop_back(); break;
        case Json::parse_event_t::key: {
            Frame& frame = _frames.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second) throw LevelError(Path(), "repeated field");
            break;
        }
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
    struct Frame {
        bool isArray = false;
        int index = -1;  // arrays: the element being read
        std::string key;  // objects: the key being read
        std::set<std::string> keys;
    };
    void Enter(bool isArray) {
        if (!_frames.empty() && _frames.back().isArray) ++_frames.back().index;
        _frames.push_back(Frame{isArray, -1, {}, {}});
    }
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
    if (const auto at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
    constexpr std::string_view kLastRead = "; last read: '";
    const auto at = what.find(kLastRead);
    if (at == std::string::npos) return what;
    const std::size_t start = at + kLastRead.size();
    // The text read ends the message, or comes before what was expected.
    std::size_t end = what.find("'; expected ", start);
    if (end == std::string::npos) end = what.size() - 1;
    if (end < start || what[end] != '\'') return what;
    return what.substr(0, at) + "; last read: " + Engine::Quoted(std::string_view(what).substr(start, end - start)) +
           what.substr(end + 1);
}

void AtLeast(float value, float minimum, const std::string& path) {
    if (value < minimum) {
        std::ostringstream text;
        text << "must be at least " << minimum << ", got " << value;
        throw LevelError(path, text.str());
    }
}
void AtLeast(int value, int minimum, const std::string& path) {
    if (value < minimum)
        throw LevelError(path, "must be at least " + std::to_string(minimum) + ", got " + std::to_string(value));
}
void Positive(float value, const std::string& path) {
    if (!(value > 0.0f)) {
        std::ostringstream text;
        text << "must be above 0, got " << value;
        throw LevelError(path, text.str());
    }
}
void Positive(const glm::vec2& size, const std::string& path) {
    Positive(size.x, path + "[0]");
    Positive(size.y, path + "[1]");
}

float NonNegative(JsonFields& fields, const char* key, float fallback) {
    const float value = fields.Float(key, fallback);
    AtLeast(value, 0.0f, fields.PathOf(key));
    return value;
}

FloorRect ReadRect(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    FloorRect rect;
    rect.center = fields.Vec2("center");
    rect.size = fields.Vec2("size");
    Positive(rect.size, fields.PathOf("size"));
    rect.yaw = fields.Float("yaw", 0.0f);
    fields.Finish();
    return rect;
}

std::vector<FloorRect> ReadRects(JsonFields& fields, const char* key) {
    std::vector<FloorRect> rects;
    if (!fields.Has(key)) return rects;
    const Json& array = fields.Array(key);
    for (std::size_t i = 0; i < array.size(); ++i) rects.push_back(ReadRect(array[i], fields.PathOf(key, i)));
    return rects;
}

StackableType ReadStackableType(const Json& value, const std::string& path) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "Baby") return StackableType::Baby;
        if (name == "BabyInDiapers") return StackableType::BabyInDiapers;
        if (name == "Dollar") return StackableType::Dollar;
    }
    throw LevelError(path, "must be one of \"Baby\", \"BabyInDiapers\", \"Dollar\", got " + Engine::Shortened(value.dump()));
}

LayoutData ReadLayout(const Json& value, const std::string& path, LayoutKind defaultKind) {
    JsonFields fields(value, path);
    LayoutData layout;
    layout.kind = defaultKind;
    if (fields.Has("kind")) {
        const std::string kind = fields.String("kind");
        if (kind == "pile") layout.kind = LayoutKind::Pile;
        else if (kind == "box") layout.kind = LayoutKind::Box;
        else if (kind == "row") layout.kind = LayoutKind::Row;
        else throw LevelError(fields.PathOf("kind"), "must be one of \"pile\", \"box\", \"row\", got " + Engine::Quoted(kind, '"'));
    }
    layout.animationDuration = NonNegative(fields, "animationDuration", layout.animationDuration);
    layout.scalePunch = NonNegative(fields, "scalePunch", layout.scalePunch);
    layout.jumpPower = NonNegative(fields, "jumpPower", layout.jumpPower);
    layout.offsetY = NonNegative(fields, "offsetY", layout.offsetY);
    layout.sortMoveDuration = NonNegative(fields, "sortMoveDuration", layout.sortMoveDuration);
    layout.cells = fields.IVec3("cells", layout.cells);
    for (int i = 0; i < 3; ++i) AtLeast(layout.cells[i], 1, fields.PathOf("cells") + "[" + std::to_string(i) + "]");
    layout.offset = NonNegative(fields, "offset", layout.offset);
    layout.space = NonNegative(fields, "space", layout.space);
    fields.Finish();
    return layout;
}

StackData ReadStack(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    StackData stack;
    stack.capacity = fields.Int("capacity");
    AtLeast(stack.capacity, 1, fields.PathOf("capacity"));
    const Json& sets = fields.Array("types");
    if (sets.empty()) throw LevelError(fields.PathOf("types"), "must list at least one type set");
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::string setPath = fields.PathOf("types", i);
        const Json& set = ReadArray(sets[i], setPath);
        if (set.empty()) throw LevelError(setPath, "must name at least one kind");
        std::vector<StackableType> kinds;
        for (std::size_t k = 0; k < set.size(); ++k) {
            const StackableType kind = ReadStackableType(set[k], setPath + "[" + std::to_string(k) + "]");
            for (StackableType seen : kinds)
                if (seen == kind) throw LevelError(setPath + "[" + std::to_string(k) + "]", "repeats a kind of this set");
            kinds.push_back(kind);
        }
        stack.types.push_back(std::move(kinds));
    }
    stack.layout = fields.Has("layout") ? ReadLayout(fields.Object("layout"), fields.PathOf("layout"), LayoutKind::Pile)
                                        : LayoutData{};
    stack.position = fields.Vec3("position", stack.position);
    fields.Finish();
    return stack;
}

ZoneData ReadZone(const Json& value, const std::string& path, const ZoneData& defaults) {
    JsonFields fields(value, path);
    ZoneData zone = defaults;
    zone.offset = fields.Vec2("offset", zone.offset);
    zone.size = fields.Vec2("size", zone.size);
    Positive(zone.size, fields.PathOf("size"));
    zone.interactionTime = fields.Float("interactionTime");
    AtLeast(zone.interactionTime, 0.0f, fields.PathOf("interactionTime"));
    zone.enableDelay = NonNegative(fields, "enableDelay", zone.enableDelay);
    fields.Finish();
    return zone;
}

CameraShotData ReadShot(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    CameraShotData shot;
    shot.position = fields.Vec3("position");
    shot.lookAt = fields.Vec2("lookAt");
    shot.fieldOfView = fields.Float("fieldOfView", shot.fieldOfView);
    if (shot.fieldOfView <= 1.0f || shot.fieldOfView >= 179.0f)
        throw LevelError(fields.PathOf("fieldOfView"), "must lie between 1 and 179 degrees");
    fields.Finish();
    return shot;
}

AreaData ReadArea(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    AreaData area;
    area.id = fields.String("id");
    area.floor = ReadRect(fields.Object("floor"), fields.PathOf("floor"));
    area.walls = ReadRects(fields, "walls");
    area.wallHeight = fields.Float("wallHeight", area.wallHeight);
    Positive(area.wallHeight, fields.PathOf("wallHeight"));
    area.hidden = fields.Bool("hidden", false);
    area.gates = ReadRects(fields, "gates");
    if (fields.Has("camera")) area.camera = ReadShot(fields.Object("camera"), fields.PathOf("camera"));
    if (area.hidden && !area.camera) throw LevelError(fields.PathOf("camera"), "missing field (a hidden area needs its map zone shot)");
    if (!area.hidden && area.camera) throw LevelError(fields.PathOf("camera"), "only a hidden area has a map zone shot");
    if (!area.hidden && !area.gates.empty()) throw LevelError(fields.PathOf("gates"), "only a hidden area has gates");
    fields.Finish();
    return area;
}

UnlockableObjectType ReadUnlockable(const std::string& name, const std::string& path) {
    for (UnlockableObjectType type : {UnlockableObjectType::Conveyour, UnlockableObjectType::HospitalBed,
                                      UnlockableObjectType::BabyBed, UnlockableObjectType::Platform})
        if (ToString(type) == name) return type;
    throw LevelError(path, "must be one of \"Conveyour\", \"HospitalBed\", \"BabyBed\", \"Platform\", got " + Engine::Quoted(name, '"'));
}

BuyZoneData ReadBuyZone(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    BuyZoneData zone;
    zone.id = fields.String("id");
    zone.area = fields.String("area");
    zone.place = ReadRect(fields.Object("place"), fields.PathOf("place"));
    zone.cost = fields.Int("cost");
    AtLeast(zone.cost, 1, fields.PathOf("cost"));
    zone.alwaysUnlocked = fields.Bool("alwaysUnlocked", false);
    zone.unlocks = ReadUnlockable(fields.String("unlocks"), fields.PathOf("unlocks"));
    if (zone.unlocks == UnlockableObjectType::Platform)
        zone.platform = fields.String("platform");
    else if (fields.Has("platform"))
        throw LevelError(fields.PathOf("platform"), "only a Platform zone names an area to unlock");
    fields.Finish();
    return zone;
}

MoneyZoneData ReadMoneyZone(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    MoneyZoneData zone;
    zone.id = fields.String("id");
    zone.place = ReadRect(fields.Object("place"), fields.PathOf("place"));
    zone.layout = ReadLayout(fields.Object("layout"), fields.PathOf("layout"), LayoutKind::Box);
    if (zone.layout.kind != LayoutKind::Box) throw LevelError(fields.PathOf("layout") + ".kind", "a money zone lays its notes out in a box");
    fields.Finish();
    return zone;
}

PlayerData ReadPlayer(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    PlayerData player;
    player.start = fields.Vec2("start");
    player.speed = fields.Float("speed");
    Positive(player.speed, fields.PathOf("speed"));
    player.radius = fields.Float("radius", player.radius);
    Positive(player.radius, fields.PathOf("radius"));
    player.height = fields.Float("height", player.height);
    Positive(player.height, fields.PathOf("height"));
    player.drag = NonNegative(fields, "drag", player.drag);
    player.stack = ReadStack(fields.Object("stack"), fields.PathOf("stack"));
    player.magnetHeight = fields.Float("magnetHeight", player.magnetHeight);
    player.attractDuration = NonNegative(fields, "attractDuration", player.attractDuration);
    player.reduceDuration = NonNegative(fields, "reduceDuration", player.reduceDuration);
    player.collectorRadius = fields.Float("collectorRadius", player.collectorRadius);
    Positive(player.collectorRadius, fields.PathOf("collectorRadius"));
    fields.Finish();
    return player;
}

CameraData ReadCamera(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    CameraData camera;
    camera.offset = fields.Vec3("offset");
    camera.pitch = fields.Float("pitch");
    if (camera.pitch <= 0.0f || camera.pitch >= 90.0f) throw LevelError(fields.PathOf("pitch"), "must lie between 0 and 90 degrees");
    camera.fieldOfView = fields.Float("fieldOfView", camera.fieldOfView);
    if (camera.fieldOfView <= 1.0f || camera.fieldOfView >= 179.0f)
        throw LevelError(fields.PathOf("fieldOfView"), "must lie between 1 and 179 degrees");
    camera.priority = fields.Int("priority");
    // The map zone shots rest at 0 and show at 100: the gameplay camera must lie strictly between.
    if (camera.priority <= 0 || camera.priority >= 100)
        throw LevelError(fields.PathOf("priority"), "must lie strictly between 0 and 100, got " + std::to_string(camera.priority));
    fields.Finish();
    return camera;
}

JoystickData ReadJoystick(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    JoystickData joystick;
    joystick.position = fields.Vec2("position", joystick.position);
    joystick.radius = fields.Float("radius", joystick.radius);
    Positive(joystick.radius, fields.PathOf("radius"));
    joystick.deadZone = fields.Float("deadZone", joystick.deadZone);
    if (joystick.deadZone < 0.0f || joystick.deadZone >= 1.0f) throw LevelError(fields.PathOf("deadZone"), "must lie in [0, 1)");
    fields.Finish();
    return joystick;
}

BedData ReadBeds(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    BedData beds;
    beds.size = fields.Vec2("size", beds.size);
    Positive(beds.size, fields.PathOf("size"));
    beds.zone = ReadZone(fields.Object("zone"), fields.PathOf("zone"), beds.zone);
    beds.pillow = fields.Vec3("pillow", beds.pillow);
    fields.Finish();
    return beds;
}

MotherData ReadMothers(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    MotherData mothers;
    mothers.childCount = fields.Int("childCount");
    if (mothers.childCount < 1 || mothers.childCount > 4)
        throw LevelError(fields.PathOf("childCount"), "must lie between 1 and 4, got " + std::to_string(mothers.childCount));
    // A mother paying nothing would never walk out of the money zone.
    mothers.dollars = fields.Int("dollars");
    AtLeast(mothers.dollars, 1, fields.PathOf("dollars"));
    const Json& spawns = fields.Array("spawnPoints");
    if (spawns.empty()) throw LevelError(fields.PathOf("spawnPoints"), "must list at least one point");
    for (std::size_t i = 0; i < spawns.size(); ++i) mothers.spawnPoints.push_back(ReadVec2(spawns[i], fields.PathOf("spawnPoints", i)));
    mothers.waitPoint = fields.Vec2("waitPoint");
    mothers.moneyZone = fields.String("moneyZone");
    mothers.stoppingDistance = NonNegative(fields, "stoppingDistance", mothers.stoppingDistance);
    mothers.acceleration = fields.Float("acceleration", mothers.acceleration);
    Positive(mothers.acceleration, fields.PathOf("acceleration"));
    mothers.angularSpeed = fields.Float("angularSpeed", mothers.angularSpeed);
    Positive(mothers.angularSpeed, fields.PathOf("angularSpeed"));
    mothers.radius = fields.Float("radius", mothers.radius);
    Positive(mothers.radius, fields.PathOf("radius"));
    mothers.containerDuration = NonNegative(fields, "containerDuration", mothers.containerDuration);
    mothers.containerSpace = NonNegative(fields, "containerSpace", mothers.containerSpace);
    fields.Finish();
    return mothers;
}

NoteData ReadNote(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    NoteData note;
    note.value = fields.Int("value");
    AtLeast(note.value, 1, fields.PathOf("value"));
    note.size = fields.Vec3("size", note.size);
    fields.Finish();
    return note;
}

ConveyorData ReadConveyor(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    ConveyorData conveyor;
    conveyor.input = ReadZone(fields.Object("input"), fields.PathOf("input"), conveyor.input);
    conveyor.output = ReadZone(fields.Object("output"), fields.PathOf("output"), conveyor.output);
    conveyor.startStack = ReadStack(fields.Object("startStack"), fields.PathOf("startStack"));
    conveyor.endStack = ReadStack(fields.Object("endStack"), fields.PathOf("endStack"));
    conveyor.box = fields.Vec3("box", conveyor.box);
    conveyor.size = fields.Vec2("size", conveyor.size);
    Positive(conveyor.size, fields.PathOf("size"));
    conveyor.beltSpeed = fields.Float("beltSpeed", conveyor.beltSpeed);
    fields.Finish();
    return conveyor;
}

ChildTableData ReadChildTable(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    ChildTableData table;
    table.zone = ReadZone(fields.Object("zone"), fields.PathOf("zone"), table.zone);
    table.stack = ReadStack(fields.Object("stack"), fields.PathOf("stack"));
    table.size = fields.Vec2("size", table.size);
    Positive(table.size, fields.PathOf("size"));
    fields.Finish();
    return table;
}

ShopData ReadShop(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    ShopData shop;
    shop.place = ReadRect(fields.Object("place"), fields.PathOf("place"));
    shop.waitTime = NonNegative(fields, "waitTime", shop.waitTime);
    fields.Finish();
    return shop;
}

DoorData ReadDoor(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    DoorData door;
    door.id = fields.String("id");
    door.place = ReadRect(fields.Object("place"), fields.PathOf("place"));
    door.volume = fields.Vec2("volume", door.volume);
    Positive(door.volume, fields.PathOf("volume"));
    door.delayBeforeClose = NonNegative(fields, "delayBeforeClose", door.delayBeforeClose);
    fields.Finish();
    return door;
}

TutorialCameraData ReadTutorial(const Json& value, const std::string& path) {
    JsonFields fields(value, path);
    TutorialCameraData tutorial;
    tutorial.conveyor = ReadShot(fields.Object("conveyorShot"), fields.PathOf("conveyorShot"));
    tutorial.babyBed = ReadShot(fields.Object("babyBedShot"), fields.PathOf("babyBedShot"));
    tutorial.mother = ReadShot(fields.Object("motherShot"), fields.PathOf("motherShot"));
    tutorial.showDuration = NonNegative(fields, "showDuration", tutorial.showDuration);
    tutorial.showMotherDuration = NonNegative(fields, "showMotherDuration", tutorial.showMotherDuration);
    fields.Finish();
    return tutorial;
}

template <class T, class Read>
std::vector<T> ReadList(JsonFields& fields, const char* key, Read read) {
    const Json& array = fields.Array(key);
    std::vector<T> items;
    for (std::size_t i = 0; i < array.size(); ++i) items.push_back(read(array[i], fields.PathOf(key, i)));
    return items;
}

}  // namespace

LevelData ParseLevel(std::string_view text) {
    Json root;
    DuplicateKeyCheck check;
    try {
        root = Json::parse(text.begin(), text.end(), std::ref(check));
    } catch (const Json::parse_error& error) {
        throw LevelError("", "not JSON: " + ParseErrorText(error.what()));
    } catch (const Json::out_of_range& error) {
        // A number beyond a double ("number overflow parsing '1e999'"): a bad value of its field.
        const std::string what = error.what();
        const auto open = what.find('\''), close = what.rfind('\'');
        const std::string number = open < close ? what.substr(open + 1, close - open - 1) : std::string();
        throw LevelError(check.PathOfValueBeingRead(), "is out of range: " + Engine::Shortened(number));
    }
    JsonFields fields(root, "");
    LevelData level;
    level.areas = ReadList<AreaData>(fields, "areas", ReadArea);
    if (level.areas.empty()) throw LevelError("areas", "must list at least one floor area");
    level.player = ReadPlayer(fields.Object("player"), "player");
    level.camera = ReadCamera(fields.Object("camera"), "camera");
    if (fields.Has("joystick")) level.joystick = ReadJoystick(fields.Object("joystick"), "joystick");
    level.moneyZones = ReadList<MoneyZoneData>(fields, "moneyZones", ReadMoneyZone);
    if (level.moneyZones.empty()) throw LevelError("moneyZones", "must list at least one money zone");
    level.buyZones = ReadList<BuyZoneData>(fields, "buyZones", ReadBuyZone);
    level.beds = ReadBeds(fields.Object("beds"), "beds");
    level.mothers = ReadMothers(fields.Object("mothers"), "mothers");
    level.note = ReadNote(fields.Object("note"), "note");
    level.conveyor = ReadConveyor(fields.Object("conveyor"), "conveyor");
    level.childTable = ReadChildTable(fields.Object("childTable"), "childTable");
    if (fields.Has("shop")) level.shop = ReadShop(fields.Object("shop"), "shop");
    if (fields.Has("doors")) level.doors = ReadList<DoorData>(fields, "doors", ReadDoor);
    if (fields.Has("tutorial")) level.tutorial = ReadTutorial(fields.Object("tutorial"), "tutorial");
    level.unlockEffectSeconds = NonNegative(fields, "unlockEffectSeconds", level.unlockEffectSeconds);
    fields.Finish();
    return level;
}

LevelData ReadLevelFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw LevelError("", "no such level file");
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file && !file.eof()) throw LevelError("", "cannot read the level file");
    LevelData level = ParseLevel(text.str());
    ValidateLevel(level);
    return level;
}

}  // namespace Cradlewick::Level
