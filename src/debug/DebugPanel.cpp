/*
 * Builds the debug object, its Test component and two child buttons, then wires them to the given
 * targets, or does nothing when the option is off.
 */
#include "debug/DebugPanel.h"

#include "debug/Test.h"
#include "economy/MoneyHolder.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"

Test* AddDebugPanel(Engine::World& world, const DebugPanelSettings& settings, Engine::Transform* parent) {
    if (!settings.debugOption) return nullptr;
    // Stays open until the return: Test::OnEnable dereferences both buttons, so they must be
    // assigned before it runs.
    Engine::World::BuildScope scope(world);
    Engine::GameObject& panel = world.CreateObject(DebugPanelName, parent);
    Test& test = panel.AddComponent<Test>();
    test._resetButton = &world.CreateObject(DebugResetButtonName, &panel.GetTransform()).AddComponent<Engine::Button>();
    test._addButton = &world.CreateObject(DebugAddMoneyButtonName, &panel.GetTransform()).AddComponent<Engine::Button>();
    test._moneyHolder = settings.moneyHolder;
    test._input = settings.input;
    test._reloadScene = settings.reloadScene;
    return &test;
}
