// What the bot's first minute sounds like: every kind of moment has its effect, and the paying ticks
// stay at most kTicksPerSecond a second however many notes go.
#include "app/window/GameSounds.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/DefaultLevelPath.h"
#include "app/game/HospitalGame.h"
#include "app/session/Session.h"
#include "app/window/SceneWidgets.h"
#include "app/window/Sound.h"
#include "engine/core/World.h"

namespace Cradlewick::App {
namespace {

// Steps an autoplayed, fixed-seed game 3600 times and checks which effects it asks for and how
// closely the ticks follow each other. The recorder stands in for the sound output and logs every
// request with the time it currently holds. Each pass steps the session, copies the world's time
// to the recorder, refreshes the widgets and only then lets GameSounds read them. The log is
// judged after the session has closed.
class HeardSounds final : public Sound {
public:
    void Play(SoundKind kind, int) override { heard.push_back({kind, time}); }
    void SetMuted(bool) override {}
    bool IsMuted() const override { return false; }
    struct Heard {
        SoundKind kind;
        double time;
    };
    std::vector<Heard> heard;
    double time = 0.0;
};

TEST(GameSounds, TheBotsFirstMinuteHasEachEffectAndTheTicksStayWithinTheirRate) {
    Options options;
    options.autoplay = true;
    options.seed = 7;
    options.level = DefaultLevelPath();
    PreparedGame prepared = PrepareHospitalGame(options);
    ASSERT_TRUE(prepared.game) << prepared.error;
    SessionSettings settings;
    settings.options = options;
    std::string error;
    auto session = Session::Open(settings, std::move(prepared.game), std::nullopt, error);
    ASSERT_TRUE(session) << error;
    HeardSounds sound;
    GameSounds sounds(*session->GetGame().Scene(), sound);
    SceneWidgets widgets;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        session->Step();
        // Set before Update, because Play has no time argument and stamps each request with this
        // field.
        sound.time = session->World().Time();
        widgets.Refresh(session->World());
        sounds.Update(widgets, sound.time);
    }
    session->Close();

    std::map<SoundKind, int> counts;
    // A kind never heard has no entry, and the lookup below then creates one holding 0, so the
    // check fails with its number.
    for (const auto& heard : sound.heard) ++counts[heard.kind];
    for (SoundKind kind : {SoundKind::Pickup, SoundKind::Carry, SoundKind::Drop, SoundKind::Tick, SoundKind::Birth,
                           SoundKind::Chord, SoundKind::Work})
        EXPECT_GT(counts[kind], 0) << "effect " << static_cast<int>(kind) << " never played";
    // Negative means no tick yet, so the first one has no gap to check.
    double lastTick = -1.0;
    for (const auto& heard : sound.heard) {
        if (heard.kind != SoundKind::Tick) continue;
        if (lastTick >= 0.0) {
            // The small allowance absorbs rounding in the subtraction of two times.
            EXPECT_GE(heard.time - lastTick, 1.0 / GameSounds::kTicksPerSecond - 1e-9);
        }
        lastTick = heard.time;
    }
}

}  // namespace
}  // namespace Cradlewick::App
