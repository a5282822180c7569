#pragma once
// GameHud: what the HUD shows of the running hospital. The balance on a pill at the top centre (it
// punches briefly when it changes); the game's world widgets projected each frame: every active text,
// drawn in the style its builder gave it (LabelStyle.h: buy-zone costs in large digits, capacities
// "3/10", "MAX" markers), and every image inside a canvas group (timer fills, as rings), faded by
// their canvas groups; and, while the shop's panel object is active, the shop as a bottom sheet with
// one row per upgrade track (its title and icon from the track table, price or "Max", buttons dimmed
// while not interactable) and its close button; in a debug run, the debug panel's two buttons. A buy
// zone's price has the icon of what it buys and is sized by its distance. The guidance: the tutorial
// arrow's point (for the edge pointer) and the "drag to move" hint.
//
// Presses on the sheet and the buttons are queued and handed out before the next frame (DeliverPresses), by button name
// through the run's input sink, so that a recording sees them in the frame they went into; a button the
// game does not name is clicked directly. The scene's handles are weak; the scene must outlive this.
// Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "app/input/IInputSink.h"
#include "app/window/SceneWidgets.h"
#include "base/Ref.h"
#include "render/hud/HudModel.h"

namespace Engine {
class Button;
class World;
}  // namespace Engine
namespace Cradlewick::Level {
struct LevelScene;
}

namespace Cradlewick::App {

class GameHud final : public Render::HudModel {
public:
    static constexpr float kPunchSeconds = 0.25f;
    static constexpr int kCloseId = 100;
    static constexpr int kDebugResetId = 101;
    static constexpr int kDebugAddMoneyId = 102;

    // Reads from the store whether an earlier game finished the tutorial (then no hint shows).
    explicit GameHud(const Level::LevelScene& scene);

    // After each frame: finds new widgets, follows the balance.
    void Update(Engine::World& world, float deltaTime);
    void DeliverPresses(IInputSink& sink);

    void CollectLabels(std::vector<Render::HudLabel>& labels) override;
    const Render::HudSheet* Sheet() override;
    void CollectButtons(std::vector<Render::HudButton>& buttons) override;
    void Press(int id) override;
    Render::HudGuide Guide() override;

    bool ShopOpen() const;
    // The "drag to move" hint: shown until the player first walks in this game; never to a player who
    // finished the tutorial in an earlier one.
    bool DragHintShown() const { return !_moved; }
    int ShownBalance() const { return _balance; }
    SceneWidgets& Widgets() { return _widgets; }

private:
    Engine::Button* RowButton(int id) const;
    Engine::Button* NamedButton(const char* name) const;

    const Level::LevelScene& _scene;
    SceneWidgets _widgets;
    int _balance = -1;
    float _punch = 0.0f;  // seconds of punch left
    float _time = 0.0f;
    bool _moved = false;
    Render::HudSheet _sheet;
    std::vector<std::pair<std::string, Engine::Ref<Engine::Button>>> _presses;
};

}  // namespace Cradlewick::App
