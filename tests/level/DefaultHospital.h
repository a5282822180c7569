#pragma once
// The default hospital built in a world of its own on a fresh in-memory store; `prepare` runs on the
// store before the scene is built (a saved balance, say).
#include <functional>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "app/cli/DefaultLevelPath.h"
#include "economy/BuyZonePresenter.h"
#include "engine/core/World.h"
#include "level/LevelBuilder.h"
#include "level/LevelReader.h"
#include "MemoryPreferencesScope.h"

namespace Cradlewick::Level::Testing {

constexpr float kFrame = 0.02f;

// How far apart two points stand on the floor (heights aside).
inline float Across(const Vec3& a, const Vec3& b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

struct DefaultHospital {
    explicit DefaultHospital(const std::function<void()>& prepare = {}) {
        if (prepare) prepare();
        world.LoadScene([&](Engine::World& w) { scene = BuildLevel(w, level); });
    }

    BuyZonePresenter& Zone(const std::string& id) const {
        for (const auto& zone : scene.buyZones)
            if (zone->GUID() == id) return *zone;
        throw std::out_of_range("no buy zone " + id);
    }

    Model::Testing::MemoryPreferencesScope store;
    const LevelData level = ReadLevelFile(App::DefaultLevelPath());
    Engine::World world;
    LevelScene scene;
};

}  // namespace Cradlewick::Level::Testing
