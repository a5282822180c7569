/*
 * Turns game events into sound effects: handlers subscribed here play them, and Update, called
 * after each frame, readies the state for the next one. Update stores the time and clears the
 * once-a-frame flags, so a handler stamps its event with the time of the last Update. What exists
 * at construction is subscribed there; mothers are hooked as they spawn, conveyors and upgrade
 * tracks once the widgets list them. The handlers capture this object's address, so it must stay
 * where it was built.
 */
#include "app/window/GameSounds.h"

#include <algorithm>

#include "app/window/SceneWidgets.h"
#include "app/window/Sound.h"
#include "economy/BuyZonePresenter.h"
#include "economy/MoneyHolder.h"
#include "hospital/ChildConveyor.h"
#include "hospital/Mother.h"
#include "hospital/MotherSpawner.h"
#include "level/LevelScene.h"
#include "shop/ShopPresenter.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackPresenter.h"

namespace Cradlewick::App {

GameSounds::GameSounds(const Level::LevelScene& scene, Sound& sound) : _sound(sound), _scene(scene) {
    if (MoneyHolder* money = scene.money.Get()) {
        // Starting from the current balance lets the first change count as a rise or a fall;
        // against -1 it would be neither.
        _balance = money->Value();
        _subscriptions += money->BalanceChanged.Subscribe(this, &GameSounds::OnBalanceChanged);
    }
    for (const auto& zone : scene.buyZones)
        if (BuyZonePresenter* presenter = zone.Get())
            _subscriptions += presenter->Unlocked.Subscribe([this](BuyZonePresenter*) { _sound.Play(SoundKind::Chord); });
    if (MotherSpawner* spawner = scene.spawner.Get())
        _subscriptions += spawner->Spawned.Subscribe(this, &GameSounds::OnSpawned);
    if (PlayerStackPresenter* stack = scene.playerStack.Get()) {
        _subscriptions += stack->Added.Subscribe([this](Stackable*) {
            if (!_carriedThisFrame) _sound.Play(SoundKind::Carry);
            _carriedThisFrame = true;
        });
        _subscriptions += stack->Removed.Subscribe([this](Stackable*) {
            if (!_droppedThisFrame) _sound.Play(SoundKind::Drop);
            _droppedThisFrame = true;
        });
    }
}

void GameSounds::OnBalanceChanged(int balance) {
    const bool rose = _balance >= 0 && balance > _balance;
    const bool fell = _balance >= 0 && balance < _balance;
    _balance = balance;
    // Falls at 0, 0.05 and 0.13 s tick at steps 0 and 1: the second comes less than 0.125 s after
    // the first and is skipped without moving _lastTick. A gap over 0.5 s starts again at step 0.
    if (fell && _time - _lastTick >= 1.0 / kTicksPerSecond) {
        _ticks = _time - _lastTick <= 0.5 ? _ticks + 1 : 0;
        _lastTick = _time;
        _sound.Play(SoundKind::Tick, std::min(_ticks, kPitchSteps - 1));
    }
    if (!rose || _pickupThisFrame) return;
    _pickupThisFrame = true;
    // Rises at 1.0, 1.5 and 2.3 s give streaks 0, 1 and 0, as a gap of 0.8 s is over the limit.
    _streak = _time - _lastPickup <= kStreakSeconds ? _streak + 1 : 0;
    _lastPickup = _time;
    _sound.Play(SoundKind::Pickup, std::min(_streak, kPitchSteps - 1));
}

void GameSounds::OnSpawned(Mother* mother) {
    // Entries of destroyed mothers go first, so the list does not grow with each one spawned.
    std::erase_if(_mothers, [](const auto& entry) { return !entry.first; });
    if (!mother) return;
    _mothers.emplace_back(mother, mother->ChildCreated.Subscribe([this](Child*) { _sound.Play(SoundKind::Birth); }));
}

void GameSounds::Update(SceneWidgets& widgets, double time) {
    _time = time;
    _pickupThisFrame = false;
    _carriedThisFrame = false;
    _droppedThisFrame = false;
    const ShopPresenter* shop = _scene.shop.Get();
    const bool shopOpen = shop && shop->IsOpen();
    if (shopOpen && !_shopWasOpen) _sound.Play(SoundKind::Open);
    _shopWasOpen = shopOpen;
    std::erase_if(_conveyors, [](const auto& entry) { return !entry.first; });
    for (const auto& ref : widgets.conveyors) {
        ChildConveyor* conveyor = ref.Get();
        StackPresenter* input = conveyor ? conveyor->_startStack.Get() : nullptr;
        // A conveyor already hooked is skipped, or one intake would sound several times. One
        // without an input stack is tried again on the next call.
        if (!input ||
            std::any_of(_conveyors.begin(), _conveyors.end(), [&](const auto& e) { return e.first.Get() == conveyor; }))
            continue;
        // Only the conveyor's own work takes babies off its input.
        _conveyors.emplace_back(conveyor,
                                input->Removed.Subscribe([this](Stackable*) { _sound.Play(SoundKind::Work); }));
    }
    // Tried on each call until a live track turns up; the loop then hooks all live tracks listed
    // in that same call.
    if (_shopSubscribed) return;
    const auto purchase = [this](Cradlewick::Model::ModificationType, int) { _sound.Play(SoundKind::Chord, 2); };
    for (const auto& ref : widgets.tracks)
        if (UpgradeTrack* track = ref.Get()) {
            _subscriptions += track->Upgrading.Subscribe(purchase);
            _shopSubscribed = true;
        }
}

}  // namespace Cradlewick::App
