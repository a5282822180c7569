#pragma once
// The debug panel as the scene has it in a debug run (the game started with --debug): an object "debug"
// carrying Test, with its two buttons as children, named for scripted clicks:
//   "debug.reset"      wipe everything and reload
//   "debug.add_money"  add 200
// The back key is the input source's Escape.
#include <functional>

#include "base/Ref.h"

class MoneyHolder;
class Test;

namespace Engine {
class InputSource;
class Transform;
class World;
}  // namespace Engine

inline constexpr const char* DebugPanelName = "debug";
inline constexpr const char* DebugResetButtonName = "debug.reset";
inline constexpr const char* DebugAddMoneyButtonName = "debug.add_money";

struct DebugPanelSettings {
    bool debugOption = false;  // the app's --debug: without it there is no panel
    Engine::Ref<MoneyHolder> moneyHolder;
    Engine::Ref<Engine::InputSource> input;
    std::function<void()> reloadScene;  // Test::_reloadScene
};

// Builds the panel under `parent` (a root object when null) when `settings.debugOption` is set and
// returns its Test; builds nothing and returns null otherwise. Call while the scene is being built, so
// that the panel is created and enabled with it.
Test* AddDebugPanel(Engine::World& world, const DebugPanelSettings& settings, Engine::Transform* parent = nullptr);
