// The world's services: one of each type per world, made on first use, freed after the objects, newest
// first; and nothing of a world outlives it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Shape.h"

namespace Engine::Testing {
namespace {

std::vector<std::string> lifeLog;

// A service that knows its world; `Registered` below uses it as components use theirs.
struct Registry {
    explicit Registry(World& owner) : world(&owner) {}
    ~Registry() { lifeLog.push_back("Registry gone with " + std::to_string(members.size()) + " members"); }
    World* world;
    std::vector<Component*> members;
};

// Made without the world; makes a Registry first from its constructor, so it is the newer of the two.
struct Counter {
    Counter() = default;
    ~Counter() { lifeLog.push_back("Counter gone"); }
    int count = 0;
};

struct Dependent {
    explicit Dependent(World& world) : registry(world.Service<Registry>()) {}
    ~Dependent() { lifeLog.push_back("Dependent gone, registry has " + std::to_string(registry.members.size())); }
    Registry& registry;
};

// Joins its world's registry while enabled and leaves it when disabled, as shapes and colliders do.
class Registered final : public Component {
protected:
    void OnEnable() override { GetWorld().Service<Registry>().members.push_back(this); }
    void OnDisable() override {
        std::erase(GetWorld().Service<Registry>().members, this);
        lifeLog.push_back("member left");
    }
};

TEST(WorldServices, AServiceIsMadeOncePerWorldAndEachWorldHasItsOwn) {
    World first;
    World second;
    EXPECT_EQ(first.FindService<Counter>(), nullptr) << "made on first use only";
    Counter& counter = first.Service<Counter>();
    counter.count = 3;
    EXPECT_EQ(&first.Service<Counter>(), &counter);
    EXPECT_EQ(first.FindService<Counter>(), &counter);
    EXPECT_EQ(first.Service<Counter>().count, 3);

    EXPECT_EQ(second.FindService<Counter>(), nullptr);
    EXPECT_NE(&second.Service<Counter>(), &counter);
    EXPECT_EQ(second.Service<Counter>().count, 0);
    EXPECT_EQ(first.Service<Registry>().world, &first);
    EXPECT_EQ(second.Service<Registry>().world, &second);
}

TEST(WorldServices, ServicesGoAfterTheObjectsNewestFirst) {
    lifeLog.clear();
    {
        World world;
        world.Service<Counter>();
        world.Service<Dependent>();  // makes the Registry on its way, so the Registry is older than it
        world.LoadScene([](World& w) {
            w.CreateObject("A").AddComponent<Registered>();
            w.CreateObject("B").AddComponent<Registered>();
        });
        EXPECT_EQ(world.Service<Registry>().members.size(), 2u);
        lifeLog.clear();
    }
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"member left", "member left", "Dependent gone, registry has 0",
                                                 "Registry gone with 0 members", "Counter gone"}));
}

// The lists of drawable shapes, live cameras and the navigation surface were once kept in static maps
// keyed by the world's address: a world built where a freed one lived must find none of its state.
TEST(WorldServices, AWorldFreedLeavesNothingForTheNextOneAtItsAddress) {
    std::optional<World> world;
    world.emplace();
    const World* address = &*world;
    world->LoadScene([](World& w) {
        w.CreateObject("Box").AddComponent<Shape>();
        w.CreateObject("View").AddComponent<VirtualCamera>();
        w.CreateObject("Floor").AddComponent<NavMeshSurface>();
    });
    ASSERT_EQ(Shape::ActiveShapes(*world).size(), 1u);
    ASSERT_EQ(VirtualCamera::ActiveCameras(*world).size(), 1u);
    ASSERT_NE(NavMeshSurface::Of(*world), nullptr);

    world.reset();
    world.emplace();
    ASSERT_EQ(&*world, address);
    EXPECT_TRUE(Shape::ActiveShapes(*world).empty());
    EXPECT_TRUE(VirtualCamera::ActiveCameras(*world).empty());
    EXPECT_EQ(NavMeshSurface::Of(*world), nullptr);
    // A second surface is refused only within one world.
    world->LoadScene([](World& w) { w.CreateObject("Floor").AddComponent<NavMeshSurface>(); });
    EXPECT_NE(NavMeshSurface::Of(*world), nullptr);
}

// Two worlds built alike, their cameras switched on in turns: each world counts its own activations, so
// both number their cameras the same and go live on the same one.
TEST(WorldServices, TwoWorldsBuiltAlikePickTheSameCamera) {
    World first;
    World second;
    struct Built {
        CameraBrain* brain = nullptr;
        std::vector<VirtualCamera*> cameras;
    };
    Built built[2];
    World* worlds[2] = {&first, &second};
    for (int i = 0; i < 2; ++i)
        worlds[i]->LoadScene([&](World& w) {
            GameObject& main = w.CreateObject("Main Camera");
            main.AddComponent<Camera>();
            built[i].brain = &main.AddComponent<CameraBrain>();
        });
    for (const char* name : {"Wide", "Close", "Side"})
        for (int i = 0; i < 2; ++i) {
            GameObject& object = worlds[i]->CreateObject(name);
            built[i].cameras.push_back(&object.AddComponent<VirtualCamera>());
        }
    built[0].cameras[1]->GetGameObject().SetActive(false);
    built[1].cameras[1]->GetGameObject().SetActive(false);
    built[0].cameras[1]->GetGameObject().SetActive(true);
    built[1].cameras[1]->GetGameObject().SetActive(true);

    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_EQ(built[0].cameras[c]->ActivationOrder(), built[1].cameras[c]->ActivationOrder()) << c;
    first.Frame(0.02f);
    second.Frame(0.02f);
    built[0].brain->Evaluate();
    built[1].brain->Evaluate();
    ASSERT_NE(built[0].brain->LiveCamera(), nullptr);
    EXPECT_EQ(built[0].brain->LiveCamera(), built[0].cameras[1]) << "the last switched on of equal priority";
    EXPECT_EQ(built[1].brain->LiveCamera(), built[1].cameras[1]);
}

}  // namespace
}  // namespace Engine::Testing
