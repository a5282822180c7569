/*
 * Feeds the level reader files that are broken in one known way and compares the whole error
 * message, field path included. Most cases start from the shipped hospital: it is parsed to JSON,
 * a lambda changes one thing, and the text goes through a temporary file into ReadLevelFile, whose
 * LevelError is turned back into a string. Because of that, the array positions and some values in
 * the expected messages belong to the shipped level, and reordering its lists breaks cases here.
 * The remaining tests show that the unchanged hospital loads, and that a scene built from its data
 * walks a mesh matching that data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "app/cli/DefaultLevelPath.h"
#include "FileText.h"
#include "TempDirectory.h"
#include "level/JsonFields.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "level/LevelBuilder.h"
#include "level/LevelGeometry.h"
#include "level/LevelReader.h"

namespace Cradlewick::Level {
namespace {

using Engine::Testing::FileText;

// No JSON library writes a number beyond a double: a case puts this string, and the text gets 1e999 in
// its place.
constexpr const char* kWrittenAs1e999 = "number 1e999";
// The quotes are part of the marker: replacing them together with the text turns a JSON string
// into a bare number. Replacing only the inside would leave the string "1e999", which fails as a
// wrong type and not as out of range.
constexpr std::string_view kMarker1e999 = "\"number 1e999\"";

// The default hospital, changed by each case into a broken level file.
class LevelFileTest : public testing::Test {
protected:
    // The test framework makes a new fixture for each test, so no two tests share this directory.
    // Within one test, successive LoadError calls overwrite the same level.json.
    Engine::Testing::TempDirectory dir;
    // Only read here; the changed copies are written to the temporary directory, so the shipped
    // level stays as it is.
    const std::filesystem::path defaultLevel = App::DefaultLevelPath();

    // Parses the file again on every call, so a case gets a copy of its own and its change cannot
    // leak into the next one.
    Json Hospital() const { return Json::parse(FileText(defaultLevel)); }

    // The message a load of `text` stops with ("" when it loads).
    std::string LoadError(const std::string& text) const {
        // The name on disk does not matter to the expected messages: their "level.json" prefix
        // comes from the string handed to Describe below.
        const std::filesystem::path path = dir / "level.json";
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the reader opens it. Binary mode writes the bytes as given,
        // with no newline translation.
        std::ofstream(path, std::ios::binary) << text;
        // Only LevelError is turned into a message. An exception of another type leaves this
        // function and fails the test, so a reader that lets a JSON library exception through does
        // not pass unnoticed.
        try {
            ReadLevelFile(path);
        } catch (const LevelError& error) {
            return error.Describe("level.json");
        }
        return "";
    }
};

// The tables below lean on this content. The areas are, in order, the ward, which is visible, then
// the hidden east-wing and north-wing.
TEST_F(LevelFileTest, TheDefaultHospitalLoads) {
    const LevelData level = ReadLevelFile(defaultLevel);
    EXPECT_EQ(level.areas.size(), 3u);
    // The tallies overlap: the first bed counts both as a bed and as unlocked from the start, so
    // they do not add up to the number of zones.
    int beds = 0, platforms = 0, alwaysUnlocked = 0;
    for (const BuyZoneData& zone : level.buyZones) {
        beds += zone.unlocks == UnlockableObjectType::HospitalBed ? 1 : 0;
        platforms += zone.unlocks == UnlockableObjectType::Platform ? 1 : 0;
        alwaysUnlocked += zone.alwaysUnlocked ? 1 : 0;
    }
    EXPECT_EQ(beds, 15);
    // Two hidden wings need a Platform zone each, so two is the least a valid file can have.
    EXPECT_GE(platforms, 2);
    EXPECT_EQ(alwaysUnlocked, 3);  // the first bed, the conveyor and the baby bed
}

// These texts are written by hand because they are no JSON at all, are not an object at the top,
// or hold numbers no JSON value can carry. The column in a parse error counts from 1 and points at
// the offending character: in the second text the stray brace is the twelfth.
TEST_F(LevelFileTest, FilesThatAreNoLevel) {
    EXPECT_EQ(LoadError(""), "level.json: not JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal");
    EXPECT_EQ(LoadError("{\"areas\": [}"), "level.json: not JSON: parse error at line 1, column 12: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal");
    EXPECT_EQ(LoadError("[1, 2]"), "level.json: the level: must be an object, got an array");
    // Beyond a double: the field it stands in, as any other level error.
    EXPECT_EQ(LoadError("{\"areas\": 1e999}"), "level.json: areas: is out of range: 1e999");
    // The sign belongs to the number that is reported, and an index is added to the path for a
    // list element.
    EXPECT_EQ(LoadError("{\"areas\": [-1e999]}"), "level.json: areas[0]: is out of range: -1e999");
    // The path follows nested lists: the second element of the second element is areas[1][1]. The
    // empty object before it lacks its fields, yet the number is what gets reported.
    EXPECT_EQ(LoadError("{\"areas\": [{}, [1, 2e400]]}"), "level.json: areas[1][1]: is out of range: 2e400");
    // What the user wrote comes back cut to a readable length.
    EXPECT_EQ(LoadError("{\"areas\": [" + std::string(100'000, '1') + "e999]}"),
              "level.json: areas[0]: is out of range: " + std::string(60, '1') + "\u2026");
    // The opening part up to and including the quote is 11 characters, so with 100000 letters the
    // text ends at 100011 and the missing quote is noticed at column 100012. The 60 characters
    // kept of what was last read are that opening quote and 59 letters.
    EXPECT_EQ(LoadError("{\"areas\": \"" + std::string(100'000, 'a')),
              "level.json: not JSON: parse error at line 1, column 100012: syntax error while parsing value - invalid "
              "string: missing closing quote; last read: '\"" + std::string(59, 'a') + "\u2026'");
    try {
        // Calls the reader directly, since LoadError writes its file first and so can never show a
        // missing one.
        ReadLevelFile(dir / "missing.json");
        // Reached only when nothing was thrown; without it a reader that returned quietly would
        // pass.
        ADD_FAILURE() << "a missing file loaded";
    } catch (const LevelError& error) {
        EXPECT_EQ(error.Describe("missing.json"), "missing.json: no such level file");
    }
}

// Positions refer to the shipped file: buyZones[3] is "bed-2", buyZones[7] opens "east-wing" and
// buyZones[13] opens "north-wing". So naming "east-wing" in zone 13 clashes with zone 7, while
// erasing zone 13 leaves "north-wing" with nothing to open it. Some values are picked to look
// valid if mishandled: 4294967297 is 2^32 + 1, which cut to 32 bits would be 1, an acceptable cell
// count.
TEST_F(LevelFileTest, BrokenLevelsStopWithTheFieldAndTheReason) {
    // The long-text cases pin where the cut falls. A plain string is cut to 60 characters inside
    // its quotes, while a list is cut as JSON text, so its bracket and opening quote count too: 2
    // + 58 letters make the 60.
    struct Case {
        const char* name;
        // Edits the parsed level in place. Null marks the one case that a parsed object cannot
        // express, a key written twice, which is made in the file's text instead.
        std::function<void(Json&)> change;
        std::string message;
    } cases[] = {
        {"unknown key", [](Json& j) { j["player"]["sped"] = 5; }, "player.sped: unknown field"},
        {"unknown top-level key", [](Json& j) { j["extras"] = true; }, "extras: unknown field"},
        {"missing field", [](Json& j) { j["player"].erase("speed"); }, "player.speed: missing field"},
        {"wrong type", [](Json& j) { j["note"]["value"] = "five"; }, "note.value: must be a whole number, got a string"},
        {"fraction for a count", [](Json& j) { j["mothers"]["dollars"] = 2.5; }, "mothers.dollars: must be a whole number, got 2.5"},
        {"pair of the wrong length", [](Json& j) { j["player"]["start"] = Json::array({1}); },
         "player.start: must be a pair [x, z], got an array"},
        {"capacity below 1", [](Json& j) { j["player"]["stack"]["capacity"] = 0; },
         "player.stack.capacity: must be at least 1, got 0"},
        {"table capacity below 1", [](Json& j) { j["childTable"]["stack"]["capacity"] = -3; },
         "childTable.stack.capacity: must be at least 1, got -3"},
        {"note value below 1", [](Json& j) { j["note"]["value"] = 0; }, "note.value: must be at least 1, got 0"},
        // Numbers beyond 64 bits signed, and whole numbers beyond an int inside a triple, must not wrap
        // into another value.
        {"count beyond 64 bits", [](Json& j) { j["note"]["value"] = std::numeric_limits<std::uint64_t>::max(); },
         "note.value: is out of range"},
        {"cells beyond an int", [](Json& j) { j["moneyZones"][0]["layout"]["cells"][1] = std::int64_t{4294967297}; },
         "moneyZones[0].layout.cells[1]: is out of range"},
        {"cost below 1", [](Json& j) { j["buyZones"][3]["cost"] = 0; }, "buyZones[3].cost: must be at least 1, got 0"},
        {"mother paying nothing", [](Json& j) { j["mothers"]["dollars"] = 0; }, "mothers.dollars: must be at least 1, got 0"},
        {"child count out of range", [](Json& j) { j["mothers"]["childCount"] = 5; },
         "mothers.childCount: must lie between 1 and 4, got 5"},
        {"camera priority at 100", [](Json& j) { j["camera"]["priority"] = 100; },
         "camera.priority: must lie strictly between 0 and 100, got 100"},
        {"unknown stack kind", [](Json& j) { j["player"]["stack"]["types"][0][0] = "Toddler"; },
         "player.stack.types[0][0]: must be one of \"Baby\", \"BabyInDiapers\", \"Dollar\", got \"Toddler\""},
        {"unknown target", [](Json& j) { j["buyZones"][0]["unlocks"] = "Bed"; },
         "buyZones[0].unlocks: must be one of \"Conveyour\", \"HospitalBed\", \"BabyBed\", \"Platform\", got \"Bed\""},
        {"empty zone identifier", [](Json& j) { j["buyZones"][4]["id"] = ""; }, "buyZones[4].id: must not be empty"},
        {"duplicate zone identifier", [](Json& j) { j["buyZones"][5]["id"] = "bed-2"; },
         "buyZones[5].id: \"bed-2\" is also buyZones[3].id"},
        {"identifier clashing with a store key", [](Json& j) { j["buyZones"][3]["id"] = "MoneyBalance"; },
         "buyZones[3].id: \"MoneyBalance\" is a key the game keeps for itself"},
        {"duplicate area", [](Json& j) { j["areas"][2]["id"] = "ward"; }, "areas[2].id: \"ward\" is also areas[0].id"},
        // Beyond the mesh's tiles, and far enough out to overflow its counts of cells.
        {"floors too wide to walk", [](Json& j) { j["areas"][0]["floor"]["size"] = Json::array({1000, 1000}); },
         "areas: the floors cannot be walked: navigation mesh has too many tiles"},
        {"floor out of reach", [](Json& j) { j["areas"][1]["floor"]["center"] = Json::array({3e9, 0}); },
         "areas[1].floor: reaches farther than 10000 from the origin"},
        {"floor too large to reach", [](Json& j) { j["areas"][2]["floor"]["size"] = Json::array({20, 3e38}); },
         "areas[2].floor: reaches farther than 10000 from the origin"},
        {"repeated key", nullptr, "player.speed: repeated field"},
        {"number beyond a double", [](Json& j) { j["player"]["speed"] = kWrittenAs1e999; },
         "player.speed: is out of range: 1e999"},
        {"number beyond a double in a list", [](Json& j) { j["buyZones"][3]["place"]["center"][1] = kWrittenAs1e999; },
         "buyZones[3].place.center[1]: is out of range: 1e999"},
        {"long unknown key", [](Json& j) { j["player"][std::string(1000, 'k')] = 1; },
         "player." + std::string(60, 'k') + "\u2026: unknown field"},
        {"long unknown kind", [](Json& j) { j["buyZones"][0]["unlocks"] = std::string(1000, 'B'); },
         "buyZones[0].unlocks: must be one of \"Conveyour\", \"HospitalBed\", \"BabyBed\", \"Platform\", got \"" +
             std::string(60, 'B') + "\u2026\""},
        {"long stack kind", [](Json& j) { j["player"]["stack"]["types"][0][0] = Json::array({std::string(1000, 'T')}); },
         "player.stack.types[0][0]: must be one of \"Baby\", \"BabyInDiapers\", \"Dollar\", got [\"" +
             std::string(58, 'T') + "\u2026"},
        {"long area name", [](Json& j) { j["buyZones"][3]["area"] = std::string(1000, 'a'); },
         "buyZones[3].area: names no area: \"" + std::string(60, 'a') + "\u2026\""},
        {"zone in no area", [](Json& j) { j["buyZones"][3]["area"] = "attic"; }, "buyZones[3].area: names no area: \"attic\""},
        {"money zone of nothing", [](Json& j) { j["mothers"]["moneyZone"] = "till"; },
         "mothers.moneyZone: names no money zone: \"till\""},
        {"platform of nothing", [](Json& j) { j["buyZones"][7]["platform"] = "roof"; },
         "buyZones[7].platform: names no area: \"roof\""},
        {"platform of a visible area", [](Json& j) { j["buyZones"][7]["platform"] = "ward"; },
         "buyZones[7].platform: \"ward\" is not a hidden area"},
        {"area unlocked twice", [](Json& j) { j["buyZones"][13]["platform"] = "east-wing"; },
         "buyZones[13].platform: \"east-wing\" is also unlocked by buyZones[7]"},
        {"hidden area never unlocked", [](Json& j) { j["buyZones"].erase(13); },
         "areas[2].hidden: no Platform zone unlocks \"north-wing\""},
        {"second conveyor", [](Json& j) { j["buyZones"][3]["unlocks"] = "Conveyour"; },
         "buyZones: must hold exactly one Conveyour zone, has 2"},
        {"spawn point off the mesh", [](Json& j) { j["mothers"]["spawnPoints"][0] = Json::array({-40, 0}); },
         "mothers.spawnPoints[0]: (-40, 0) is off the navigation mesh (inside a wall or too close to the edge of the floor)"},
        {"bed inside a wall", [](Json& j) { j["buyZones"][3]["place"]["center"] = Json::array({-10.2, 5.5}); },
         "buyZones[3].place.center: (-10.2, 5.5) is off the navigation mesh (inside a wall or too close to the edge of the floor)"},
        {"wait point off the floor", [](Json& j) { j["mothers"]["waitPoint"] = Json::array({0, -30}); },
         "mothers.waitPoint: (0, -30) is off the navigation mesh (inside a wall or too close to the edge of the floor)"},
        {"queue into a wall", [](Json& j) { j["mothers"]["queueStep"] = Json::array({-1, 0}); },
         "mothers.queueStep (the last queue place): (-12, -3.5) is off the navigation mesh (inside a wall or too close to the edge of the floor)"},
        {"player wider than the mesh leaves room for", [](Json& j) { j["player"]["radius"] = 0.5; },
         "player.radius: must be at most the navigation mesh's agent radius 0.4, got 0.5"},
        {"start in the shop's counter", [](Json& j) { j["player"]["start"] = Json::array({7.5, -5.25}); },
         "player.start: (7.5, -5.25) is off the navigation mesh (inside a wall or too close to the edge of the floor)"},
        {"prop inside a wing", [](Json& j) { j["scenery"]["props"][3]["at"] = Json::array({17, 0.5}); },
         "scenery.props[3].at: (17, 0.5) stands on the floor of area \"east-wing\" (props stand outside)"},
    };
    // One test walks the whole table, and the check at the end of the loop does not stop it, so a
    // single run lists all the cases whose message differs.
    for (const Case& c : cases) {
        std::string text;
        if (c.change) {
            Json level = Hospital();
            c.change(level);
            text = level.dump(2);
            // Searches from the start again after each replacement. It ends because the
            // replacement does not contain the marker, and for a case without the marker the body
            // never runs.
            for (auto at = text.find(kMarker1e999); at != std::string::npos; at = text.find(kMarker1e999))
                text.replace(at, kMarker1e999.size(), "1e999");
        } else {
            // A key written twice: the JSON library alone would keep the second silently.
            text = FileText(defaultLevel);
            // Takes the first match in the raw text, which has to be the player's speed for the
            // expected path to hold. Spacing and value must match the shipped file to the letter,
            // so changing that speed or reformatting the file means changing this string too.
            const auto at = text.find("\"speed\": 6,");
            // Stops here with a plain failure when the text is not found; inserting at npos would
            // throw std::out_of_range.
            ASSERT_NE(at, std::string::npos);
            // Goes in front of the existing key, giving "speed": 4, "speed": 6. Both values would
            // be acceptable alone, so only the repetition can be the error.
            text.insert(at, "\"speed\": 4, ");
        }
        // The name is printed on a mismatch, to tell apart cases whose messages look alike.
        EXPECT_EQ(LoadError(text), "level.json: " + c.message) << c.name;
    }
}

// One case per rule a field can carry, and per way a field can be wrong (missing, of the wrong kind,
// out of its range, unknown), each in a different object of the file, so a rule lost or attached to
// the wrong field shows.
TEST_F(LevelFileTest, EveryFieldRuleNamesTheFieldAndTheReason) {
    // Where a range leaves out its limit, the limit itself is tried: a pitch of 90, a field of
    // view of 1 or 179, a camera priority of 0 and a dead zone of 1 all fail. Where the limits are
    // allowed, the value just outside is used: childCount accepts 1 to 4, so it is tried with 0
    // here and with 5 in the table above.
    struct Case {
        // Must be set in every row: the loop calls it without a check, and calling an empty
        // std::function throws.
        std::function<void(Json&)> change;
        std::string message;
    } cases[] = {
        // missing
        {[](Json& j) { j.erase("beds"); }, "beds: missing field"},
        {[](Json& j) { j["conveyor"].erase("input"); }, "conveyor.input: missing field"},
        {[](Json& j) { j["beds"]["zone"].erase("interactionTime"); }, "beds.zone.interactionTime: missing field"},
        {[](Json& j) { j["scenery"]["props"][1].erase("at"); }, "scenery.props[1].at: missing field"},
        {[](Json& j) { j["buyZones"][7].erase("platform"); }, "buyZones[7].platform: missing field"},
        {[](Json& j) { j["areas"][1].erase("camera"); },
         "areas[1].camera: missing field (a hidden area needs its map zone shot)"},
        // of the wrong kind
        {[](Json& j) { j["player"]["speed"] = nullptr; }, "player.speed: must be a number, got null"},
        {[](Json& j) { j["player"]["start"] = Json::array({1, "a"}); }, "player.start[1]: must be a number, got a string"},
        {[](Json& j) { j["buyZones"][0]["alwaysUnlocked"] = "yes"; },
         "buyZones[0].alwaysUnlocked: must be true or false, got a string"},
        {[](Json& j) { j["areas"][0]["id"] = 5; }, "areas[0].id: must be a string, got a number"},
        {[](Json& j) { j["player"]["stack"] = "x"; }, "player.stack: must be an object, got a string"},
        {[](Json& j) { j["areas"][0]["walls"] = Json::object(); }, "areas[0].walls: must be an array, got an object"},
        {[](Json& j) { j["note"]["size"] = Json::array({1, 2}); }, "note.size: must be a triple [x, y, z], got an array"},
        {[](Json& j) { j["moneyZones"][0]["layout"]["cells"] = Json::array({1, 2}); },
         "moneyZones[0].layout.cells: must be a triple of whole numbers, got an array"},
        {[](Json& j) { j["moneyZones"][0]["layout"]["cells"][1] = 2.5; },
         "moneyZones[0].layout.cells[1]: must be a whole number, got a number"},
        {[](Json& j) { j["mothers"]["spawnPoints"][0] = 3; }, "mothers.spawnPoints[0]: must be a pair [x, z], got a number"},
        {[](Json& j) { j["doors"][0]["place"] = Json::array(); }, "doors[0].place: must be an object, got an array"},
        {[](Json& j) { j["player"]["stack"]["layout"]["kind"] = "heap"; },
         "player.stack.layout.kind: must be one of \"pile\", \"box\", \"row\", got \"heap\""},
        {[](Json& j) { j["scenery"]["props"][0]["kind"] = "fountain"; },
         "scenery.props[0].kind: must be one of \"tree\", \"bush\", \"bench\", \"ambulance\", \"lamp\", got \"fountain\""},
        // out of range
        {[](Json& j) { j["player"]["speed"] = 0; }, "player.speed: must be above 0, got 0"},
        {[](Json& j) { j["player"]["radius"] = -0.5; }, "player.radius: must be above 0, got -0.5"},
        {[](Json& j) { j["areas"][0]["wallHeight"] = 0; }, "areas[0].wallHeight: must be above 0, got 0"},
        {[](Json& j) { j["beds"]["size"] = Json::array({1, 0}); }, "beds.size[1]: must be above 0, got 0"},
        {[](Json& j) { j["areas"][0]["floor"]["size"] = Json::array({-2, 4}); },
         "areas[0].floor.size[0]: must be above 0, got -2"},
        {[](Json& j) { j["mothers"]["stoppingDistance"] = -0.25; },
         "mothers.stoppingDistance: must be at least 0, got -0.25"},
        {[](Json& j) { j["conveyor"]["output"]["interactionTime"] = -1; },
         "conveyor.output.interactionTime: must be at least 0, got -1"},
        {[](Json& j) { j["unlockEffectSeconds"] = -1.5; }, "unlockEffectSeconds: must be at least 0, got -1.5"},
        {[](Json& j) { j["scenery"]["props"][2]["scale"] = 0; }, "scenery.props[2].scale: must be above 0, got 0"},
        {[](Json& j) { j["scenery"]["paths"][1]["size"] = Json::array({0, 2}); },
         "scenery.paths[1].size[0]: must be above 0, got 0"},
        {[](Json& j) { j["moneyZones"][0]["layout"]["cells"][2] = 0; },
         "moneyZones[0].layout.cells[2]: must be at least 1, got 0"},
        {[](Json& j) { j["camera"]["pitch"] = 90; }, "camera.pitch: must lie between 0 and 90 degrees"},
        {[](Json& j) { j["camera"]["fieldOfView"] = 179; }, "camera.fieldOfView: must lie between 1 and 179 degrees"},
        {[](Json& j) { j["tutorial"]["conveyorShot"]["fieldOfView"] = 1; },
         "tutorial.conveyorShot.fieldOfView: must lie between 1 and 179 degrees"},
        {[](Json& j) { j["camera"]["priority"] = 0; }, "camera.priority: must lie strictly between 0 and 100, got 0"},
        {[](Json& j) { j["mothers"]["childCount"] = 0; }, "mothers.childCount: must lie between 1 and 4, got 0"},
        {[](Json& j) { j["joystick"]["deadZone"] = 1; }, "joystick.deadZone: must lie in [0, 1)"},
        {[](Json& j) { j["areas"] = Json::array(); }, "areas: must list at least one floor area"},
        {[](Json& j) { j["moneyZones"] = Json::array(); }, "moneyZones: must list at least one money zone"},
        {[](Json& j) { j["mothers"]["spawnPoints"] = Json::array(); }, "mothers.spawnPoints: must list at least one point"},
        {[](Json& j) { j["player"]["stack"]["types"] = Json::array(); },
         "player.stack.types: must list at least one type set"},
        {[](Json& j) { j["player"]["stack"]["types"] = Json::array({Json::array()}); },
         "player.stack.types[0]: must name at least one kind"},
        {[](Json& j) { j["player"]["stack"]["types"] = Json::array({Json::array({"Baby", "Baby"})}); },
         "player.stack.types[0][1]: repeats a kind of this set"},
        // allowed only together with another field
        {[](Json& j) { j["areas"][0]["camera"] = j["areas"][1]["camera"]; },
         "areas[0].camera: only a hidden area has a map zone shot"},
        {[](Json& j) { j["areas"][0]["gates"] = j["areas"][1]["gates"]; }, "areas[0].gates: only a hidden area has gates"},
        {[](Json& j) { j["buyZones"][0]["platform"] = "east-wing"; },
         "buyZones[0].platform: only a Platform zone names an area to unlock"},
        {[](Json& j) { j["moneyZones"][0]["layout"]["kind"] = "pile"; },
         "moneyZones[0].layout.kind: a money zone lays its notes out in a box"},
        // unknown
        {[](Json& j) { j["areas"][0]["floor"]["yew"] = 0; }, "areas[0].floor.yew: unknown field"},
        {[](Json& j) { j["doors"][0]["colour"] = "red"; }, "doors[0].colour: unknown field"},
        {[](Json& j) { j["scenery"]["ground"]["colour"] = "green"; }, "scenery.ground.colour: unknown field"},
        {[](Json& j) { j["tutorial"]["motherShot"]["zoom"] = 2; }, "tutorial.motherShot.zoom: unknown field"},
        {[](Json& j) { j["conveyor"]["startStack"]["layout"]["tilt"] = 1; },
         "conveyor.startStack.layout.tilt: unknown field"},
    };
    for (const Case& c : cases) {
        // Parsed anew for each row, so a field erased by one row is back for the next.
        Json level = Hospital();
        c.change(level);
        // The 1e999 marker is not replaced on this path, so a case with a number beyond a double
        // belongs in the table above. Rows have no name here; the expected message, printed on a
        // mismatch, identifies them.
        EXPECT_EQ(LoadError(level.dump(2)), "level.json: " + c.message);
    }
}

// The text has also been parsed and written out again, as in the tables, so this shows that their
// errors come from the change made and not from the round trip.
TEST_F(LevelFileTest, TheDefaultHospitalsPointsAllLieOnItsMesh) {
    // Every kind of point is checked (the table above breaks some); here none fails.
    EXPECT_EQ(LoadError(Hospital().dump()), "");
}

// The mesh the checks built goes with the data into the scene, but only while it fits what the data says.
TEST_F(LevelFileTest, TheSceneWalksTheMeshOfTheDataAsItIsWhenBuilt) {
    // Not const, unlike the levels in the other tests, because the second pass of the loop moves a
    // floor in it.
    LevelData level = ReadLevelFile(App::DefaultLevelPath());
    // Without a mesh handed over by the reader the scene would have to build its own in both
    // passes, and the test would say nothing about reuse.
    ASSERT_TRUE(level.navigation);
    // A Vec2 on the floor holds x and z, so this shifts the first area 100 units along x, to a
    // spot that the unmoved floors do not cover.
    const Vec2 moved = level.areas.front().floor.center + Vec2{100.0f, 0.0f};
    // The order matters: the move is written into the shared level and not undone, so the unmoved
    // pass has to come first.
    for (bool move : {false, true}) {
        // Only the floor changes; level.navigation still holds the mesh of the old place, which
        // the scene must not take over now.
        if (move) level.areas.front().floor.center = moved;
        Engine::World world;
        LevelScene scene;
        world.LoadScene([&](Engine::World& w) { scene = BuildLevel(w, level); });
        // Compares what the scene's mesh was built from with what the data asks for at this
        // moment. It has to hold in both passes, whether the mesh was reused or built again.
        EXPECT_EQ(scene.surface->Mesh().Input(), NavigationInput(level));
        // The same point is off the mesh in the first pass and on it in the second. A stale mesh
        // would still answer false after the move. The Vec2's y goes in as z, with the height at
        // 0.
        EXPECT_EQ(scene.surface->IsOnMesh({moved.x, 0.0f, moved.y}), move);
    }
}

}  // namespace
}  // namespace Cradlewick::Level
