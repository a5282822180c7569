// Where the mothers stand through a bot game on the default hospital: never in a piece of furniture,
// never in the player, apart in the queue, and at the money zone's edge while paying.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/cli/DefaultLevelPath.h"
#include "app/game/Autoplay.h"
#include "app/game/GameState.h"
#include "base/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/input/JoystickDriver.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/ui/Button.h"
#include "hospital/AIMovement.h"
#include "hospital/Mother.h"
#include "hospital/MotherSpawner.h"
#include "level/LevelBuilder.h"
#include "level/LevelGeometry.h"
#include "level/LevelReader.h"
#include "MemoryPreferencesScope.h"

namespace Cradlewick::App {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Level::FloorRect;
using Phase = MotherTracker::Phase;

// The bot's stick on the level's joystick and its clicks on the level's buttons (the shop's), between
// frames as the game has them.
class BotSink final : public IInputSink {
public:
    explicit BotSink(const Level::LevelScene& scene) : _scene(scene), _driver(*scene.joystick) {}
    void SetJoystick(float x, float y) override {
        if (x == 0.0f && y == 0.0f) _driver.Release();
        else _driver.Hold(Vec2{x, y});
    }
    void Click(std::string_view name) override {
        const auto found = _scene.buttons.find(std::string(name));
        if (found != _scene.buttons.end() && found->second) found->second->Click();
    }
    void Key(std::string_view) override {}

private:
    const Level::LevelScene& _scene;
    Engine::JoystickDriver _driver;
};

// How far a point lies outside a turned box on the floor: negative inside.
float OutsideBy(const FloorRect& box, const Vec3& point) {
    const Vec2 local = Level::Place(Vec2{0.0f}, -box.yaw, Vec2{point.x - box.center.x, point.z - box.center.y});
    const Vec2 out = glm::abs(local) - 0.5f * box.size;
    if (out.x <= 0.0f && out.y <= 0.0f) return std::max(out.x, out.y);
    return glm::length(glm::max(out, Vec2{0.0f}));
}

float Across(const Vec3& a, const Vec3& b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

// Every piece cut out of the mesh now, and the shop's counter.
std::vector<FloorRect> FurnitureOf(Engine::World& world, const Level::LevelData& level) {
    std::vector<FloorRect> boxes{Level::ShopCounter(*level.shop)};
    for (Engine::Transform* root : world.RootTransforms())
        for (Engine::NavObstacle* obstacle : root->GetGameObject().GetComponentsInChildren<Engine::NavObstacle>()) {
            if (!obstacle->IsCarving()) continue;
            const Engine::Transform& at = obstacle->GetTransform();
            const Vec3 scale = at.LossyScale();
            const Vec3 forward = at.Forward();
            boxes.push_back({Vec2{at.Position().x, at.Position().z}, Vec2{obstacle->_size.x * scale.x, obstacle->_size.z * scale.z},
                             glm::degrees(std::atan2(forward.x, forward.z))});
        }
    return boxes;
}

TEST(MotherRoomTest, ThroughABotGameMothersKeepOutOfFurnitureAndThePlayerQueueApartAndPayFromTheEdge) {
    Model::Testing::MemoryPreferencesScope store;
    // Enough to buy beds at once, so a queue forms.
    Engine::Preferences().SetString("MoneyBalance", "{\"_value\":600}");
    const Level::LevelData level = Level::ReadLevelFile(DefaultLevelPath());
    Engine::World world(Engine::WorldSettings{5});
    GameState state;
    state.level = &level;
    world.LoadScene([&](Engine::World& w) { state.scene = Level::BuildLevel(w, level); });
    std::vector<Engine::Ref<Mother>> mothers;
    auto onSpawned = state.scene.spawner->Spawned.Subscribe([&](Mother* mother) {
        state.mothers.Add(*mother);
        mothers.emplace_back(mother);
    });
    Autoplay bot(state);
    BotSink sink(state.scene);
    const float radius = level.mothers.radius;
    const float reach = radius + level.player.radius;
    const FloorRect& cash = level.moneyZones.front().place;

    float worstFurniture = 1e9f, worstPlayer = 1e9f, worstQueue = 1e9f, worstPaying = 1e9f;
    int queuedPairs = 0, payingFrames = 0;
    for (int frame = 0; frame < 600 * 60; ++frame) {
        bot.Decide(world, sink);
        world.Frame(1.0f / 60.0f);
        state.mothers.Update(state.scene.waitZone.Get());
        const std::vector<FloorRect> furniture = FurnitureOf(world, level);
        const Vec3 player = state.scene.player->GetTransform().Position();
        std::vector<Vec3> standingInQueue;
        for (const Engine::Ref<Mother>& ref : mothers) {
            const Mother* mother = ref.Get();
            const Engine::NavAgent* agent = mother ? mother->GetComponent<Engine::NavAgent>() : nullptr;
            if (!agent || !agent->IsOnNavMesh()) continue;  // gone, or lying in her bed
            const Vec3 at = mother->GetTransform().Position();
            for (const FloorRect& box : furniture) worstFurniture = std::min(worstFurniture, OutsideBy(box, at) - radius);
            worstPlayer = std::min(worstPlayer, Across(at, player) - reach);
            const Phase phase = state.mothers.PhaseOf(*mother);
            if (phase == Phase::Queued && mother->GetComponent<AIMovement>()->Completed()) standingInQueue.push_back(at);
            if (phase == Phase::Paying) {
                ++payingFrames;
                // She is sent a body's width clear of the edge; mothers jostling past may nudge her closer.
                worstPaying = std::min(worstPaying, OutsideBy(cash, at));
            }
        }
        for (std::size_t i = 0; i < standingInQueue.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) {
                ++queuedPairs;
                worstQueue = std::min(worstQueue, Across(standingInQueue[i], standingInQueue[j]) - 2.0f * radius);
            }
    }

    EXPECT_GE(mothers.size(), 10u);
    EXPECT_GE(worstFurniture, -0.02f) << "a mother stood in a piece of furniture";
    EXPECT_GE(worstPlayer, -0.06f) << "a mother stood in the player";
    ASSERT_GT(queuedPairs, 0) << "no queue formed";
    EXPECT_GE(worstQueue, -0.02f) << "queued mothers stood closer than their diameter";
    ASSERT_GT(payingFrames, 0);
    EXPECT_GT(worstPaying, 0.0f) << "a paying mother stood in the money zone";
}

}  // namespace
}  // namespace Cradlewick::App
