#include "app/game/Autoplay.h"

#include <cmath>
#include <limits>

#include "app/game/AutoplayTasks.h"
#include "app/game/ZoneState.h"
#include "economy/BuyZonePresenter.h"
#include "economy/MoneyHolder.h"
#include "economy/MoneyZone.h"
#include "model/ModificationTypeTable.h"
#include "shop/ShopButtonNames.h"
#include "shop/ShopPresenter.h"
#include "engine/ui/Button.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"

namespace Cradlewick::App {
namespace {

constexpr int kHeadings = 64;
constexpr int kReplanFrames = 15;
// A zone that has not let the bot go after this long is given up for now.
constexpr double kPatienceSeconds = 25.0;
constexpr int kPileWorthTheWalk = 8;

// A person's pace at the panel: a click every so often.
constexpr double kClickSeconds = 0.3;

float Flat(const Engine::Vec3& a, const Engine::Vec3& b) { return glm::length(Engine::Vec2{a.x - b.x, a.z - b.z}); }

int NextPrice(const Engine::Ref<UpgradeTrack>& track) { return track ? track->NextPrice().value_or(0) : 0; }

}  // namespace

std::optional<Autoplay::Goal> Autoplay::Choose() {
    const Level::LevelScene& scene = _state->scene;
    // A pile worth the walk comes first; a few notes wait until the babies are served.
    for (const auto& zone : scene.moneyZones)
        if (zone && zone->Dollars() >= kPileWorthTheWalk) return Goal{"money", zone->GetTransform().Position(), 0.3f};
    // The cheapest locked zone that comes to life or upgrade, bought outright.
    const int balance = scene.money ? scene.money->Value() : 0;
    const BuyZonePresenter* cheapest = nullptr;
    for (const auto& zone : scene.buyZones)
        if (zone && ZoneLive(*zone) && !ZoneUnlocked(*zone) &&
            (!cheapest || ZoneCurrentCost(*zone) < ZoneCurrentCost(*cheapest)))
            cheapest = zone.Get();
    const int upgrade = CheapestUpgrade();
    if (upgrade > 0 && upgrade <= balance && !_shopDone && (!cheapest || upgrade < ZoneCurrentCost(*cheapest)))
        return Goal{"shop", scene.shop->GetTransform().Position(), 0.3f};
    if (cheapest && ZoneCurrentCost(*cheapest) <= balance)
        return Goal{"buy " + cheapest->GUID(), cheapest->GetTransform().Position(), 0.25f};
    if (auto task = _errands.Next(*_state)) return Goal{task->name, task->point, task->reach};
    for (const auto& zone : scene.moneyZones)
        if (zone && zone->Dollars() > 0) return Goal{"money", zone->GetTransform().Position(), 0.3f};

    return std::nullopt;
}

int Autoplay::CheapestUpgrade() const {
    const Level::LevelScene& scene = _state->scene;
    if (!scene.shop) return 0;
    int cheapest = 0;
    for (const auto& track : scene.tracks)
        if (const int price = NextPrice(track); price > 0 && (cheapest == 0 || price < cheapest)) cheapest = price;
    return cheapest;
}

void Autoplay::Shop(Engine::World& world, IInputSink& sink) {
    _task = "shop";
    SetStick(Engine::Vec2{0.0f}, sink);
    if (world.Time() < _nextClick) return;
    _nextClick = world.Time() + kClickSeconds;
    // The buttons that are on are the ones the balance pays for.
    for (const auto& track : _state->scene.tracks) {
        if (!track) continue;
        const std::string name(Model::ModificationTypeRowOf(track->Type()).buttonName);
        const auto found = _state->scene.buttons.find(name);
        if (found != _state->scene.buttons.end() && found->second && found->second->IsInteractable()) {
            sink.Click(name);
            return;
        }
    }
    sink.Click(ShopButtonNames::kClose);
    _shopDone = true;
}

void Autoplay::Decide(Engine::World& world, IInputSink& sink) {
    const Level::LevelScene& scene = _state->scene;
    if (!scene.player || !scene.surface) return;
    if (const ShopPresenter* shop = scene.shop.Get()) {
        if (shop->IsOpen()) {
            Shop(world, sink);
            return;
        }
        // Out of the zone again: the next visit opens the panel anew.
        if (_shopDone && Flat(scene.player->GetTransform().Position(), shop->GetTransform().Position()) > 2.5f)
            _shopDone = false;
    }
    std::optional<Goal> goal = Choose();
    // Leave a task that has held the bot too long: it comes back to it after something else.
    if (goal && goal->task == _standingTask && _standingSince >= 0.0 && world.Time() - _standingSince > kPatienceSeconds) {
        _skipped = goal->task;
        _skippedUntil = world.Time() + 5.0;
    }
    const bool skipped = goal && goal->task == _skipped && world.Time() < _skippedUntil;
    if (!goal || skipped) {
        _task = "idle";
        _standingTask.clear();
        SetStick(Engine::Vec2{0.0f}, sink);
        return;
    }
    _task = goal->task;
    Steer(world, *goal, sink);
}

void Autoplay::Steer(Engine::World& world, const Goal& goal, IInputSink& sink) {
    const Engine::Vec3 at = _state->scene.player->GetTransform().Position();
    if (Flat(at, goal.point) <= goal.reach) {
        if (_standingTask != goal.task) {
            _standingTask = goal.task;
            _standingSince = world.Time();
        }
        SetStick(Engine::Vec2{0.0f}, sink);
        return;
    }
    _standingTask.clear();
    _standingSince = -1.0;
    if (Flat(goal.point, _pathTarget) > 0.01f || ++_framesOnPath >= kReplanFrames || _corner >= _corners.size()) {
        _corners = _state->scene.surface->CalculatePath(at, goal.point).corners;
        _pathTarget = goal.point;
        _corner = 0;
        _framesOnPath = 0;
        if (_corners.empty()) _corners.push_back(goal.point);  // off the mesh: head straight for it
    }
    // The first corner not yet reached.
    while (_corner + 1 < _corners.size() && Flat(at, _corners[_corner]) < 0.15f) ++_corner;
    const Engine::Vec3 toward = _corners[_corner] - at;
    Engine::Vec2 direction{toward.x, toward.z};
    const float length = glm::length(direction);
    if (length < 1e-4f) {
        SetStick(Engine::Vec2{0.0f}, sink);
        return;
    }
    direction /= length;
    // Near the end, a gentler push so the player does not overshoot a small zone.
    const float remaining = Flat(at, goal.point);
    const float strength = remaining < 0.8f ? 0.5f : 1.0f;
    SetStick(direction * strength, sink);
}

void Autoplay::SetStick(const Engine::Vec2& direction, IInputSink& sink) {
    Engine::Vec2 stick{0.0f};
    const float length = glm::length(direction);
    if (length > 0.0f) {
        // In double, rounded once to float: the C libraries' float atan2/cos/sin differ in the last
        // bit, and the browser build must push the same stick as the desktop one.
        const double step = 2.0 * glm::pi<double>() / kHeadings;
        const double heading = std::round(std::atan2(double(direction.y), double(direction.x)) / step) * step;
        const float strength = std::round(length * 4.0f) / 4.0f;
        stick = Engine::Vec2{float(std::cos(heading)), float(std::sin(heading))} * strength;
        // Exact zeros, so a recording does not carry 1e-8 for a straight push.
        if (std::fabs(stick.x) < 1e-6f) stick.x = 0.0f;
        if (std::fabs(stick.y) < 1e-6f) stick.y = 0.0f;
    }
    if (stick == _stick) return;
    _stick = stick;
    sink.SetJoystick(stick.x, stick.y);
}

}  // namespace Cradlewick::App
