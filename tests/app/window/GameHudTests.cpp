// The HUD's model of the running game: the balance pill and its punch, world labels from the game's
// texts, and the shop sheet read from the panel's widgets, its presses going to the buttons by name.
#include "app/window/GameHud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/EconomyTestScene.h"
#include "level/LevelScene.h"
#include "MemoryPreferencesScope.h"
#include "shop/ShopTestScene.h"
#include "tutorial/Tutorial.h"

namespace Cradlewick::App {
namespace {

using namespace ShopTesting;

// Clicks by name, as the game's input sink does, and remembers them as a recording would.
class NamedClicks final : public IInputSink {
public:
    explicit NamedClicks(Engine::World& world) : _world(world) {}
    void SetJoystick(float, float) override {}
    void Click(std::string_view name) override {
        clicks.emplace_back(name);
        ClickByName(_world, std::string(name));
    }
    void Key(std::string_view) override {}
    std::vector<std::string> clicks;

private:
    Engine::World& _world;
};

class GameHudTest : public testing::Test {
protected:
    void Build(int balance, bool shown) {
        Engine::Preferences().SetString("MoneyBalance", "{\"_value\":" + std::to_string(balance) + "}");
        world.LoadScene([&](Engine::World& w) {
            player = EconomyTesting::MakePlayer(w, Engine::Vec3{0.0f});
            panel = MakePanel(w, shown);
            presenters = MakePresenters(w, panel, *player.holder, *player.movement);
            Engine::GameObject& label = w.CreateObject("CostLabel");
            label.GetTransform().SetPosition({1.0f, 0.1f, 2.0f});
            cost = &label.AddComponent<Engine::Text>();
            cost->_style = Engine::TextStyle::Large;  // as the buy zones' builder gives its cost label
        });
        scene.money = player.holder;
        scene.movement = player.movement;
        for (const char* name : {ShopButtonNames::kBirthSpeed, ShopButtonNames::kPlayerSpeed, ShopButtonNames::kClose})
            scene.buttons[name] = world.Find(name)->GetComponent<Engine::Button>();
        hud.emplace(scene);
        Frame();
    }
    void Frame() {
        world.Frame(EconomyTesting::kFrame);
        hud->Update(world, EconomyTesting::kFrame);
    }
    std::vector<Render::HudLabel> Labels() {
        std::vector<Render::HudLabel> labels;
        hud->CollectLabels(labels);
        return labels;
    }

    Cradlewick::Model::Testing::MemoryPreferencesScope store;
    Engine::World world;
    EconomyTesting::TestPlayer player;
    ShopPanel panel;
    Presenters presenters;
    Engine::Text* cost = nullptr;
    Level::LevelScene scene;
    std::optional<GameHud> hud;
};

TEST_F(GameHudTest, TheBalancePunchesWhenItChangesAndWorldTextsBecomeLabels) {
    Build(50, false);
    cost->SetNumber(1250);
    auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);  // the balance and the cost; the closed panel's prices are not over the world
    EXPECT_EQ(labels[0].text, "50");
    EXPECT_EQ(labels[0].anchor, Render::HudLabel::Anchor::Screen);
    EXPECT_FLOAT_EQ(labels[0].scale, 1.0f);
    EXPECT_EQ(labels[1].text, "1250");
    EXPECT_EQ(labels[1].world, (Engine::Vec3{1.0f, 0.1f, 2.0f}));
    EXPECT_GT(labels[1].size, 40.0f);  // a buy zone's cost in large digits
    EXPECT_EQ(hud->Sheet(), nullptr);

    player.holder->AddMoney(5);
    Frame();
    Frame();
    labels = Labels();
    EXPECT_EQ(labels[0].text, "55");
    EXPECT_GT(labels[0].scale, 1.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(Labels()[0].scale, 1.0f);
    // A hidden label is not drawn.
    cost->GetGameObject().SetActive(false);
    EXPECT_EQ(Labels().size(), 1u);
}

TEST_F(GameHudTest, AWorldLabelIsDrawnInTheStyleItWasGivenWhateverItsNameOrText) {
    using Engine::TextStyle;
    using Look = Render::HudLabel::Look;
    struct Case {
        TextStyle style;
        const char* text;
        Look look;
        float size;
    };
    // The label is the fixture's, named "CostLabel".
    const Case cases[] = {
        {TextStyle::Plain, "1250", Look::Outlined, 24.0f},  // a cost label's name alone makes no large digits
        {TextStyle::Plain, "MAX", Look::Outlined, 24.0f},   // nor does a marker's word make a pill
        {TextStyle::Plain, "3/10", Look::Outlined, 24.0f},
        {TextStyle::Large, "1250", Look::Outlined, 44.0f},
        {TextStyle::Count, "3/10", Look::Outlined, 26.0f},
        {TextStyle::Badge, "full", Look::Pill, 24.0f},
    };
    Build(0, false);
    for (const Case& c : cases) {
        cost->_style = c.style;
        cost->SetText(c.text);
        const auto labels = Labels();
        ASSERT_EQ(labels.size(), 2u) << c.text;
        EXPECT_EQ(labels[1].text, c.text);
        EXPECT_EQ(labels[1].look, c.look) << c.text;
        EXPECT_FLOAT_EQ(labels[1].size, c.size) << c.text;
        EXPECT_FLOAT_EQ(labels[1].color.a, 1.0f) << c.text;
        EXPECT_EQ(labels[1].color == Engine::Color{1.0f}, c.look == Look::Outlined) << c.text;  // white unless a pill
    }
}

TEST_F(GameHudTest, TheOpenShopIsASheetOfThreeRowsWhosePressesClickTheButtonsByName) {
    Build(0, true);
    const Render::HudSheet* sheet = hud->Sheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->rows.size(), 3u);
    for (const auto& row : sheet->rows) {
        EXPECT_FALSE(row.enabled) << row.name;  // nothing is affordable with 0
        EXPECT_FALSE(row.price.empty());
        EXPECT_GT(row.levels, 0);
        EXPECT_EQ(row.level, 0);
    }
    EXPECT_EQ(sheet->rows[1].price, panel.playerSpeed.price->Content());

    player.holder->AddMoney(10000);
    Frame();
    sheet = hud->Sheet();
    EXPECT_TRUE(sheet->rows[1].enabled);
    NamedClicks sink(world);
    hud->Press(sheet->rows[1].id);
    EXPECT_TRUE(sink.clicks.empty());  // queued until the next frame's input
    hud->DeliverPresses(sink);
    EXPECT_EQ(sink.clicks, std::vector<std::string>{ShopButtonNames::kPlayerSpeed});
    Frame();
    EXPECT_LT(player.holder->Value(), 10000);
    EXPECT_EQ(hud->Sheet()->rows[1].level, 1);

    // Not among the game's named buttons: clicked directly, not through the sink.
    scene.buttons.erase(ShopButtonNames::kClose);
    int closed = 0;
    Engine::Subscription onClose = panel.view->CloseButtonClicked.Subscribe([&] { ++closed; });
    hud->Press(GameHud::kCloseId);
    hud->DeliverPresses(sink);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sink.clicks.size(), 1u);
}

TEST_F(GameHudTest, TheDragHintShowsUntilTheFirstMoveAndNeverAgainInThatGame) {
    Build(0, false);
    for (int i = 0; i < 30; ++i) Frame();  // standing still is no move
    EXPECT_TRUE(hud->DragHintShown());
    EXPECT_TRUE(hud->Guide().dragHint);
    player.stick->direction = {1.0f, 0.0f, 0.0f};
    Frame();
    Frame();
    EXPECT_FALSE(hud->Guide().dragHint);
    player.stick->direction = Engine::Vec3{0.0f};
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(hud->Guide().dragHint);

    // A player back after finishing the tutorial knows how to walk.
    Engine::Preferences().SetInt(Tutorial::TutorialKey, 1);
    hud.emplace(scene);
    Frame();
    EXPECT_FALSE(hud->Guide().dragHint);
}

}  // namespace
}  // namespace Cradlewick::App
