/*
 * Provides the shared fixture for tests of stack views, templated on the view class so that each
 * layout gets the same scene. The constructor ties the view to its container and to an event log;
 * tests then make items, add or remove them and run frames until the flights end. Times are
 * simulated, so results depend on the frame length and not on the clock.
 */
#pragma once
// A headless world with one stack view of the layout under test, its container and items to put in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "stacks/Stackable.h"
#include "TestStackable.h"

namespace StackViewTesting {

using Engine::Vec3;

using StackTesting::TestStackable;

constexpr float kFrame = 0.02f;

// Compares each axis on its own and labels it, so a failure tells which coordinate is off.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Counts what a view reports, in order.
struct EventLog {
    // Shared by everything that writes to the log, so it gives one order across several sources. A
    // test may let its probe view append here too.
    std::vector<std::string> entries;
    int added = 0;
    Engine::Subscriptions subscriptions;
    int moveEnded = 0;
    int removed = 0;

    template <class View>
    void Listen(View& view, const std::string& name = "") {
        // The name is captured by copy because the argument may be a temporary. It is put before
        // each entry, so two views can share a log: "other:" gives "other:added". The handlers
        // also capture this, so the log must stay where it is once it listens.
        subscriptions += view.Added().Subscribe([this, name](Stackable*) {
            ++added;
            entries.push_back(name + "added");
        });
        subscriptions += view.MoveEnded().Subscribe([this, name](Stackable*) {
            ++moveEnded;
            entries.push_back(name + "moveEnded");
        });
        subscriptions += view.Removed().Subscribe([this, name] {
            ++removed;
            entries.push_back(name + "removed");
        });
    }
};

template <class View>
class StackViewWorld : public testing::Test {
protected:
    StackViewWorld() {
        view._stackContainer = &container;
        // Equals 25 frames of 0.02 s; tests that stop in mid-flight run far fewer.
        view._animationDuration = 0.5f;
        log.Listen(view);
    }

    TestStackable& MakeItem(const Vec3& position = Vec3{0.0f, 3.0f, 2.0f}, const Vec3& scale = Engine::Vec3s::One) {
        Engine::GameObject& object = world.CreateObject("item" + std::to_string(++_items));
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        return object.AddComponent<TestStackable>();
    }

    // Lets every fly-in and close-up of the view end.
    void Settle(float seconds = 3.0f) { world.RunFrames(static_cast<int>(seconds / kFrame) + 1, kFrame); }

    // Relative to the parent, which is the container once the view has taken the item in.
    static Vec3 LocalPosition(const Stackable& item) { return item.GetTransform().LocalPosition(); }
    static Vec3 LocalEuler(const Stackable& item) { return item.GetTransform().LocalEulerAngles(); }

    // The members below are references into this world, so it must be declared first; it is then
    // also destroyed last.
    Engine::World world;
    Engine::GameObject& stackObject = world.CreateObject("stack");
    Engine::Transform& container = world.CreateObject("container", &stackObject.GetTransform()).GetTransform();
    View& view = stackObject.AddComponent<View>();
    EventLog log;

private:
    int _items = 0;
};

}  // namespace StackViewTesting
