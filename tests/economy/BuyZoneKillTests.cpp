// A game killed at random moments while the player pays into buy zones never loses or makes money:
// after every restart the balance and what the zones have been paid add up to the starting balance.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "economy/EconomyTestScene.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "TempDirectory.h"

namespace EconomyTesting {
namespace {

using namespace std::chrono_literals;

constexpr int kStartBalance = 100000;
struct ZoneSetting {
    const char* guid;
    int cost;
    Vec3 position;
};
// A small zone that is paid off within a few runs, and one that never is.
const ZoneSetting kZones[] = {{"BedA", 300, Vec3{0.0f, 0.0f, 0.0f}}, {"BedB", 5000000, Vec3{6.0f, 0.0f, 0.0f}}};

// Walks the player between the two zones: stands 40 frames in each, 60 frames of walking in between.
class Commuter final : public Engine::Component {
public:
    Engine::Ref<PlayerMovement> movement;

protected:
    void OnUpdate(float) override {
        const int phase = _frame++ % 200;
        if (phase < 40 || (phase >= 100 && phase < 140))
            movement->Stop();
        else
            movement->Move(Vec3{phase < 100 ? 1.0f : -1.0f, 0.0f, 0.0f});
    }

private:
    int _frame = 0;
};

// The child: plays on the store at `path` until it is killed, counting its frames in `frames`.
[[noreturn]] void Play(const std::filesystem::path& path, std::atomic<std::int64_t>* frames) {
    try {
        Engine::SetPreferences(std::make_unique<Engine::SqlitePreferenceStore>(path, 3ms));
        World world;
        world.LoadScene([](World& w) {
            UnlockableReference<>& reference = MakeReference(w);
            for (const ZoneSetting& zone : kZones) MakeBuyZone(w, zone.guid, zone.cost, zone.position, &reference);
            TestPlayer player = MakePlayer(w, Vec3{0.0f});
            w.CreateObject("Script").AddComponent<Commuter>().movement = player.movement;
        });
        for (;;) {
            world.Frame(kFrame);
            frames->fetch_add(1);
        }
    } catch (...) {
        _exit(3);
    }
}

struct Saved {
    int balance = 0;
    int paid = 0;  // into all zones
    bool firstZonePaidOff = false;
};

Saved Read(const std::filesystem::path& path) {
    Engine::SqlitePreferenceStore store(path);
    Saved saved;
    saved.balance = nlohmann::json::parse(store.GetString("MoneyBalance")).at("_value").get<int>();
    for (const ZoneSetting& zone : kZones) {
        if (!store.HasKey(zone.guid)) continue;
        const nlohmann::json cost = nlohmann::json::parse(store.GetString(zone.guid)).at("_dynamicCost");
        EXPECT_EQ(cost.at("_totalCost").get<int>(), zone.cost);
        const int current = cost.at("_currentCost").get<int>();
        saved.paid += zone.cost - current;
        if (&zone == &kZones[0] && current == 0) saved.firstZonePaidOff = true;
    }
    return saved;
}

TEST(BuyZoneKillTest, BalancePlusWhatTheZonesWerePaidStaysTheStartingBalance) {
    Engine::Testing::TempDirectory directory;
    const std::filesystem::path path = directory / "prefs.sqlite3";
    {
        Engine::SqlitePreferenceStore store(path);
        store.SetString("MoneyBalance", "{\"_value\":" + std::to_string(kStartBalance) + "}");
    }
    auto* frames = static_cast<std::atomic<std::int64_t>*>(mmap(nullptr, sizeof(std::atomic<std::int64_t>),
                                                                PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(frames, MAP_FAILED);
    new (frames) std::atomic<std::int64_t>(0);

    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int spentBefore = 0;
    bool paidOff = false;
    constexpr int kRounds = 24;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        frames->store(0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) Play(path, frames);

        // Kill after a random number of frames, at a random moment within the frame that follows.
        const std::int64_t target = std::uniform_int_distribution<int>(1, 300)(random);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (frames->load() < target && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;

        const Saved saved = Read(path);
        EXPECT_EQ(saved.balance + saved.paid, kStartBalance) << saved.balance << " + " << saved.paid;
        EXPECT_GE(kStartBalance - saved.balance, spentBefore) << "spending never goes back";
        spentBefore = kStartBalance - saved.balance;
        paidOff = paidOff || saved.firstZonePaidOff;
    }
    EXPECT_GT(spentBefore, 0) << "the runs did pay";
    RecordProperty("first_zone_paid_off", paidOff ? "yes" : "no");
    munmap(frames, sizeof(std::atomic<std::int64_t>));
}

}  // namespace
}  // namespace EconomyTesting
