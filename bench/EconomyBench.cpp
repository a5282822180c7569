// One frame of the economy at its busiest: the player moves through a money zone holding 200 notes (a
// note leaves every physics step and flies to the magnet, notes land and are credited) while standing in
// a buy zone that is being paid, and the store commit those balance and zone saves cause.
//
// The body drifts by its velocity while PlayerMovement reports standing still, so that collecting and
// paying both run in every timed frame (the player pays only when not walking). A fresh note is dropped
// into the zone between timed frames, keeping it at 200.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "economy/BuyZonePresenter.h"
#include "economy/BuyZoneView.h"
#include "economy/Dollar.h"
#include "economy/MoneyCollector.h"
#include "economy/MoneyHolder.h"
#include "economy/MoneyHolderTrigger.h"
#include "economy/MoneyMagnit.h"
#include "economy/MoneyZone.h"
#include "economy/MoneyZoneTrigger.h"
#include "economy/UnlockableReference.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/Text.h"
#include "player/PlayerAnimation.h"
#include "player/PlayerMovement.h"
#include "stacks/BoxStackHolder.h"
#include "stacks/PlayerStackPresenter.h"
#include "stacks/StackHolder.h"

namespace {

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
using Engine::World;
using Clock = std::chrono::steady_clock;

// Number of notes that TopUp restores before each frame; it equals the cell count of the money
// zone's stack in Build.
constexpr int kNotes = 200;

// Needs values already in ascending order; it does not sort them. The index is q times the size,
// cut to a whole number: of 5000 values, 0.5 picks index 2500, and 1.0 gives 5000, which is
// clamped to 4999, the largest value.
double Quantile(std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
}

// Forwards to the game's SQLite store and times each end-of-frame commit.
class TimedStore final : public Engine::PreferenceStore {
public:
    explicit TimedStore(const std::filesystem::path& path) : _store(path) {}
    bool HasKey(std::string_view key) const override { return _store.HasKey(key); }
    int GetInt(std::string_view key, int d) const override { return _store.GetInt(key, d); }
    std::string GetString(std::string_view key, std::string_view d) const override { return _store.GetString(key, d); }
    void SetInt(std::string_view key, int value) override { _store.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override { _store.SetString(key, value); }
    void DeleteAll() override { _store.DeleteAll(); }
    void BeginFrame() override { _store.BeginFrame(); }
    // Each commit overwrites the last duration, so the benchmark loop has to read it before it
    // runs another frame.
    void EndFrame() override {
        const auto start = Clock::now();
        _store.EndFrame();
        lastCommitSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    void RollBackTo(Engine::Savepoint savepoint) override { _store.RollBackTo(savepoint); }
    void AbandonFrame() override { _store.AbandonFrame(); }
    void Flush() override { _store.Flush(); }

    // Zero until the first EndFrame; in seconds, as the frame time it is subtracted from.
    double lastCommitSeconds = 0.0;

private:
    Engine::SqlitePreferenceStore _store;
};

// Carries no behaviour; it gives the unlock template below a component to create and return.
class Marker final : public Engine::Component {};

// Borrowed pointers to components that the world owns, valid only while that world lives. The
// benchmark uses them to refill the zone, move the player and check at the end that money moved.
struct Scene {
    MoneyZone* moneyZone = nullptr;
    Engine::Rigidbody* body = nullptr;
    MoneyHolder* holder = nullptr;
    BuyZonePresenter* buyZone = nullptr;
};

// Wires the smallest set of objects that can collect and pay at once. The result is filled through
// a reference captured by the load callback, and the references between components are set before
// that callback returns, ahead of the first frame.
Scene Build(World& world) {
    Scene s;
    world.LoadScene([&](World& w) {
        // The money zone and the buy zone share a 4 m square around the origin.
        GameObject& money = w.CreateObject("MoneyZone");
        auto& moneyBox = money.AddComponent<Engine::BoxCollider>();
        moneyBox.SetSize(Vec2{4.0f, 4.0f});
        moneyBox.SetTrigger(true);
        auto& cells = money.AddComponent<BoxStackHolder>();
        cells._stackContainer = &w.CreateObject("Cells", &money.GetTransform()).GetTransform();
        // 5 * 8 * 5 = 200 cells, one for each of the kNotes notes. Raising kNotes without
        // enlarging this grid would leave more notes than cells.
        cells._countStackable = glm::ivec3{5, 8, 5};
        cells._animationDuration = 0.3f;
        s.moneyZone = &money.AddComponent<MoneyZone>();
        s.moneyZone->_moneyView = &cells;

        GameObject& targetObject = w.CreateObject("Target");
        auto& target = targetObject.AddComponent<UnlockableReference<>>();
        target._template.recipe = Engine::Template<Engine::Component>(
            "Bed", [](GameObject& root) -> Engine::Component& { return root.AddComponent<Marker>(); });
        target._unlockEffect.recipe = Engine::Template<Engine::ParticleEffect>(
            "Effect", [](GameObject& root) -> Engine::ParticleEffect& { return root.AddComponent<Engine::ParticleEffect>(); });
        GameObject& zone = w.CreateObject("BuyZone");
        zone.AddComponent<Engine::BoxCollider>().SetSize(Vec2{4.0f, 4.0f});
        auto& trigger = zone.AddComponent<MoneyHolderTrigger>();
        GameObject& label = w.CreateObject("Label", &zone.GetTransform());
        auto& view = label.AddComponent<BuyZoneView>();
        view._currentCost = &label.AddComponent<Engine::Text>();
        s.buyZone = &zone.AddComponent<BuyZonePresenter>();
        s.buyZone->_guid = "BenchZone";
        // Twice the starting balance of 1,000,000,000, so that balance alone cannot finish the
        // purchase and end the paying, yet still below the int limit of 2,147,483,647.
        s.buyZone->_totalCost = 2000000000;
        s.buyZone->_trigger = &trigger;
        s.buyZone->_view = &view;
        s.buyZone->_unlockable = &target;

        GameObject& player = w.CreateObject("Player");
        Engine::Transform& root = player.GetTransform();
        s.body = &player.AddComponent<Engine::Rigidbody>();
        player.AddComponent<Engine::CircleCollider>().SetRadius(0.4f);
        s.holder = &player.AddComponent<MoneyHolder>();
        GameObject& stackObject = w.CreateObject("PlayerStack", &root);
        auto& pile = stackObject.AddComponent<StackHolder>();
        pile._stackContainer = &w.CreateObject("PlayerStackContainer", &stackObject.GetTransform()).GetTransform();
        auto& stack = stackObject.AddComponent<PlayerStackPresenter>();
        stack._stackView = &pile;
        stack._stackCapacity = 5;
        player.AddComponent<Engine::Animator>();
        auto& animation = player.AddComponent<PlayerAnimation>();
        animation._playerStack = &stack;
        auto& movement = player.AddComponent<PlayerMovement>();
        movement._animation = &animation;
        movement._playerModel = &w.CreateObject("Model", &root).GetTransform();
        movement._speed = 5.0f;
        GameObject& magnet = w.CreateObject("Magnet", &root);
        magnet.GetTransform().SetLocalPosition(Vec3{0.0f, 1.0f, 0.0f});
        auto& magnit = magnet.AddComponent<MoneyMagnit>();
        GameObject& sensor = w.CreateObject("CollectorVolume", &root);
        sensor.AddComponent<Engine::CircleCollider>().SetRadius(0.5f);
        auto& zoneTrigger = sensor.AddComponent<MoneyZoneTrigger>();
        auto& effect = w.CreateObject("CollectEffect", &root).AddComponent<Engine::ParticleEffect>();
        effect._playOnAwake = false;
        // The collector joins the parts built above: the sensor volume that finds the money zone,
        // the magnet the notes fly to, the holder that is credited and the effect.
        auto& collector = player.AddComponent<MoneyCollector>();
        collector._magnit = &magnit;
        collector._moneyHolder = s.holder;
        collector._trigger = &zoneTrigger;
        collector._effect = &effect;
    });
    return s;
}

// Creates only the missing notes: all 200 on the first call, later just as many as have left the
// zone since. The loop ends because each Add raises the zone's count.
void TopUp(World& world, MoneyZone& zone) {
    while (zone.Dollars() < kNotes) {
        GameObject& object = world.CreateObject("Note");
        // Outside the 4 m square, which ends at 2 on each axis, so a new note starts away from the
        // pile.
        object.GetTransform().SetPosition(Vec3{3.0f, 1.0f, 3.0f});
        object.GetTransform().SetLocalScale(Vec3{0.3f, 0.05f, 0.15f});
        zone.Add(&object.AddComponent<Dollar>());
    }
}

// Runs the scene against a real SQLite file and reports game logic and commit separately. The
// pause follows each timed frame and is not part of its time.
void WalkThroughMoneyZoneWhilePaying(benchmark::State& state, std::chrono::microseconds pause) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("cradlewick-economy-bench-" + std::to_string(getpid()));
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // database.
    std::filesystem::create_directories(directory);
    auto owned = std::make_unique<TimedStore>(directory / "prefs.sqlite3");
    // Taken before the pointer is moved away; the store itself stays at the same address, so the
    // reference holds until the previous store is put back.
    TimedStore& store = *owned;
    // Written before the scene is built, because Build sets no balance on the money holder.
    store.SetString("MoneyBalance", "{\"_value\":1000000000}");
    std::unique_ptr<Engine::PreferenceStore> previous = Engine::SetPreferences(std::move(owned));

    std::vector<double> logicSeconds, commitSeconds;
    {
        World world;
        Scene scene = Build(world);
        int frame = 0;
        // Each leg lasts 40 frames. The counter runs on from the warm-up, so the first timed frame
        // is number 120: 120 / 40 = 3 is odd, and the player starts it moving backwards.
        const auto drift = [&] {
            // Back and forth inside both zones, 0.5 m/s.
            scene.body->SetVelocity(Vec3{(frame / 40) % 2 == 0 ? 0.5f : -0.5f, 0.0f, 0.0f});
            ++frame;
        };
        for (int i = 0; i < 120; ++i) {  // the visit is under way and the notes lie in their cells
            TopUp(world, *scene.moneyZone);
            drift();
            world.Frame(World::kFixedDeltaTime);
        }
        const int balanceBefore = scene.holder->Value();
        for (auto _ : state) {
            TopUp(world, *scene.moneyZone);
            drift();
            // The clock starts after the refill and the velocity change, so creating notes does
            // not count towards the frame.
            const auto start = Clock::now();
            world.Frame(World::kFixedDeltaTime);
            const double total = std::chrono::duration<double>(Clock::now() - start).count();
            state.SetIterationTime(total);
            // The commit happens inside the frame, so its share is taken out of the total to leave
            // the logic alone.
            logicSeconds.push_back(total - store.lastCommitSeconds);
            commitSeconds.push_back(store.lastCommitSeconds);
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
        }
        // Rejects a run that measured idle frames: an unchanged balance, or a cost still at its
        // total because nothing was paid in, is enough to mark it as an error.
        if (scene.holder->Value() == balanceBefore || scene.buyZone->CurrentCost() == scene.buyZone->TotalCost())
            state.SkipWithError("the frames neither collected nor paid");
    }
    // The order matters: the world is already gone with the block above, this call then releases
    // the timed store and its database, and only after that is the directory deleted.
    Engine::SetPreferences(std::move(previous));
    std::filesystem::remove_all(directory);

    // Quantile reads by position, so both lists are sorted first; from here on they no longer
    // follow frame order.
    std::sort(logicSeconds.begin(), logicSeconds.end());
    std::sort(commitSeconds.begin(), commitSeconds.end());
    state.counters["logic_median_us"] = Quantile(logicSeconds, 0.5) * 1e6;
    state.counters["logic_p99_us"] = Quantile(logicSeconds, 0.99) * 1e6;
    state.counters["commit_median_us"] = Quantile(commitSeconds, 0.5) * 1e6;
    state.counters["commit_p99_us"] = Quantile(commitSeconds, 0.99) * 1e6;
    state.counters["commit_max_us"] = Quantile(commitSeconds, 1.0) * 1e6;
}

// Back to back.
void EconomyFrame(benchmark::State& state) { WalkThroughMoneyZoneWhilePaying(state, std::chrono::microseconds(0)); }
// Manual time, because the loop also refills notes outside the measured part. With 5000 frames the
// 99th percentile has 49 slower samples above it.
BENCHMARK(EconomyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

// At 60 frames a second for about 7 s, so that background checkpoints run between the commits.
void EconomyFrameAt60Fps(benchmark::State& state) {
    // 16,667 microseconds is a sixtieth of a second. The sleep comes on top of the frame's own
    // work, so the real rate is slightly under 60.
    WalkThroughMoneyZoneWhilePaying(state, std::chrono::microseconds(16'667));
}
// 400 * 16.667 ms is about 6.7 s of sleeping. The 99th percentile is index 396 of 400, so it rests
// on only the four slowest frames.
BENCHMARK(EconomyFrameAt60Fps)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
