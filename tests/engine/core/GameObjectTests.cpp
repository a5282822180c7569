// Finding components on an object and below it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Recorder.h"

namespace Engine::Testing {
namespace {

class Marker : public Component {};

std::vector<std::string> Names(const std::vector<Recorder*>& found) {
    std::vector<std::string> names;
    for (const Recorder* r : found) names.push_back(r->name);
    return names;
}

TEST(EngineGameObject, ComponentsInChildrenAreFoundDepthFirstAndSkipInactiveObjects) {
    Log log;
    World world;
    GameObject& root = world.CreateObject("Root");
    root.AddComponent<Marker>();
    GameObject& hidden = world.CreateObject("Hidden", &root.GetTransform());
    hidden.AddComponent<Recorder>(log, "hidden");
    hidden.SetActive(false);
    GameObject& shown = world.CreateObject("Shown", &root.GetTransform());
    shown.AddComponent<Recorder>(log, "shown");
    shown.AddComponent<Recorder>(log, "shown2");
    world.CreateObject("Deep", &shown.GetTransform()).AddComponent<Recorder>(log, "deep");

    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    ASSERT_NE(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Component>(), root.GetComponent<Marker>()) << "its own come first";
    EXPECT_EQ(root.GetComponentInChildren<Recorder>()->name, "shown");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true)->name, "hidden");
    EXPECT_EQ(Names(root.GetComponentsInChildren<Recorder>()), (std::vector<std::string>{"shown", "shown2", "deep"}));
    EXPECT_EQ(Names(root.GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"hidden", "shown", "shown2", "deep"}));
    EXPECT_EQ(Names(shown.GetComponents<Recorder>()), (std::vector<std::string>{"shown", "shown2"}));

    root.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 4u);
}

}  // namespace
}  // namespace Engine::Testing
