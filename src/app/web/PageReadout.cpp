/*
 * Takes a snapshot of the window game as JSON and keeps it as one string for the page to fetch.
 * SetPageReadout projects world positions through the main camera into page points and replaces
 * the string. cradlewick_readout returns a pointer into it, so that pointer is good only until the
 * next snapshot.
 */
#include "app/web/PageReadout.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/window/WindowGame.h"
#include "economy/BuyZonePresenter.h"
#include "economy/MoneyHolder.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "level/LevelScene.h"
#include "render/CameraView.h"
#include "render/hud/Hud.h"

namespace Cradlewick::App {
namespace {

// Valid JSON from the start, for a page that asks before the first snapshot.
std::string theReadout = "{}";

}  // namespace

void SetPageReadout(WindowGame& window, double workMilliseconds) {
    const Level::LevelScene& scene = window.Scene();
    nlohmann::json out;
    out["frame"] = window.Frame();
    out["paused"] = window.Paused();
    out["balance"] = scene.money ? scene.money->Value() : 0;
    out["workMs"] = workMilliseconds;
    // Null up front, so the three keys are there even without a player, a camera or a zone.
    out["player"] = nullptr;
    out["playerOnPage"] = nullptr;
    out["zoneOnPage"] = nullptr;

    const Engine::Vec2 points = window.Window().WindowPoints();
    const Engine::Vec2 pixels = window.Window().DrawablePixels();
    std::optional<Render::CameraView> view;
    if (const Engine::Camera* camera = Engine::Camera::Main(window.World())) {
        const Engine::Transform& pose = camera->GetTransform();
        view = Render::CameraView::FromPose({pose.Position(), pose.Rotation(), camera->_fieldOfView}, pixels);
    }
    // Drawable pixels from the bottom left to page points from the top left.
    const auto onPage = [&](const Engine::Vec3& world) -> nlohmann::json {
        if (!view) return nullptr;
        const std::optional<Engine::Vec2> at = view->WorldToScreen(world);
        if (!at) return nullptr;
        // With 800 by 600 points shown at 1600 by 1200 pixels, pixel (400, 300) becomes x = 200
        // and y = 600 - 150 = 450.
        return {{"x", at->x * points.x / pixels.x}, {"y", points.y - at->y * points.y / pixels.y}};
    };
    if (const Engine::GameObject* player = scene.player.Get()) {
        const Engine::Vec3 at = player->GetTransform().Position();
        out["player"] = {{"x", at.x}, {"z", at.z}};
        out["playerOnPage"] = onPage(at);
    }
    for (const auto& ref : scene.buyZones) {
        const BuyZonePresenter* zone = ref.Get();
        if (!zone || !zone->GetGameObject().ActiveInHierarchy() || zone->CurrentCost() <= 0) continue;
        nlohmann::json at = onPage(zone->GetTransform().Position());
        // A zone that has no place on the page is passed over, and the next one in the list gets
        // its turn.
        if (at.is_null()) continue;
        at["cost"] = zone->CurrentCost();
        out["zoneOnPage"] = at;
        break;
    }
    // The free-standing buttons (the debug panel's, with --debug), top to bottom: their centres.
    out["buttonsOnPage"] = nlohmann::json::array();
    for (const Render::HudBox& box : window.Window().Hud().LastPlaced().buttons)
        out["buttonsOnPage"].push_back({{"x", (box.min.x + box.max.x) / 2}, {"y", (box.min.y + box.max.y) / 2}});
    theReadout = out.dump();
}

}  // namespace Cradlewick::App

extern "C" EMSCRIPTEN_KEEPALIVE const char* cradlewick_readout() { return Cradlewick::App::theReadout.c_str(); }
