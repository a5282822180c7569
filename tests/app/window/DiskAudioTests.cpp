// What the game sounds like without a speaker: a bot's window game on SDL's disk audio driver writes
// what it plays, in step with the game's clock. A note picked up, a birth, a payment tick and an unlock
// each start a short burst at their moment, with silence in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "app/window/WindowGame.h"
#include "economy/BuyZonePresenter.h"
#include "economy/MoneyHolder.h"
#include "hospital/Mother.h"
#include "hospital/MotherSpawner.h"
#include "level/LevelScene.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Cradlewick::App {
namespace {

constexpr int kRate = Sound::kSampleRate;
constexpr float kSilent = 1e-3f;  // nothing plays: the mix is exactly 0 then

std::vector<float> ReadSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float sample = 0.0f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

// The loudest sample in [from, to) seconds.
float Peak(const std::vector<float>& samples, double from, double to) {
    float peak = 0.0f;
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * kRate);
    const auto last = std::min(samples.size(), static_cast<std::size_t>(std::max(0.0, to) * kRate));
    for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

class DiskAudioTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    void TearDown() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    Engine::Testing::TempDirectory dir;
    std::filesystem::path file = dir.Path() / "played.raw";

#if defined(__SANITIZE_ADDRESS__)
    // Mesa's driver set-up keeps a few allocations for the life of the process (see the window tests).
    __lsan::ScopedDisabler _driverAllocations;
#endif
};

TEST_F(DiskAudioTest, ABotsGameWritesAShortBurstAtEachMomentAndSilenceBetween) {
    WindowGameSettings settings;
    settings.window.vsync = false;
    settings.sound = true;
    settings.options.autoplay = true;
    settings.options.seed = 7;
    std::string error;
    auto game = WindowGame::Start(settings, error);
    if (!game) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (" << error << ")";
    ASSERT_TRUE(game->Audio().FollowsGameClock()) << "the disk driver did not open";

    // When each moment came, in game seconds from the start of the frame it came in.
    enum Moment { Pickup, Birth, Tick, Unlock };
    std::map<Moment, std::vector<double>> moments;
    std::vector<Moment> thisFrame;
    const Level::LevelScene& scene = game->Scene();
    Engine::Subscriptions subscriptions;
    int balance = scene.money->Value();
    subscriptions += scene.money->BalanceChanged.Subscribe([&](int now) {
        thisFrame.push_back(now > balance ? Pickup : Tick);
        balance = now;
    });
    for (const auto& zone : scene.buyZones)
        subscriptions += zone->Unlocked.Subscribe([&](BuyZonePresenter*) { thisFrame.push_back(Unlock); });
    subscriptions += scene.spawner->Spawned.Subscribe([&](Mother* mother) {
        subscriptions += mother->ChildCreated.Subscribe([&](Child*) { thisFrame.push_back(Birth); });
    });
    const double step = game->DeltaTime();
    for (int frame = 0; frame < 90 * 60 && moments[Unlock].empty(); ++frame) {
        const double start = static_cast<double>(game->Frame()) * step;
        game->Step();
        for (Moment moment : thisFrame) moments[moment].push_back(start);
        thisFrame.clear();
    }
    for (int frame = 0; frame < 60; ++frame) game->Step();  // the unlock's chord rings out
    const double played = static_cast<double>(game->Frame()) * step;
    subscriptions.Clear();
    game.reset();  // the rest is written as the sound closes

    std::vector<float> samples = ReadSamples(file);
    double first = played;
    for (Moment moment : {Pickup, Birth, Tick, Unlock}) {
        ASSERT_FALSE(moments[moment].empty()) << "moment " << moment << " never came";
        first = std::min(first, moments[moment].front());
    }
    // The device may write some silence while it opens, before the game's first sample (as much as it
    // can while the game starts it, usually none): the first sound tells how much (an effect starts
    // from exactly 0, then rises). Past that, sample for sample the game: every moment is checked there.
    const auto loud = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(loud, samples.end()) << "nothing was heard";
    const std::ptrdiff_t lead = (loud - samples.begin()) - 1 - std::llround(first * kRate);
    ASSERT_GE(lead, -2) << "a sound came before the game's first moment";  // the clocks may round apart
    samples.erase(samples.begin(), samples.begin() + std::max<std::ptrdiff_t>(lead, 0));
    ASSERT_GE(samples.size(), static_cast<std::size_t>(played * kRate)) << "the file holds the whole game";
    EXPECT_LE(samples.size(), static_cast<std::size_t>((played + 0.25) * kRate));
    for (Moment moment : {Pickup, Birth, Tick, Unlock}) {
        const double at = moments[moment].front();
        // Loud from the frame of the moment on, and soon quiet again: a short burst, not a drone.
        EXPECT_GT(Peak(samples, at, at + 0.05), 0.05f) << "moment " << moment << " at " << at;
        bool quietAgain = false;
        for (double t = at + 0.05; t < at + 0.7 && !quietAgain; t += 0.005)
            quietAgain = Peak(samples, t, t + 0.05) < kSilent;
        EXPECT_TRUE(quietAgain) << "moment " << moment << " at " << at;
    }
    // Silent just before the first pickup, birth and tick: each burst is theirs, not a late one.
    for (Moment moment : {Pickup, Birth, Tick}) {
        const double at = moments[moment].front();
        EXPECT_LT(Peak(samples, at - 0.2, at - 0.005), kSilent) << "moment " << moment << " at " << at;
    }
    // Mostly silence in between.
    int silent = 0, blocks = 0;
    for (double t = 0.0; t + 0.05 <= played; t += 0.05, ++blocks) silent += Peak(samples, t, t + 0.05) < kSilent;
    EXPECT_GT(silent, blocks * 6 / 10);
}

}  // namespace
}  // namespace Cradlewick::App
