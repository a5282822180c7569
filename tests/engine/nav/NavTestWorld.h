#pragma once
// A world with a navigation surface built from a given floor plan, and agents dropped onto it.
#include <string>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacle.h"

namespace Engine::Testing {

inline NavMeshInput OneFloor(Vec2 size = {20.0f, 20.0f}, float height = 0.0f) {
    NavMeshInput input;
    input.floors.push_back({Vec3{0.0f, height, 0.0f}, size});
    return input;
}

struct NavTestWorld {
    static constexpr float kFrame = 0.02f;  // one fixed step per frame

    World world;
    NavMeshSurface* surface = nullptr;

    explicit NavTestWorld(const NavMeshInput& input) {
        world.LoadScene([&](World& w) {
            surface = &w.CreateObject("Navigation").AddComponent<NavMeshSurface>();
            surface->Build(input);
        });
    }

    NavAgent& AddAgent(const Vec3& position, float speed = 3.5f, const std::string& name = "Agent") {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        NavAgent& agent = object.AddComponent<NavAgent>();
        agent.SetSpeed(speed);
        return agent;
    }

    NavObstacle& AddObstacle(const Vec3& position, const Vec3& size) {
        World::BuildScope scope(world);
        GameObject& object = world.CreateObject("Obstacle");
        object.GetTransform().SetPosition(position);
        NavObstacle& obstacle = object.AddComponent<NavObstacle>();
        obstacle._size = size;
        return obstacle;
    }

    void Frames(int count) { world.RunFrames(count, kFrame); }

    // Runs frames until `done` holds or `maxFrames` have passed; returns the frames run.
    template <class Done>
    int FramesUntil(Done done, int maxFrames = 1000) {
        int frames = 0;
        while (!done() && frames < maxFrames) {
            world.Frame(kFrame);
            ++frames;
        }
        return frames;
    }
};

}  // namespace Engine::Testing
