/*
 * Plays the hospital game on its default level without a window and checks what a run leaves
 * behind. Most tests go through the fixture's Run, which calls RunApp with the game's own hooks,
 * and then read the state dump, the timeline, the error text or the absence of files. Three tests
 * prepare the game themselves, because they need to act between frames or to look at the built
 * scene. Input comes from a script, the bot or direct calls, and runs share progress only through
 * a preference store on disk, so giving two runs the same store or separate ones decides whether a
 * game continues or starts afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/cli/DefaultLevelPath.h"
#include "app/game/HospitalButtons.h"
#include "app/game/HospitalGame.h"
#include "shop/ShopButtonNames.h"
#include "FileText.h"
#include "engine/core/World.h"
#include "base/CachedPreferenceStore.h"
#include "level/LevelScene.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "TempDirectory.h"
#include "MemoryPreferencesScope.h"
#include "engine/ui/Button.h"

namespace Cradlewick::App {
namespace {

using Engine::Testing::FileText;

// The stick that walks the player from the start (0, 1) past the conveyor's west end, below it and
// around the shop's counter into the shop zone around (7.5, -6.5), where it lets go at 1.99 s.
struct StickLeg {
    double at;  // seconds
    // Each moving leg has a length of about 1 (0.217² + 0.976² ≈ 1), so the stick is fully pushed
    // and only the direction changes. 0, 0 lets go.
    float x, y;
};
// A leg holds until the next one starts, so the times must rise. Times and directions together
// give the route, so they fit one walking speed and one layout: a level that moves the shop or
// changes the player's speed needs new legs.
constexpr StickLeg kIntoTheShop[] = {{0.0, 0.217f, -0.976f}, {0.768, 0.862f, -0.507f}, {1.755, 1.0f, 0.0f}, {1.99, 0.0f, 0.0f}};

// The legs as script lines, with `lines` (each "at T ...", in time order) merged in by time.
std::string IntoTheShopScript(const std::vector<std::pair<double, std::string>>& lines) {
    std::vector<std::pair<double, std::string>> all = lines;
    for (const StickLeg& leg : kIntoTheShop) {
        std::ostringstream line;
        // The stream's default of six significant digits writes 0.217f as 0.217, without the
        // float's rounding tail.
        line << "at " << leg.at << " joystick " << leg.x << ' ' << leg.y;
        all.emplace_back(leg.at, line.str());
    }
    // The sort is stable and the caller's lines were put in first, so a click at the same time as
    // a leg stays ahead of it. The shop test's click at 0.5 lands between the legs at 0 and 0.768.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string script;
    for (const auto& [at, line] : all) script += line + '\n';
    return script;
}

// Sets the leg that starts at or before `time`, once.
void StickIntoTheShop(Game& game, double time, double frameTime) {
    // A leg belongs to the one call whose window, from just after time - frameTime up to and
    // including `time`, holds its start. Calls must therefore be exactly one frame apart. At 1/60
    // s the leg at 0.768 is skipped at 46/60 = 0.7667 and set at 47/60 = 0.7833. The 1e-9 keeps
    // rounding from setting a leg twice or not at all.
    for (const StickLeg& leg : kIntoTheShop)
        if (leg.at <= time + 1e-9 && leg.at > time - frameTime + 1e-9) game.SetJoystick(leg.x, leg.y);
}

// The binary's logic on the default hospital, in a directory of its own.
class HospitalGameTest : public testing::Test {
protected:
    // Google Test builds a new fixture for each test, so stores and outputs of one test are not
    // seen by another.
    Engine::Testing::TempDirectory dir;
    std::ostringstream out, err;

    // Returns the exit status: 0 for a finished run, 2 for a refused start. Both streams are
    // emptied first, so `err` holds the text of the latest run only, which the tests that call Run
    // repeatedly rely on. Without --prefs the store is prefs.sqlite3 in `dir`; that is the file
    // whose absence shows that a refused start wrote nothing.
    int Run(std::vector<std::string> arguments) {
        out.str("");
        err.str("");
        AppEnvironment environment;
        environment.defaults = OptionDefaults{dir / "prefs.sqlite3", DefaultLevelPath()};
        environment.prepareGame = PrepareHospitalGame;
        environment.checkClick = RefuseHospitalClick;
        return RunApp(arguments, out, err, environment);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // A store that starts with a balance, so the bot has something to buy from the first frame.
    void StoreWithBalance(const std::string& name, int balance) const {
        // The balance is stored as JSON text, such as {"_value":300}. The store is flushed and
        // then closed at the end of this function, before a run opens the same file.
        Engine::SqlitePreferenceStore store(dir / name);
        store.SetString("MoneyBalance", "{\"_value\":" + std::to_string(balance) + "}");
        store.Flush();
    }
    // json::parse throws on text that is not JSON, so an empty or half-written dump fails the test
    // instead of comparing as null.
    nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(FileText(dir / name)); }
};

TEST_F(HospitalGameTest, AShortGameDumpsWhatExists) {
    ASSERT_EQ(Run({"--headless", "--seconds", "3", "--dump-state", Path("s.json"), "--timeline", Path("t.csv")}), 0)
        << err.str();
    const auto dump = nlohmann::json::parse(FileText(dir / "s.json"));
    // 3 s at the default step of 1/60 s.
    EXPECT_EQ(dump["frame"], 180);
    EXPECT_EQ(dump["balance"], 0);
    ASSERT_EQ(dump["buyZones"].size(), 19u);
    EXPECT_EQ(dump["buyZones"][0]["id"], "bed-1");
    EXPECT_EQ(dump["buyZones"][0]["unlocked"], true);  // always unlocked
    EXPECT_EQ(dump["buyZones"][3]["unlocked"], false);
    EXPECT_EQ(dump["buyZones"][3]["currentCost"], dump["buyZones"][3]["total"]);
    EXPECT_EQ(dump["stacks"][0]["capacity"], 5);
    // The ledger works out its own idea of the balance from what came in and went out; a
    // difference would mean that money changed without being recorded.
    EXPECT_EQ(dump["ledger"]["expectedBalance"], dump["balance"]);
    // Nothing can be bought with a balance of 0, so the header is the whole timeline.
    EXPECT_EQ(FileText(dir / "t.csv"), "time,event,id,type,cost,balance\n");
}

TEST_F(HospitalGameTest, TheSameSeedGivesTheSameDump) {
    // The joystick walks the player about; two runs on fresh stores must agree byte for byte.
    std::ofstream(dir / "walk.txt") << "at 0 joystick 1 0\nat 1 joystick 0 1\nat 2.5 joystick -0.5 -0.5\nat 3 joystick 0 0\n";
    // The two runs use separate stores because the second would otherwise continue the first one's
    // game.
    ASSERT_EQ(Run({"--headless", "--seconds", "4", "--seed", "7", "--prefs", Path("a.db"), "--input", Path("walk.txt"),
                   "--dump-state", Path("a.json")}),
              0)
        << err.str();
    ASSERT_EQ(Run({"--headless", "--seconds", "4", "--seed", "7", "--prefs", Path("b.db"), "--input", Path("walk.txt"),
                   "--dump-state", Path("b.json")}),
              0)
        << err.str();
    EXPECT_EQ(FileText(dir / "a.json"), FileText(dir / "b.json"));
    // The stick did walk the player away from the start (0, 1).
    const auto dump = nlohmann::json::parse(FileText(dir / "a.json"));
    // Guards the comparison above: two runs that ignored the script would agree as well, but would
    // leave the player near x = 0.
    EXPECT_GT(dump["player"]["position"][0].get<double>(), 3.0);
}

TEST_F(HospitalGameTest, TheBotBuysThroughTheJoystickAndItsRecordingReplaysTheSameGame) {
    // Both stores need the same balance, as a recording holds only the input and not the state it
    // started from.
    StoreWithBalance("bot.db", 300);
    StoreWithBalance("replay.db", 300);
    ASSERT_EQ(Run({"--headless", "--seconds", "20", "--autoplay", "--prefs", Path("bot.db"), "--record", Path("bot.txt"),
                   "--dump-state", Path("bot.json"), "--timeline", Path("bot.csv")}),
              0)
        << err.str();
    const auto dump = Dump("bot.json");
    // 300 buys the three cheapest beds (40 + 70 + 100) at once, walking into each zone and standing still
    // there; the hospital then earns more.
    EXPECT_GE(dump["unlockedZones"], 6);
    EXPECT_EQ(dump["ledger"]["expectedBalance"], dump["balance"]);
    const std::string timeline = FileText(dir / "bot.csv");
    // The last two fields are the price and the balance left after paying it: 300 - 40 = 260, then
    // 190, then 90. The match starts at the comma, so the time of the purchase is left open.
    EXPECT_NE(timeline.find(",unlock,bed-2,HospitalBed,40,260\n"), std::string::npos) << timeline;
    EXPECT_NE(timeline.find(",unlock,bed-3,HospitalBed,70,190\n"), std::string::npos) << timeline;
    EXPECT_NE(timeline.find(",unlock,bed-4,HospitalBed,100,90\n"), std::string::npos) << timeline;

    // The replay leaves out --autoplay, which --input excludes; the recorded stick alone has to
    // produce the same dump, byte for byte.
    ASSERT_EQ(Run({"--headless", "--seconds", "20", "--input", Path("bot.txt"), "--prefs", Path("replay.db"),
                   "--dump-state", Path("replay.json")}),
              0)
        << err.str();
    EXPECT_EQ(FileText(dir / "replay.json"), FileText(dir / "bot.json"));
}

// 4 s and then 16 s on one store are set against 20 s in one go.
TEST_F(HospitalGameTest, ProgressSurvivesAStopAndAContinuedRun) {
    StoreWithBalance("split.db", 300);
    StoreWithBalance("whole.db", 300);
    ASSERT_EQ(Run({"--headless", "--seconds", "4", "--autoplay", "--prefs", Path("split.db")}), 0) << err.str();
    ASSERT_EQ(Run({"--headless", "--seconds", "16", "--autoplay", "--prefs", Path("split.db"), "--dump-state",
                   Path("split.json")}),
              0)
        << err.str();
    ASSERT_EQ(Run({"--headless", "--seconds", "20", "--autoplay", "--prefs", Path("whole.db"), "--dump-state",
                   Path("whole.json")}),
              0)
        << err.str();
    const auto split = Dump("split.json"), whole = Dump("whole.json");
    // Whole dumps cannot be compared here, since parts of them, such as the ledger's starting
    // balance, count from the start of a run. What has to agree is what the store carries over:
    // the money and the state of each zone.
    EXPECT_EQ(split["balance"], whole["balance"]);
    for (std::size_t i = 0; i < whole["buyZones"].size(); ++i)
        EXPECT_EQ(split["buyZones"][i], whole["buyZones"][i]) << whole["buyZones"][i]["id"];
}

// The purchases of 200 and 300 use up the 500 exactly, so the click on birth_speed at 4 s finds
// the panel open but nothing to pay with.
TEST_F(HospitalGameTest, ScriptedClicksBuyUpgradesOnlyWhileTheShopPanelIsOpen) {
    StoreWithBalance("shop.db", 500);
    // From the start into the shop zone, stand, buy, close; clicks before the panel opens, beyond the
    // balance and after closing change nothing.
    std::ofstream(dir / "shop.txt") << IntoTheShopScript({{0.5, "at 0.5 click shop.player_speed"},
                                                          {3.0, "at 3 click shop.player_speed"},
                                                          {3.5, "at 3.5 click shop.player_speed"},
                                                          {4.0, "at 4 click shop.birth_speed"},
                                                          {4.5, "at 4.5 click shop.close"},
                                                          {5.0, "at 5 click shop.mother_speed"}});
    ASSERT_EQ(Run({"--headless", "--seconds", "6", "--prefs", Path("shop.db"), "--input", Path("shop.txt"),
                   "--dump-state", Path("shop.json"), "--timeline", Path("shop.csv")}),
              0)
        << err.str();
    const auto dump = Dump("shop.json");
    EXPECT_EQ(dump["shopOpen"], false);
    ASSERT_EQ(dump["upgrades"].size(), 3u);
    EXPECT_EQ(dump["upgrades"][0]["track"], "BirthSpeed");
    EXPECT_EQ(dump["upgrades"][0]["level"], 0);
    EXPECT_EQ(dump["upgrades"][1]["track"], "PlayerSpeed");
    EXPECT_EQ(dump["upgrades"][1]["level"], 2) << "200 and 300 of the 500";
    // The first three prices are 200, 300 and 400, so this also shows that two levels were bought.
    EXPECT_EQ(dump["upgrades"][1]["nextPrice"], 400);
    EXPECT_EQ(dump["upgrades"][2]["level"], 0);
    EXPECT_EQ(dump["balance"], 0);
    EXPECT_EQ(dump["ledger"]["spent"], 500);
    const std::string timeline = FileText(dir / "shop.csv");
    // The times show which clicks bought. Had the click at 0.5 s counted, the 200 would be booked
    // there and the 300 at 3 s, with the same level and balance at the end.
    EXPECT_NE(timeline.find("3,upgrade,PlayerSpeed,Upgrade,200,300\n"), std::string::npos) << timeline;
    EXPECT_NE(timeline.find("3.5,upgrade,PlayerSpeed,Upgrade,300,0\n"), std::string::npos) << timeline;
}

// A purchase in the shop is a click between frames: the money spent and the level bought are written
// together in one transaction, so a kill between the two can lose neither.
TEST(HospitalGameInput, AShopPurchaseBetweenFramesIsWrittenInOneTransaction) {
    // Stands in for the database by keeping each batch it is asked to persist. One call to Persist
    // is one transaction, so counting calls and looking at their keys shows what would be saved
    // together.
    class WritesStore final : public Engine::CachedPreferenceStore {
    public:
        std::vector<Batch> written;

    private:
        std::optional<std::string> Persist(const Batch& batch) override {
            written.push_back(batch);
            // No error text means that the write succeeded.
            return std::nullopt;
        }
    };
    auto owned = std::make_unique<WritesStore>();
    // Ownership passes to the engine two lines down, so this reference is the way to reach the
    // recorded batches. It is good only until the previous store is put back at the end.
    WritesStore& store = *owned;
    std::unique_ptr<Engine::PreferenceStore> previous = Engine::SetPreferences(std::move(owned));
    // The money has to be in the store before the game is prepared and loaded, so that the game
    // starts with it.
    store.SetString("MoneyBalance", "{\"_value\":500}");
    Options options;
    options.level = DefaultLevelPath();
    PreparedGame prepared = PrepareHospitalGame(options);
    ASSERT_TRUE(prepared.game) << prepared.error;
    Game& game = *prepared.game;
    {
        // The inner block ends the world while this store is still installed, so whatever is
        // destroyed with the world does not meet the restored one.
        Engine::World world;
        world.LoadScene([&](Engine::World& w) { game.Load(w); });
        NullInputSink noBot;
        // Into the shop zone, as the scripted shop test walks, then standing until the panel is open.
        for (int frame = 1; frame <= 180; ++frame) {
            // `time` is the end of the frame, while the stick is given its start. Frame 1 thus
            // covers time 0 and catches the first leg. 180 frames are 3 s, about one second after
            // the stick is let go at 1.99 s.
            const double time = frame * options.deltaTime;
            StickIntoTheShop(game, time - options.deltaTime, options.deltaTime);
            game.BeforeFrame(world, time, noBot);
            world.Frame(static_cast<float>(options.deltaTime));
            game.AfterFrame(world, time);
        }
        // Loading and walking may have written already, so only the batches added by the click
        // count.
        const std::size_t before = store.written.size();
        // No frame follows the click before the checks, so the write has to happen inside Click
        // itself.
        game.Click(ShopButtonNames::kPlayerSpeed);
        ASSERT_EQ(store.written.size(), before + 1);
        const auto& sets = store.written.back().sets;
        // Both keys in the same batch is the point of the test: the money spent and the level
        // bought are saved together or not at all.
        EXPECT_EQ(sets.count("MoneyBalance"), 1u);
        EXPECT_EQ(sets.count("PlayerSpeedRateGUID"), 1u);
        EXPECT_EQ(store.GetInt("PlayerSpeedRateGUID"), 1);
        game.AfterRun(world);
    }
    Engine::SetPreferences(std::move(previous));
}

// Escape means one thing at a time in a debug run: with the shop open it closes the shop only; with
// nothing open it toggles slow motion.
TEST(HospitalGameInput, EscapeWithTheShopOpenOnlyClosesItInADebugRun) {
    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    Options options;
    options.level = DefaultLevelPath();
    options.debug = true;
    PreparedGame prepared = PrepareHospitalGame(options);
    ASSERT_TRUE(prepared.game) << prepared.error;
    Game& game = *prepared.game;
    Engine::World world;
    world.LoadScene([&](Engine::World& w) { game.Load(w); });
    NullInputSink noBot;
    int frame = 0;
    // Runs one frame in the order the game expects: BeforeFrame, the world's frame, AfterFrame. It
    // advances the counter that the walking loop below also reads.
    const auto step = [&] {
        ++frame;
        const double time = frame * options.deltaTime;
        game.BeforeFrame(world, time, noBot);
        world.Frame(static_cast<float>(options.deltaTime));
        game.AfterFrame(world, time);
    };
    const Engine::Ref<Engine::Button> close = game.Scene()->buttons.at(ShopButtonNames::kClose);
    // The close button is active in the hierarchy only while the objects above it are too, so it
    // tells whether the panel is showing. The reference is tested first because it may be empty.
    const auto shopOpen = [&] { return close && close->GetGameObject().ActiveInHierarchy(); };
    // Into the shop zone, then standing until the panel is open.
    while (frame < 180 && !shopOpen()) {
        // `frame` has not been advanced yet, so this is the start of the coming frame, as
        // StickIntoTheShop needs. The limit of 180 frames ends the loop when the panel never
        // opens, and the assertion after it reports that.
        StickIntoTheShop(game, frame * options.deltaTime, options.deltaTime);
        step();
    }
    ASSERT_TRUE(shopOpen());
    // A frame is run after each press before the result is read. The first press finds the shop
    // open and the second finds nothing open, so the same key has to give two different results.
    game.Key("escape");
    step();
    EXPECT_FALSE(shopOpen());
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f) << "the press closed the shop and did nothing else";
    game.Key("escape");
    step();
    // Slow motion runs the world at a tenth of its speed.
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.1f);
    game.AfterRun(world);
}

// As a new player would start: a fresh store, the bot for 40 minutes of game time.
TEST_F(HospitalGameTest, AFortyMinuteBotGameOwnsEverythingAndAGameStoppedAtTenMinutesEndsTheSame) {
    // 2400 s are 144000 frames at the default step. No balance is stored beforehand, so the bot
    // has to earn all it spends.
    ASSERT_EQ(Run({"--headless", "--autoplay", "--seconds", "2400", "--prefs", Path("whole.db"), "--dump-state",
                   Path("whole.json")}),
              0)
        << err.str();
    const auto whole = Dump("whole.json");
    EXPECT_EQ(whole["unlockedZones"], whole["buyZones"].size());
    for (const auto& track : whole["upgrades"]) EXPECT_EQ(track["level"], track["maxLevel"]) << track["track"];
    EXPECT_EQ(whole["tutorial"]["done"], true);
    const auto& ledger = whole["ledger"];
    EXPECT_EQ(ledger["expectedBalance"], whole["balance"]);
    EXPECT_EQ(ledger["gained"], ledger["credited"]) << "only notes raise the balance";
    EXPECT_GE(ledger["inFlight"].get<int>(), 0);
    EXPECT_LE(ledger["inFlight"].get<int>(), 20) << "a few notes on their way to the magnet at most";
    // No note may vanish or be counted twice: the money paid out so far is either credited to the
    // player, lying in a zone or on its way to the player. With 100 paid, 70 credited and 20
    // lying, 10 must be in flight.
    EXPECT_EQ(ledger["paid"].get<int>(),
              ledger["credited"].get<int>() + ledger["lyingInZones"].get<int>() + ledger["inFlight"].get<int>());

    // The same game stopped at 600 s and started again on its store.
    ASSERT_EQ(Run({"--headless", "--autoplay", "--seconds", "600", "--prefs", Path("split.db"), "--dump-state",
                   Path("first.json")}),
              0)
        << err.str();
    // 600 s and 1800 s make up the 2400 s of the uninterrupted game.
    ASSERT_EQ(Run({"--headless", "--autoplay", "--seconds", "1800", "--prefs", Path("split.db"), "--dump-state",
                   Path("second.json"), "--timeline", Path("second.csv")}),
              0)
        << err.str();
    const auto first = Dump("first.json"), second = Dump("second.json");
    EXPECT_GT(first["unlockedZones"], 3) << "something was bought before the stop";
    // The stop has to come in the middle of the game: with everything owned already, the second
    // part would have nothing left to prove.
    EXPECT_LT(first["unlockedZones"], whole["unlockedZones"]);
    EXPECT_EQ(second["ledger"]["startBalance"], first["balance"]) << "the balance carried over";
    const std::string timeline = FileText(dir / "second.csv");
    for (const auto& zone : first["buyZones"]) {
        // `currentCost` is what is still to be paid: the full total for an untouched zone, 0 for a
        // bought one. Each zone picked here has to be reported as restored by the second run, so
        // it came from the store and was not bought again.
        if (zone["unlocked"] == true && zone["currentCost"] == 0 && zone["total"] != 1) {
            EXPECT_NE(timeline.find(",restored," + zone["id"].get<std::string>() + ","), std::string::npos) << zone["id"];
        }
    }
    // Only what is owned has to match. The final balances are not compared.
    EXPECT_EQ(second["buyZones"], whole["buyZones"]);
    EXPECT_EQ(second["upgrades"], whole["upgrades"]);
    EXPECT_EQ(second["tutorial"]["done"], true);
}

TEST_F(HospitalGameTest, TheDebugPanelsButtonsAreThereOnlyInADebugRun) {
    std::ofstream(dir / "debug.txt") << "at 0.5 click debug.add_money\n"
                                        "at 1 click debug.add_money\n"
                                        "at 2 click debug.reset\n"
                                        "at 3 click debug.add_money\n";
    ASSERT_EQ(Run({"--headless", "--seconds", "4", "--debug", "--prefs", Path("debug.db"), "--input", Path("debug.txt"),
                   "--dump-state", Path("debug.json"), "--timeline", Path("debug.csv")}),
              0)
        << err.str();
    // 400 added, wiped by the reset (a new game from a cleaned store), then 200 again.
    const auto debug = Dump("debug.json");
    EXPECT_EQ(debug["balance"], 200);
    EXPECT_EQ(debug["ledger"]["expectedBalance"], 200);
    EXPECT_EQ(debug["tutorial"]["done"], false);
    // The newline in front ties the 2 to the start of a line, so a time such as 12 cannot match.
    // Item, type and cost are empty, empty and 0 for a reset, and the balance is back to 0.
    EXPECT_NE(FileText(dir / "debug.csv").find("\n2,reset,,,0,0\n"), std::string::npos) << FileText(dir / "debug.csv");

    // Without --debug the script names buttons the run does not have: refused at the first such line.
    EXPECT_EQ(Run({"--headless", "--seconds", "4", "--prefs", Path("plain.db"), "--input", Path("debug.txt"),
                   "--dump-state", Path("plain.json")}),
              2);
    // The number after the path is the script line at fault. The start is refused as a whole, so
    // neither the store nor the dump is created.
    EXPECT_EQ(err.str(), "cradlewick: " + Path("debug.txt") +
                             ":1: 'debug.add_money' is a button of the debug panel: run with --debug\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "plain.db"));
    EXPECT_FALSE(std::filesystem::exists(dir / "plain.json"));
}

// The names that a script may click come from a list made without a scene. Comparing it with the
// built scene, with and without --debug, catches a button that was added to or removed from only
// one of them.
TEST_F(HospitalGameTest, AScriptMayClickTheScenesNamedButtonsAndNoOther) {
    for (const bool debug : {false, true}) {
        Options options;
        options.level = DefaultLevelPath();
        options.debug = debug;
        PreparedGame prepared = PrepareHospitalGame(options);
        ASSERT_TRUE(prepared.game) << prepared.error;
        Engine::World world(Engine::WorldSettings{1});
        world.LoadScene([&](Engine::World& built) { prepared.game->Load(built); });
        std::vector<std::string> inScene;
        // An entry whose button is empty is left out, so only buttons that exist in this scene
        // count.
        for (const auto& [name, button] : prepared.game->Scene()->buttons)
            if (button) inScene.push_back(name);
        std::vector<std::string> clickable = HospitalButtonNames(options);
        // Only this list is sorted, so the comparison relies on the scene's buttons being walked
        // in ascending order of name.
        std::sort(clickable.begin(), clickable.end());
        EXPECT_EQ(clickable, inScene) << (debug ? "with --debug" : "without --debug");
        prepared.game->AfterRun(world);
    }
}

TEST_F(HospitalGameTest, AClickOnAButtonTheRunLacksStopsTheStartAndWritesNothing) {
    struct Case {
        const char* script;
        std::vector<std::string> options;
        // The part of the message after the script's path, starting with the line number.
        std::string error;
    } cases[] = {
        {"at 1 click shop.close\nat 2 click shop.birthspeed\n", {},
         ":2: no button 'shop.birthspeed' to click (known: shop.birth_speed, shop.player_speed, shop.mother_speed, "
         "shop.close)"},
        {"at 1 click debug.reset\n", {}, ":1: 'debug.reset' is a button of the debug panel: run with --debug"},
        {"at 1 click debug.wipe\n", {"--debug"},
         ":1: no button 'debug.wipe' to click (known: shop.birth_speed, shop.player_speed, shop.mother_speed, "
         "shop.close, debug.reset, debug.add_money)"},
        {"at 1 click ShopPanel\n", {},  // an object of the scene, but no button
         ":1: no button 'ShopPanel' to click (known: shop.birth_speed, shop.player_speed, shop.mother_speed, "
         "shop.close)"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same script. The stream is a temporary, so the text is on disk
        // before Run reads it.
        std::ofstream(dir / "clicks.txt") << c.script;
        std::vector<std::string> arguments = {"--headless", "--frames", "5",           "--input", Path("clicks.txt"),
                                              "--record",   Path("r.txt"), "--dump-state", Path("s.json")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(Run(arguments), 2) << c.script;
        EXPECT_EQ(err.str(), "cradlewick: " + Path("clicks.txt") + c.error + "\n");
        // No --prefs is given, so this is the store that the run would have opened.
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3"));
        EXPECT_FALSE(std::filesystem::exists(dir / "r.txt"));
        EXPECT_FALSE(std::filesystem::exists(dir / "s.json"));
    }
}

TEST_F(HospitalGameTest, OutputsThatCannotBeWrittenStopTheStartBeforeTheStoreOpens) {
    // This file plays two parts: as a folder in the fourth case, which must fail, and at the end
    // as an existing timeline that may be written over.
    std::ofstream(dir / "file.txt") << "a file, not a folder\n";
    struct Case {
        const char* option;
        std::string path;
        // The operating system's own text for the failure, passed on in the message.
        const char* why;
    } cases[] = {
        {"--dump-state", Path("no-such-dir/s.json"), "No such file or directory"},
        {"--timeline", Path("no-such-dir/t.csv"), "No such file or directory"},
        {"--timeline", dir.Path().string(), "Is a directory"},
        {"--dump-state", Path("file.txt/s.json"), "Not a directory"},
    };
    for (const Case& c : cases) {
        // --record names a path that could be written, yet r.txt must not appear: all outputs are
        // checked before any of them is created.
        EXPECT_EQ(Run({"--headless", "--frames", "5", "--record", Path("r.txt"), c.option, c.path}), 2) << c.path;
        EXPECT_EQ(err.str(), "cradlewick: " + c.path + ": cannot write: " + c.why + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3"));
        EXPECT_FALSE(std::filesystem::exists(dir / "r.txt"));
    }
    // A file there already, or a new one in a folder that is there, can be written.
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--timeline", Path("file.txt"), "--dump-state", Path("s.json")}), 0)
        << err.str();
}

TEST_F(HospitalGameTest, ANumberBeyondADoubleIsABadLevelOfItsFile) {
    std::string text = FileText(DefaultLevelPath());
    // The level is changed as text because a parsed JSON number is a double, and 1e999 does not
    // fit into one. The search takes the first match, which has to be the player's speed for the
    // message below to fit.
    const auto at = text.find("\"speed\": 6,");
    // If the level's speed or spacing changes, the test stops here instead of calling replace with
    // npos, which would throw.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string_view("\"speed\": 6,").size(), "\"speed\": 1e999,");
    std::ofstream(dir / "huge.json") << text;
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--level", Path("huge.json")}), 2);
    EXPECT_EQ(err.str(), "cradlewick: " + Path("huge.json") + ": player.speed: is out of range: 1e999\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3"));
}

TEST_F(HospitalGameTest, ABadLevelStopsTheStartAndWritesNothing) {
    auto level = nlohmann::ordered_json::parse(FileText(DefaultLevelPath()));
    // One below the smallest value allowed, so the limit itself is tested. The file stays valid
    // JSON and only the level's own check can refuse it.
    level["note"]["value"] = 0;
    std::ofstream(dir / "bad.json") << level.dump();
    // A dump and a recording are asked for so that their absence means something: the level is
    // refused before any output is created.
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--level", Path("bad.json"), "--dump-state", Path("s.json"),
                   "--record", Path("r.txt")}),
              2);
    EXPECT_EQ(err.str(), "cradlewick: " + Path("bad.json") + ": note.value: must be at least 1, got 0\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite3"));
    EXPECT_FALSE(std::filesystem::exists(dir / "s.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "r.txt"));
}

}  // namespace
}  // namespace Cradlewick::App
