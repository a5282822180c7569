/*
 * Checks what a label shows after numbers and text are set, and when a button passes a click on to
 * its listeners. Each test builds its own world and drives the component directly, without running
 * frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

TEST(TextTest, NumbersArePlainDecimalIntegers) {
    Engine::World world;
    auto& text = world.CreateObject("Label").AddComponent<Engine::Text>();
    EXPECT_EQ(text.Content(), "");
    // 1250 would expose a thousands separator, and the largest int a detour through a less exact
    // type.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {1250, "1250"}, {-3, "-3"}, {std::numeric_limits<int>::max(), "2147483647"}};
    for (const auto& [value, expected] : cases) {
        text.SetNumber(value);
        EXPECT_EQ(text.Content(), expected);
    }
    text.SetText("Max");
    EXPECT_EQ(text.Content(), "Max");
}

TEST(ButtonTest, AClickReachesTheListenersOnlyWhileInteractableAndActive) {
    Engine::World world;
    Engine::GameObject& object = world.CreateObject("Buy");
    auto& button = object.AddComponent<Engine::Button>();
    std::vector<int> heard;
    Engine::Subscription first = button.Clicked.Subscribe([&] { heard.push_back(1); });
    Engine::Subscription second = button.Clicked.Subscribe([&] { heard.push_back(2); });

    EXPECT_TRUE(button.Click());
    // Each of the three switches is turned back on before the next goes off, so every refused
    // click has exactly one cause.
    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    button.SetInteractable(true);
    object.SetActive(false);
    EXPECT_FALSE(button.Click());
    object.SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);
    first.Reset();
    EXPECT_TRUE(button.Click());
    // The first click adds 1 and 2, the three refused ones add nothing, and the last reaches only
    // the second listener.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
}

}  // namespace
