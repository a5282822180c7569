#include "app/game/HospitalGame.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>

#include "app/game/Autoplay.h"
#include "app/game/GameState.h"
#include "app/game/Invariants.h"
#include "app/game/MotherTracker.h"
#include "app/game/StateDump.h"
#include "app/game/Timeline.h"
#include "app/game/ZoneState.h"
#include "app/session/FrameTime.h"
#include "base/Log.h"
#include "economy/BuyZonePresenter.h"
#include "economy/MoneyHolder.h"
#include "economy/MoneyMagnit.h"
#include "economy/Dollar.h"
#include "economy/MoneyZone.h"
#include "stacks/BoxStackHolder.h"
#include "economy/UnlockableObject.h"
#include "analytics/ModificationTypeName.h"
#include "hospital/Mother.h"
#include "hospital/MotherSpawner.h"
#include "debug/DebugPanel.h"
#include "debug/SceneReload.h"
#include "debug/Test.h"
#include "shop/ShopButtonNames.h"
#include "engine/input/InputSource.h"
#include "engine/core/World.h"
#include "engine/input/JoystickDriver.h"
#include "engine/ui/Button.h"
#include "level/LevelBuilder.h"
#include "level/LevelReader.h"

namespace Cradlewick::App {
namespace {

// Replaces an existing file. The state is checked after close, so a failed open, a failed write
// and a failed final flush all come back as false.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return !file.fail();
}

class HospitalGame final : public Game {
public:
    // The reload callback holds `this` and _state.level points at the member _level, so the object
    // must stay at one address; PrepareHospitalGame creates it on the heap.
    HospitalGame(const Options& options, Level::LevelData level)
        : _options(options), _level(std::move(level)), _reload([this](Engine::World& world) { Build(world); }) {
        _state.level = &_level;
    }

    // Inside the runner's scene load.
    void Load(Engine::World& world) override {
        _world = &world;
        Build(world);
        _frameTime = FrameTime(1, _options.deltaTime);
    }

    void BeforeFrame(Engine::World& world, double frameTime, IInputSink& sink) override {
        // Set first, because a click by the bot below can raise an upgrade event at once, and its
        // handler reads this clock.
        _frameTime = frameTime;
        // The debug panel's reset asks for the scene afresh from the wiped store: a new game from here.
        if (_reload.ApplyPending(world)) _timeline.Add(frameTime, "reset", "", "", 0, Balance());
        if (!_started) RecordRestoredZones(world);
        if (_bot) _bot->Decide(world, sink);
    }

    void AfterFrame(Engine::World& world, double frameTime) override {
        // Input handed over between frames (the shop's clicks) belongs to the next frame.
        _frameTime = FrameTime(std::llround(frameTime / _options.deltaTime) + 1, _options.deltaTime);
        _state.mothers.Update(_state.scene.waitZone.Get());
        if (_invariants) _invariants->Check(world, frameTime);
        if (frameTime >= _nextSample) {
            _timeline.Add(frameTime, "balance", "", "", 0, Balance());
            _nextSample += kSampleSeconds;
        }
    }

    std::string AfterRun(Engine::World& world) override {
        if (!_options.timeline.empty() && !_timeline.Write(_options.timeline))
            return _options.timeline.string() + ": writing the timeline failed";
        if (!_options.dumpState.empty() && !WriteFile(_options.dumpState, DumpState(world, _state)))
            return _options.dumpState.string() + ": writing the state dump failed";
        // After the outputs, so that a broken run leaves its dump to look at.
        if (_invariants) {
            if (auto broken = _invariants->Report()) return *broken;
            Engine::Log(Engine::LogLevel::Info, _invariants->Summary());
        }
        return {};
    }

    std::string ProgressDetail(Engine::World&) const override {
        int unlocked = 0;
        for (const auto& zone : _state.scene.buyZones)
            if (zone && ZoneUnlocked(*zone)) ++unlocked;
        return "balance " + std::to_string(Balance()) + ", " + std::to_string(unlocked) + " of " +
               std::to_string(_state.scene.buyZones.size()) + " unlocked";
    }

    // The address stays the same across a reset, but the scene behind it is replaced, so handles
    // copied out earlier belong to the old one.
    const Level::LevelScene* Scene() const override { return &_state.scene; }

    // Input between frames, each call one step in one store batch (a purchase saves the money and the
    // level together); what its handlers destroy goes after it.
    void SetJoystick(float x, float y) override {
        if (!_driver) return;
        BetweenFrames([&] {
            if (x == 0.0f && y == 0.0f)
                _driver->Release();
            else
                _driver->Hold(Engine::Vec2{x, y});
        });
    }

    void Click(std::string_view name) override {
        BetweenFrames([&] { ClickButton(name); });
    }

    void Key(std::string_view name) override {
        if (name != "escape") return;
        // Escape backs out of an open panel, as its close button would; with none open it is the back
        // key of the debug panel (slow motion). One press, one meaning.
        BetweenFrames([&] {
            const auto close = _state.scene.buttons.find(ShopButtonNames::kClose);
            Engine::Button* button = close != _state.scene.buttons.end() ? close->second.Get() : nullptr;
            if (button && button->GetGameObject().ActiveInHierarchy())
                button->Click();
            else if (Engine::InputSource* input = _state.scene.input.Get())
                input->KeyDown(Engine::ActionKey::Escape);
        });
    }

private:
    void BetweenFrames(const std::function<void()>& input) {
        if (_world)
            _world->RunBetweenFrames(input);
        else
            input();  // no scene yet: no button either
    }

    void ClickButton(std::string_view name) {
        const auto found = _state.scene.buttons.find(std::string(name));
        if (found != _state.scene.buttons.end() && found->second) found->second->Click();
    }

    // The scene of one game: the level, and the debug panel in a debug run. After a reload everything
    // the app side knew of the old scene is dropped.
    void Build(Engine::World& world) {
        _subscriptions.Clear();
        _state.scene = Level::BuildLevel(world, _level);
        _state.ledger = MoneyLedger{};
        _state.mothers.Clear();
        DebugPanelSettings debug;
        debug.debugOption = _options.debug;
        debug.moneyHolder = _state.scene.money;
        debug.input = _state.scene.input;
        debug.reloadScene = [this] { _reload.Request(); };
        if (Test* panel = AddDebugPanel(world, debug)) {
            _state.scene.buttons[DebugResetButtonName] = panel->_resetButton;
            _state.scene.buttons[DebugAddMoneyButtonName] = panel->_addButton;
        }
        _driver.emplace(*_state.scene.joystick);
        if (_options.autoplay) _bot.emplace(_state);
        if (_options.checkInvariants) _invariants.emplace(_state, _options.debug);
        _started = false;
        Watch();
    }

    int Balance() const { return _state.scene.money ? _state.scene.money->Value() : 0; }

    void Watch() {
        MoneyLedger& ledger = _state.ledger;
        if (MoneyMagnit* magnet = _state.scene.magnet.Get())
            _subscriptions += magnet->Attracted.Subscribe([&ledger](int value) { ledger.credited += value; });
        if (MoneyHolder* money = _state.scene.money.Get())
            _subscriptions += money->BalanceChanged.Subscribe([&ledger](int balance) {
                const int change = balance - ledger.lastBalance;
                if (change > 0) ledger.gained += change;
                if (change < 0) ledger.spent -= change;
                ledger.lastBalance = balance;
            });
        for (const auto& zone : _state.scene.moneyZones)
            if (zone && zone->_moneyView)
                _subscriptions += zone->_moneyView->Added().Subscribe([&ledger](Stackable* note) {
                    if (note && note->Type() == Model::StackableType::Dollar) ledger.paid += static_cast<Dollar*>(note)->Value();
                });
        if (MotherSpawner* spawner = _state.scene.spawner.Get())
            _subscriptions += spawner->Spawned.Subscribe([this](Mother* mother) { _state.mothers.Add(*mother); });
        const auto onUpgrade = [this](Model::ModificationType type, int price) {
            // Raised after the charge: the balance is the one after the purchase.
            _timeline.Add(_frameTime, "upgrade", std::string(ModificationTypeName(type)), "Upgrade", price, Balance());
        };
        for (const auto& ref : _state.scene.tracks)
            if (UpgradeTrack* track = ref.Get()) _subscriptions += track->Upgrading.Subscribe(onUpgrade);
        for (const auto& zone : _state.scene.buyZones)
            _subscriptions += zone->Unlocked.Subscribe([this](BuyZonePresenter* paid) {
                _timeline.Add(_frameTime, "unlock", paid->GUID(), std::string(ToString(paid->UnlockableObject()->Type())),
                              paid->TotalCost(), Balance());
            });
    }

    // The balance and the zones a store restored are known once the scene has started, in the first frame.
    void RecordRestoredZones(Engine::World&) {
        _started = true;
        _state.ledger.startBalance = Balance();
        // Without this the first change would count the whole restored balance as gained: 350
        // rising to 360 would add 360 instead of 10.
        _state.ledger.lastBalance = Balance();
        for (const auto& zone : _state.scene.buyZones)
            if (!zone->_alwaysUnlocked && ZoneUnlocked(*zone))
                _timeline.Add(0.0, "restored", zone->GUID(), std::string(ToString(zone->UnlockableObject()->Type())),
                              zone->TotalCost(), Balance());
    }

    Options _options;
    Engine::World* _world = nullptr;  // the runner's, from Load on
    Level::LevelData _level;
    GameState _state;
    std::optional<Engine::JoystickDriver> _driver;
    std::optional<Autoplay> _bot;
    std::optional<Invariants> _invariants;
    SceneReload _reload;
    Timeline _timeline;
    // Declared after the state and the timeline, so it is destroyed before them; the handlers
    // refer to both.
    Engine::Subscriptions _subscriptions;
    static constexpr double kSampleSeconds = 10.0;
    double _frameTime = 0.0;
    double _nextSample = kSampleSeconds;
    bool _started = false;
};

}  // namespace

// Only a LevelError becomes a message, and `game` then stays null because reading fails before the
// assignment; other exceptions pass to the caller.
PreparedGame PrepareHospitalGame(const Options& options) {
    PreparedGame prepared;
    try {
        prepared.game = std::make_unique<HospitalGame>(options, Level::ReadLevelFile(options.level));
    } catch (const Level::LevelError& error) {
        prepared.error = error.Describe(options.level.string());
    }
    return prepared;
}

}  // namespace Cradlewick::App
