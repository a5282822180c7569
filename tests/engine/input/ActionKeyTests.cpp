// Presses of action keys: seen by exactly one frame, the next to begin.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSource.h"

namespace {

// Writes down, every frame, whether Escape went down.
class EscapeReader final : public Engine::Component {
public:
    Engine::InputSource* input = nullptr;
    std::vector<bool> seen;
    bool pressInUpdate = false;

protected:
    void OnUpdate(float) override {
        // Recorded before the press below, so the entry for a frame that presses the key tells
        // what was known when its update began.
        seen.push_back(input->WentDown(Engine::ActionKey::Escape));
        if (pressInUpdate) {
            // Cleared so that the key is pressed in one frame only and later entries show what is
            // left of that single press.
            pressInUpdate = false;
            input->KeyDown(Engine::ActionKey::Escape);
        }
    }
};

class ActionKeyTest : public testing::Test {
protected:
    ActionKeyTest() {
        world.LoadScene([this](Engine::World& w) {
            Engine::GameObject& object = w.CreateObject("Input");
            input = &object.AddComponent<Engine::InputSource>();
            reader = &object.AddComponent<EscapeReader>();
            reader->input = input;
        });
    }
    void Frames(int count) { world.RunFrames(count, 0.02f); }

    Engine::World world;
    Engine::InputSource* input = nullptr;
    EscapeReader* reader = nullptr;
};

TEST_F(ActionKeyTest, APressBetweenFramesIsSeenByTheNextFrameOnly) {
    Frames(1);
    input->KeyDown(Engine::ActionKey::Escape);
    Frames(3);
    // One entry per frame: the first ran before the press, the second sees it, and the last two no
    // longer do. No release is ever sent, so a key that is merely still down does not count as
    // going down.
    EXPECT_EQ(reader->seen, (std::vector<bool>{false, true, false, false}));
}

TEST_F(ActionKeyTest, APressDuringAFrameIsSeenByTheFrameAfter) {
    reader->pressInUpdate = true;
    Frames(3);
    EXPECT_EQ(reader->seen, (std::vector<bool>{false, true, false}));
}

TEST_F(ActionKeyTest, APressBeforeTheFirstFrameIsSeenByIt) {
    input->KeyDown(Engine::ActionKey::Escape);
    Frames(2);
    // There is no earlier frame to lose the press in: it waits from the end of loading until the
    // first update.
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, false}));
}

}  // namespace
