// The checker of the game's invariants on the default hospital: quiet while the game plays, and each
// rule reports a fault planted in what it reads. Then the short soak: the bot for a few game minutes
// with every rule checked after every frame (scripts/reliability/soak plays the long one).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/cli/DefaultLevelPath.h"
#include "app/game/GameState.h"
#include "app/game/HospitalButtons.h"
#include "app/game/HospitalGame.h"
#include "app/game/Invariants.h"
#include "app/game/ZoneState.h"
#include "economy/BuyZonePresenter.h"
#include "engine/core/World.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "hospital/Mother.h"
#include "hospital/MotherSpawner.h"
#include "level/LevelBuilder.h"
#include "level/LevelReader.h"
#include "stacks/PlayerStackPresenter.h"
#include "FileText.h"
#include "MemoryPreferencesScope.h"
#include "TempDirectory.h"

namespace Cradlewick::App {
namespace {

constexpr float kStep = 1.0f / 60.0f;

struct PlantedFault {
    const char* name;
    std::function<void(GameState&)> plant;
    const char* said;
};
void PrintTo(const PlantedFault& fault, std::ostream* out) { *out << fault.name; }

// A live zone with more than 1 left to pay now costs 1 in all.
void ShrinkALiveZonesTotal(GameState& state) {
    for (const auto& zone : state.scene.buyZones)
        if (zone && ZoneLive(*zone) && zone->CurrentCost() > 1) {
            zone->_totalCost = 1;
            return;
        }
    ADD_FAILURE() << "no live zone left to pay";
}

const PlantedFault Faults[] = {
    {"NotesVanish", [](GameState& state) { state.ledger.paid += 5; }, "money not conserved: paid 5, credited 0"},
    {"NotesCreditedTwice", [](GameState& state) { state.ledger.credited += 5; }, "money not conserved"},
    {"BalanceRisesWithoutNotes", [](GameState& state) { state.ledger.gained += 5; },
     "the balance rose by 5 but notes worth 0 were credited"},
    {"StackOverCapacity", [](GameState& state) { state.scene.playerStack->_stackCapacity = -1; }, "holds 0 of -1"},
    {"ZoneRemainderAboveTotal", ShrinkALiveZonesTotal, "left to pay"},
    {"MotherNotFollowed", [](GameState& state) { state.mothers.Clear(); }, "is not followed: her walk is unknown"},
};

class InvariantsTest : public testing::TestWithParam<PlantedFault> {
protected:
    InvariantsTest() {
        world.LoadScene([&](Engine::World& w) { state.scene = Level::BuildLevel(w, level); });
        spawned = state.scene.spawner->Spawned.Subscribe([this](Mother* mother) { state.mothers.Add(*mother); });
        invariants.emplace(state, false);
    }
    void Play(double seconds) {
        for (double played = 0.0; played < seconds; played += kStep) {
            world.Frame(kStep);
            state.mothers.Update(state.scene.waitZone.Get());
            invariants->Check(world, world.Time());
        }
    }
    int Mothers() {
        int count = 0;
        for (Engine::Transform* root : world.RootTransforms())
            count += static_cast<int>(root->GetGameObject().GetComponentsInChildren<Mother>().size());
        return count;
    }

    Model::Testing::MemoryPreferencesScope store;
    const Level::LevelData level = Level::ReadLevelFile(DefaultLevelPath());
    Engine::World world;
    GameState state;
    Engine::Subscription spawned;
    std::optional<Invariants> invariants;
};

TEST_P(InvariantsTest, AreQuietWhileTheHospitalRunsAndReportAPlantedFault) {
    Play(10.0);
    ASSERT_GT(Mothers(), 0) << "the spawner has sent no mother yet";
    EXPECT_EQ(invariants->Report(), std::nullopt);

    GetParam().plant(state);
    invariants->Check(world, world.Time());
    const std::optional<std::string> report = invariants->Report();
    ASSERT_TRUE(report.has_value());
    EXPECT_NE(report->find("broken in 1 frame(s)"), std::string::npos) << *report;
    EXPECT_NE(report->find(GetParam().said), std::string::npos) << *report;
}

INSTANTIATE_TEST_SUITE_P(Faults, InvariantsTest, testing::ValuesIn(Faults),
                         [](const auto& info) { return std::string(info.param.name); });

// The binary's run with the checks on: the bot buys beds and collects notes for four game minutes, and
// not one frame breaks a rule.
TEST(ShortSoak, TheBotPlaysFourGameMinutesWithEveryInvariantHoldingAfterEveryFrame) {
    Engine::Testing::TempDirectory dir;
    {
        Engine::SqlitePreferenceStore store(dir / "p.db");
        store.SetString("MoneyBalance", "{\"_value\":300}");
    }
    AppEnvironment environment;
    environment.defaults = OptionDefaults{dir / "unused.db", DefaultLevelPath()};
    environment.prepareGame = PrepareHospitalGame;
    environment.checkClick = RefuseHospitalClick;
    std::ostringstream out, err;
    const std::string prefs = (dir / "p.db").string(), dump = (dir / "end.json").string();
    ASSERT_EQ(RunApp({"--headless", "--autoplay", "--check-invariants", "--seconds", "240", "--prefs", prefs,
                      "--dump-state", dump},
                     out, err, environment),
              0)
        << err.str();
    EXPECT_EQ(err.str(), "");
    // The checks saw money move and zones bought, not an idle hospital.
    const auto end = nlohmann::json::parse(Engine::Testing::FileText(dir / "end.json"));
    EXPECT_GT(end["ledger"]["paid"].get<int>(), 100) << end["ledger"];
    EXPECT_GE(end["unlockedZones"].get<int>(), 7);
}

}  // namespace
}  // namespace Cradlewick::App
