/*
 * Runs a Session around a WorldGame, whose hooks and log show what reached the game and in what
 * order. Each test fills in options or settings, opens a session, which takes over the game, steps
 * it if it opened, and closes it. The tests then check what the session leaves behind: the
 * process-wide preference store and analytics client, the SQLite file, the recording and stderr.
 * Those two globals are swapped while a session is open, so where a test reads them relative to
 * Close decides whose they are.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/input/InputScriptParser.h"
#include "app/session/Session.h"
#include "app/session/WorldGame.h"
#include "base/PreferenceStore.h"
#include "engine/analytics/Client.h"
#include "engine/core/World.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "SqliteFile.h"
#include "TempDirectory.h"
#include "MemoryPreferencesScope.h"

namespace Cradlewick::App {
namespace {

using Testing::WorldGame;

// Reads in binary so that a recording is compared byte for byte, line ends included. A file that
// cannot be opened gives an empty string, which then fails the caller's comparison.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The error is dereferenced only when the expectation fails, since gtest evaluates the streamed
// message only then. A bad script is reported without ending the test.
InputPlayer Script(std::string_view text) {
    InputScriptParse parsed = ParseInputScript(text, "script");
    EXPECT_FALSE(parsed.error) << *parsed.error;
    return InputPlayer(std::move(parsed.commands));
}

class SessionTest : public testing::Test {
protected:
    Engine::Testing::TempDirectory dir;
    // Fixture members outlive the locals of a test body, so this store is still there to return to
    // when a session closes.
    Cradlewick::Model::Testing::MemoryPreferencesScope before;

    // Shortcut for the tests that expect the open to succeed. Those that need the failure kind or
    // endSaysUnsaved call Session::Open themselves.
    std::unique_ptr<Session> Open(Options options, std::unique_ptr<WorldGame> game,
                                  std::optional<InputPlayer> script = std::nullopt, bool stickFromScene = false) {
        SessionSettings settings;
        settings.options = std::move(options);
        settings.recordStickFromScene = stickFromScene;
        std::string error;
        auto session = Session::Open(settings, std::move(game), std::move(script), error);
        EXPECT_TRUE(session) << error;
        return session;
    }
};

// The game plays on the session's store and reports to its client; once it closes, what the code
// around it had is back, and the store's file holds the run.
TEST_F(SessionTest, ItsStoreAndClientAreTheGamesOnlyWhileItLives) {
    // Goes into the fixture's store, as no session is open yet. The key must be missing during the
    // run and back after Close.
    Engine::Preferences().SetInt("Before", 1);
    Engine::Analytics::Client* outside = &Engine::Analytics::Client::Default();
    Engine::PreferenceStore* seenStore = nullptr;
    Engine::Analytics::Client* seenClient = nullptr;
    auto game = std::make_unique<WorldGame>();
    game->beforeFrame = [&](Engine::World&, double) {
        seenStore = &Engine::Preferences();
        seenClient = &Engine::Analytics::Client::Default();
        // Two steps count 0 + 1 = 1, then 1 + 1 = 2, the value looked for in the file at the end.
        Engine::Preferences().SetInt("Frames", Engine::Preferences().GetInt("Frames") + 1);
    };
    Options options;
    options.prefs = dir / "prefs.sqlite3";
    auto session = Open(options, std::move(game));
    session->Step();
    session->Step();
    // Examined before Close, while the session's store is still the one in place.
    auto* file = dynamic_cast<Engine::SqlitePreferenceStore*>(seenStore);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Path(), options.prefs);
    EXPECT_NE(seenClient, outside);
    EXPECT_FALSE(Engine::Preferences().HasKey("Before"));

    const SessionEnd end = session->Close();
    EXPECT_EQ(end.frames, 2);
    EXPECT_FALSE(end.notSaved);
    EXPECT_EQ(Engine::Preferences().GetInt("Before"), 1);
    EXPECT_EQ(&Engine::Analytics::Client::Default(), outside);
    // A fresh store on the same path shows that the count reached the file, not just the closed
    // session's memory.
    EXPECT_EQ(Engine::SqlitePreferenceStore(options.prefs).GetInt("Frames"), 2);
}

// The order of the checks is read from what each refused open leaves on disk: no store file in the
// first case, no recording in the second.
TEST_F(SessionTest, AStoreInUseIsRefusedFirstThenTheRecordingIsOpenedBeforeTheStore) {
    {
        Options options;
        options.prefs = dir / "p.db";
        options.record = dir / "no-such-dir/r.txt";
        SessionSettings settings;
        settings.options = options;
        std::string error;
        SessionFailure failure = SessionFailure::None;
        EXPECT_FALSE(Session::Open(settings, std::make_unique<WorldGame>(), std::nullopt, error, &failure));
        EXPECT_EQ(failure, SessionFailure::Recording);
        EXPECT_EQ(error, options.record.string() + ": cannot write: No such file or directory");
        EXPECT_FALSE(std::filesystem::exists(options.prefs)) << "the store is opened after the recording";
    }
    {
        Engine::SqlitePreferenceStore other(dir / "held.db");
        Options options;
        options.prefs = dir / "held.db";
        SessionSettings settings;
        settings.options = options;
        std::string error;
        SessionFailure failure = SessionFailure::None;
        bool loaded = false;
        auto game = std::make_unique<WorldGame>();
        game->load = [&](Engine::World&) { loaded = true; };
        // Set on the settings' own copy of the options, because options was copied into it above.
        settings.options.record = dir / "r.txt";
        EXPECT_FALSE(Session::Open(settings, std::move(game), std::nullopt, error, &failure));
        EXPECT_EQ(failure, SessionFailure::StoreInUse);
        EXPECT_EQ(error, StoreInUse(options.prefs));
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(std::filesystem::exists(dir / "r.txt")) << "asked before the recording is opened";
    }
}

// Logs the window's part of a frame into the game's log.
class LoggingHost final : public FrameHost {
public:
    explicit LoggingHost(WorldGame& game) : _game(game) {}
    // Goes through the sink the session hands over, so the click is both logged by the game and
    // recorded. The world frame mark below is pushed straight into the log and never reaches the
    // recording.
    void FrameInput(IInputSink& input) override { input.Click("hud"); }
    void BeforeWorldFrame() override { _game.log.push_back("world frame"); }

private:
    WorldGame& _game;
};

// A frame's input: the script's due commands, then the host's, then the game's own step; all of it
// recorded at the frame's time. Headless the stick is recorded as handed over; in the window it is
// recorded from the scene (which has none here, so it stays at rest), while clicks and keys are
// recorded either way.
TEST_F(SessionTest, AFrameTakesTheScriptThenTheHostsInputThenTheGamesStep) {
    for (const bool stickFromScene : {false, true}) {
        auto owned = std::make_unique<WorldGame>();
        // Taken before the move, which leaves owned empty; the log is read through this reference
        // while the session still exists.
        WorldGame& game = *owned;
        Options options;
        // With half-second steps the two frames fall at 0.5 and 1, so each scripted command is due
        // in a frame of its own.
        options.deltaTime = 0.5;
        options.record = dir / (stickFromScene ? "window.txt" : "headless.txt");
        auto session =
            Open(options, std::move(owned), Script("at 0.5 joystick 1 0\nat 1 key escape\n"), stickFromScene);
        LoggingHost host(game);
        session->Step(&host);
        session->Step(&host);
        const SessionEnd end = session->Close();
        EXPECT_FALSE(end.recordingFailed);
        EXPECT_EQ(game.log, (std::vector<std::string>{"joystick 1 0", "click hud", "before 0.5", "world frame",
                                                      "key escape", "click hud", "before 1", "world frame"}));
        const std::string header = "# recorded by cradlewick; replay with --input FILE --seed 1 --dt 0.5\n";
        EXPECT_EQ(ReadText(options.record),
                  header + (stickFromScene ? "" : "at 0.5 joystick 1 0\n") +
                      "at 0.5 click hud\nat 1 key escape\nat 1 click hud\n")
            << (stickFromScene ? "window" : "headless");
    }
}

// Writes that failed at the end of a run are said once: by the run's end (headless, where the exit status
// tells it too), or else by the store as it closes (the window).
TEST_F(SessionTest, LostChangesAreSaidByTheRunsEndOrElseByTheStoreAsItCloses) {
    for (const bool endSays : {true, false}) {
        SCOPED_TRACE(endSays ? "the end says it" : "the store says it");
        SessionSettings settings;
        settings.options.prefs = dir / (endSays ? "ends.db" : "closes.db");
        settings.endSaysUnsaved = endSays;
        std::string error;
        auto session = Session::Open(settings, std::make_unique<WorldGame>(), std::nullopt, error);
        ASSERT_TRUE(session) << error;
        session->Step();
        Engine::Testing::SqliteFile blocker(settings.options.prefs);
        // The exclusive transaction keeps the session's store from writing, so the change set
        // below cannot be saved.
        ASSERT_EQ(blocker.Exec("BEGIN EXCLUSIVE"), 0);
        testing::internal::CaptureStderr();
        Engine::Preferences().SetInt("Lost", 1);
        const SessionEnd end = session->Close();
        // Destroyed while stderr is still captured and the lock still held, so a message is caught
        // whether it comes from Close or from the destructor, and no late write can succeed.
        session.reset();
        const std::string said = testing::internal::GetCapturedStderr();
        blocker.Exec("ROLLBACK");
        // Exactly one of the two speaks: with endSays the result carries the loss and stderr lacks
        // the message, without it the other way round.
        EXPECT_EQ(end.notSaved.has_value(), endSays);
        EXPECT_EQ(said.find("the changes since the last save are lost") != std::string::npos, !endSays) << said;
    }
}

}  // namespace
}  // namespace Cradlewick::App
