// A track the game does not have, added to a level with only its model class, its presenter and its
// row of the track table: the shop sells it, it is saved under its key, analytics names it, and the
// dump, the HUD's sheet and the buttons a script may click list it beside the game's three. Its first
// two levels share a value, so a level worked out from the value would be wrong where it is read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/ModificationTypeName.h"
#include "app/cli/DefaultLevelPath.h"
#include "app/cli/Options.h"
#include "app/game/GameState.h"
#include "app/game/HospitalButtons.h"
#include "app/game/StateDump.h"
#include "app/input/IInputSink.h"
#include "app/window/GameHud.h"
#include "economy/BuyZoneIdentifiers.h"
#include "economy/MoneyHolder.h"
#include "engine/analytics/Client.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "level/LevelBuilder.h"
#include "level/LevelReader.h"
#include "MemoryPreferencesScope.h"
#include "model/Modification.h"
#include "shop/ModificationPresenter.h"
#include "shop/ShopPresenter.h"
#include "shop/ShopTracks.h"
#include "shop/ShopView.h"

namespace Cradlewick::App {
namespace {

using Model::ModificationData;
using Model::ModificationType;

constexpr auto kTipJar = static_cast<ModificationType>(3);
constexpr Model::ModificationTypeRow kTipJarRow{kTipJar, "TipJar", "TipJarRateGUID", "shop.tip_jar", "Bigger tips",
                                                {0.9f, 0.8f, 0.3f, 1.0f}};

// The model class: levels 0 and 1 are both worth 1.0.
class TipJarModification final : public Model::Modification<float> {
public:
    TipJarModification() : Modification(kTipJar) {}
    std::vector<ModificationData<float>> Data() const override { return {{100, 1.0f}, {150, 1.0f}, {250, 1.5f}}; }
};

// The presenter: a track nothing listens to yet.
class TipJarPresenter final : public ModificationPresenter<TipJarModification, float> {};

// The one row, there while the test runs (declared first, so it outlives the world).
struct RegisteredTipJar {
    RegisteredTipJar() { AddShopTrack<TipJarPresenter>(kTipJarRow); }
    ~RegisteredTipJar() { ShopTracks::Remove(kTipJar); }
};

// Clicks the scene's buttons by name between frames, as the game's input sink does.
class SceneClicks final : public IInputSink {
public:
    SceneClicks(Engine::World& world, const Level::LevelScene& scene) : _world(world), _scene(scene) {}
    void SetJoystick(float, float) override {}
    void Key(std::string_view) override {}
    void Click(std::string_view name) override {
        clicks.emplace_back(name);
        _world.RunBetweenFrames([&] { _scene.buttons.at(std::string(name))->Click(); });
    }
    std::vector<std::string> clicks;

private:
    Engine::World& _world;
    const Level::LevelScene& _scene;
};

class FourthTrackTest : public testing::Test {
protected:
    FourthTrackTest() {
        Engine::Preferences().SetString("MoneyBalance", "{\"_value\":1000}");
        world.LoadScene([&](Engine::World& w) { state.scene = Level::BuildLevel(w, level); });
        hud.emplace(state.scene);
        Frame();
        world.RunBetweenFrames([&] { state.scene.shop->_shopView->GetGameObject().SetActive(true); });
        Frame();
    }
    void Frame() {
        world.Frame(0.02f);
        hud->Update(world, 0.02f);
    }
    // The dump's entry for the tip jar, checking the game's three come first in the table's order.
    nlohmann::json DumpedTipJar() {
        const nlohmann::json upgrades = nlohmann::json::parse(DumpState(world, state))["upgrades"];
        EXPECT_EQ(upgrades.size(), 4u);
        std::vector<std::string> names;
        for (const auto& track : upgrades) names.push_back(track["track"]);
        EXPECT_EQ(names, (std::vector<std::string>{"BirthSpeed", "PlayerSpeed", "MotherSpeed", "TipJar"}));
        return upgrades.back();
    }
    const Render::HudSheetRow& SheetTipJar() {
        const Render::HudSheet* sheet = hud->Sheet();
        EXPECT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->rows.size(), 4u);
        return sheet->rows.back();
    }

    RegisteredTipJar registered;
    Model::Testing::MemoryPreferencesScope store;
    const Level::LevelData level = Level::ReadLevelFile(DefaultLevelPath());
    Engine::World world;
    GameState state;
    std::optional<GameHud> hud;
};

TEST_F(FourthTrackTest, IsBuiltSoldSavedNamedAndListedLikeTheGamesThree) {
    ASSERT_EQ(state.scene.tracks.size(), 4u);
    UpgradeTrack* tipJar = state.scene.Track(kTipJar);
    ASSERT_NE(tipJar, nullptr);
    EXPECT_EQ(state.scene.tracks.back().Get(), tipJar);

    // Listed before any purchase, at level 0 although level 1 has the same value.
    const Render::HudSheetRow& row = SheetTipJar();
    EXPECT_EQ(row.name, "Bigger tips");
    EXPECT_EQ(row.icon.r, 0.9f);
    EXPECT_EQ(row.price, "150");
    EXPECT_TRUE(row.enabled);
    EXPECT_EQ(row.level, 0);
    EXPECT_EQ(row.levels, 2);
    EXPECT_EQ(DumpedTipJar(), nlohmann::json::parse(R"({"track":"TipJar","level":0,"maxLevel":2,"value":1.0,"nextPrice":150})"));
    EXPECT_EQ(HospitalButtonNames(Options{}),
              (std::vector<std::string>{"shop.birth_speed", "shop.player_speed", "shop.mother_speed", "shop.tip_jar",
                                        "shop.close"}));
    const std::vector<std::string_view> reserved = BuyZoneIdentifiers::ReservedKeys();
    EXPECT_EQ(std::count(reserved.begin(), reserved.end(), "TipJarRateGUID"), 1);

    // Sold through the sheet's row, which clicks its button by name.
    std::vector<std::string> soldEvents;
    Engine::Subscription queued = Engine::Analytics::Client::Default().Queued().Subscribe([&](const nlohmann::ordered_json& row) {
        if (row.at("event_type") == "soft_spent") soldEvents.push_back(row.at("event_properties").dump());
    });
    SceneClicks sink(world, state.scene);
    hud->Press(row.id);
    hud->DeliverPresses(sink);
    EXPECT_EQ(sink.clicks, std::vector<std::string>{"shop.tip_jar"});
    EXPECT_EQ(state.scene.money->Value(), 850);
    EXPECT_EQ(Engine::Preferences().GetInt("TipJarRateGUID", -1), 1);
    EXPECT_EQ(soldEvents, std::vector<std::string>{R"({"type":"Upgrade","name":"TipJar","amount":150})"});
    EXPECT_EQ(ModificationTypeName(kTipJar), "TipJar");

    // Level 1 now, with the value it had at level 0.
    Frame();
    EXPECT_EQ(tipJar->Level(), 1);
    EXPECT_EQ(SheetTipJar().level, 1);
    EXPECT_EQ(SheetTipJar().price, "250");
    EXPECT_EQ(DumpedTipJar(), nlohmann::json::parse(R"({"track":"TipJar","level":1,"maxLevel":2,"value":1.0,"nextPrice":250})"));
}

}  // namespace
}  // namespace Cradlewick::App
