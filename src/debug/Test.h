#pragma once
// Test: the debug panel. Its reset button wipes every saved value and reloads the scene, its add button
// adds 200 to the balance, and the back key (Escape) toggles the game between normal speed and a tenth.
//
// Reset, in this order: every preference entry is deleted; 9999 is spent from the balance (so any balance
// up to 9999 ends at 0 and a larger one keeps the rest, 12000 leaving 2001; the money holder saves it
// at once); the reload is asked for. The scene is built afresh after the current frame or click, from
// the cleaned store: the tutorial again, every zone unpaid, every upgrade at level 0, and the next
// analytics start counts as the first.
//
// Whether the panel exists is the scene's decision (DebugPanel.h builds it only for a debug run); the
// component itself has no guard.
#include <functional>

#include "base/Event.h"
#include "base/Ref.h"
#include "engine/core/Component.h"

class MoneyHolder;

namespace Engine {
class Button;
class InputSource;
}  // namespace Engine

class Test : public Engine::Component {
public:
    static constexpr int ResetSpending = 9999;
    static constexpr int AddedMoney = 200;
    static constexpr float SlowTimeScale = 0.1f;

    void OnResetButtonClicked();
    void OnAddButtonClicked();
    // The editor's "delete prefs" action: every preference entry deleted, nothing else.
    static void DeletePrefs();

    // Scene settings, all required.
    Engine::Ref<Engine::Button> _resetButton;
    Engine::Ref<Engine::Button> _addButton;
    Engine::Ref<MoneyHolder> _moneyHolder;
    Engine::Ref<Engine::InputSource> _input;  // where the back key is read
    // Asks for the active scene to be reloaded once the current frame or click is over (SceneReload::Request
    // of whoever loaded it); it must not destroy anything itself.
    std::function<void()> _reloadScene;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float deltaTime) override;

private:
    Engine::Subscriptions _subscriptions;
};
