/*
 * Runs the program's entry, RunApp, inside the test process, with its surroundings replaced: the
 * store and level defaults lie in a temporary directory, the game is an almost empty world, and
 * the window is a function that notes what it was given. A test passes a command line to Run() and
 * then checks the status, the two text streams, the files left behind and how far the start got.
 * The refusals are told apart by status: 2 for a bad command line, input or level, 1 for a store
 * that is in use or could not be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/session/WorldGame.h"
#include "base/PreferenceStore.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "SqliteFile.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "TempDirectory.h"

namespace Cradlewick::App {
namespace {

// Saves its frame count every frame and calls `onFrame` with it, as a game component saves its state.
class SavingCounter : public Engine::Component {
public:
    // May stay empty, in which case the counter only saves.
    std::function<void(int)> onFrame;

protected:
    // The count is set before the callback runs, so a callback acting on frame N finds N already
    // handed to the preferences.
    void OnUpdate(float) override {
        Engine::Preferences().SetInt("Frames", ++_frames);
        if (onFrame) onFrame(_frames);
    }

private:
    int _frames = 0;
};

// Runs the binary's logic in a directory of its own, counting the frames of the (empty) level.
class AppTest : public testing::Test {
protected:
    Engine::Testing::TempDirectory dir;
    // Both gather over several calls of Run() in one test, so a test that runs twice clears them
    // in between when it compares whole texts.
    std::ostringstream out, err;
    bool levelLoaded = false;
    // Setting it, even to a function that does nothing, is what puts a SavingCounter in the level.
    // Without it the run has no component that saves.
    std::function<void(int)> onFrame;  // given to a SavingCounter in the level when set

    // What the window runner was handed, when a run went to the window.
    struct WindowRun {
        // `withGame` tells a window that got a prepared game from one started with none, and
        // `scriptCommands` is 0 both for an empty script and for no script.
        std::uint32_t seed = 0;
        bool withGame = false;
        std::size_t scriptCommands = 0;
    };
    std::optional<WindowRun> window;
    bool headlessAllowed = true;
    bool windowElsewhere = false;
    // Set as soon as the game is asked for, unlike `levelLoaded`, which waits until a world is
    // built from it. The two tell a game that was only checked from one that was played.
    bool prepared = false;

    // Builds a fresh environment for each call from the flags above, so a test sets
    // `headlessAllowed`, `windowElsewhere` or `onFrame` before calling. The result is the status
    // RunApp returns.
    int Run(std::vector<std::string> arguments) {
        AppEnvironment environment;
        environment.defaults = OptionDefaults{dir / "default-store/prefs.sqlite3", dir / "default-level.json"};
        // A level named bad-level.json is one the game refuses.
        environment.prepareGame = [this](const Options& options) {
            prepared = true;
            // A refusal is a null game with the error text beside it; only the name of the file
            // counts, its content is not read here.
            if (options.level.filename() == "bad-level.json")
                return PreparedGame{nullptr, options.level.string() + ": zones: expected a list"};
            auto game = std::make_unique<Testing::WorldGame>();
            // Preparing the game does not run this function. It is kept in the game and called
            // once a session has a world to fill.
            game->load = [this](Engine::World& world) {
                levelLoaded = true;
                world.CreateObject("marker");
                if (onFrame) world.CreateObject("counter").AddComponent<SavingCounter>().onFrame = onFrame;
            };
            return PreparedGame{std::move(game), {}};
        };
        environment.runWindow = [this](const Options& options, std::unique_ptr<Game> game,
                                       std::optional<InputPlayer> script, std::ostream&, std::ostream&) {
            // Notes the arguments and returns at once with success: no window opens, and the game
            // handed over is destroyed unplayed.
            window = WindowRun{options.seed, game != nullptr, script ? script->Commands().size() : 0};
            return 0;
        };
        environment.progress = nullptr;
        environment.headlessAllowed = headlessAllowed;
        environment.windowElsewhere = windowElsewhere;
        const int status = RunApp(arguments, out, err, environment);
        return status;
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // Paths relative to the directory, folders included. They are sorted because a directory is
    // listed in no fixed order, and the tests compare whole lists.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
            names.push_back(std::filesystem::relative(entry.path(), dir.Path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a run can read it.
    void Write(const char* name, const std::string& text) const { std::ofstream(dir / name) << text; }
};

// Ten frames at the default step of 1/60 s make the 0.1666… s printed. The folder of the default
// store does not exist beforehand, so the run has to create it as well.
TEST_F(AppTest, AHeadlessRunOfAnEmptyWorldRunsItsFramesOnTheDefaultStore) {
    EXPECT_EQ(Run({"--headless", "--frames", "10"}), 0);
    EXPECT_TRUE(levelLoaded);
    EXPECT_EQ(out.str(), "cradlewick: ran 10 frames, 0.16666666666666666 s of game time, seed 1\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(std::filesystem::exists(dir / "default-store/prefs.sqlite3"));
}

// 2 s at steps of 0.25 s are 8 frames.
TEST_F(AppTest, SecondsAtAStepAndASeed) {
    EXPECT_EQ(Run({"--headless", "--seconds", "2", "--dt", "0.25", "--seed", "9", "--prefs", Path("p.db")}), 0);
    EXPECT_EQ(out.str(), "cradlewick: ran 8 frames, 2 s of game time, seed 9\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "p.db"));
}

// The line scripts/reliability/analytics-faults reads.
TEST_F(AppTest, FrameTimesEndTheRunWithOneLine) {
    EXPECT_EQ(Run({"--headless", "--frames", "3", "--prefs", Path("p.db"), "--frame-times"}), 0);
    const std::string text = out.str();
    const std::string ran = "cradlewick: ran 3 frames, 0.05 s of game time, seed 1\n";
    ASSERT_EQ(text.substr(0, ran.size()), ran);
    // The times differ from run to run, so only their form is checked. The longest frame is one of
    // 1 to 3, while the analytics part may also name frame 0.
    EXPECT_TRUE(std::regex_match(text.substr(ran.size()),
                                 std::regex("cradlewick: longest frame [0-9]+\\.[0-9]{3} ms \\(frame [1-3]\\), longest "
                                            "in analytics [0-9]+\\.[0-9]{3} ms \\(frame [0-3]\\), analytics at start "
                                            "[0-9]+\\.[0-9]{3} ms, at exit [0-9]+\\.[0-9]{3} ms\n")))
        << text;
}

TEST_F(AppTest, BadStartsWriteNothing) {
    Write("bad-input.txt", "at 1 click shop\nat 2 jump\n");
    Write("bad-level.json", "{}");
    Write("input.txt", "at 1 click shop\n");
    // In sorted order, as Files() returns them.
    const std::vector<std::string> keep = {"bad-input.txt", "bad-level.json", "input.txt"};
    // Most cases also ask for a recording or a state dump, whose file must not appear when
    // something else on the command line is wrong. The last goes without --headless: the level is
    // checked before a window opens, too.
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--headless", "--frames", "x", "--prefs", Path("p.db"), "--record", Path("r.txt")},
         "cradlewick: --frames: expected a whole number of frames, 0 or more, got 'x' (see --help)\n"},
        {{"--headless", "--frames", "5", "--prefs", Path("p.db"), "--record", Path("r.txt"), "--input",
          Path("bad-input.txt")},
         "cradlewick: " + Path("bad-input.txt") + ":2: unknown command 'jump' (known: joystick, click, key)\n"},
        {{"--headless", "--frames", "5", "--prefs", Path("p.db"), "--input", Path("missing.txt")},
         "cradlewick: " + Path("missing.txt") + ": cannot read: No such file or directory\n"},
        {{"--headless", "--frames", "5", "--prefs", Path("p.db"), "--level", Path("missing.json")},
         "cradlewick: " + Path("missing.json") + ": no such level file\n"},
        {{"--headless", "--frames", "5", "--prefs", Path("p.db"), "--record", Path("no-such-dir/r.txt"), "--input",
          Path("input.txt")},
         "cradlewick: " + Path("no-such-dir/r.txt") + ": cannot write: No such file or directory\n"},
        {{"--headless", "--frames", "5", "--prefs", Path("p.db"), "--dump-state", Path("no-such-dir/s.json")},
         "cradlewick: " + Path("no-such-dir/s.json") + ": cannot write: No such file or directory\n"},
        {{"--headless", "--frames", "5", "--prefs", Path("p.db"), "--record", Path("r.txt"), "--input",
          Path("input.txt"), "--level", Path("bad-level.json")},
         "cradlewick: " + Path("bad-level.json") + ": zones: expected a list\n"},
        {{"--seed", "5", "--prefs", Path("p.db"), "--level", Path("bad-level.json")},
         "cradlewick: " + Path("bad-level.json") + ": zones: expected a list\n"},
    };
    for (const Case& c : cases) {
        // The streams and flags still hold the previous case and would hide what this one did or
        // did not do.
        err.str("");
        out.str("");
        levelLoaded = false;
        window.reset();
        EXPECT_EQ(Run(c.arguments), 2) << c.error;
        EXPECT_EQ(err.str(), c.error);
        EXPECT_EQ(out.str(), "");
        EXPECT_FALSE(levelLoaded);
        EXPECT_FALSE(window);
        // Neither the store p.db nor the recording r.txt may have been added to the three files
        // written above.
        EXPECT_EQ(Files(), keep) << c.error;
    }
}

// The page's binary plays in the window only: a headless run is a bad command line there, and writes nothing.
// The window's own program prepares the game: the launcher builds no level to throw away.
TEST_F(AppTest, AWindowRunElsewhereIsHandedOverBeforeAnyGameIsPrepared) {
    windowElsewhere = true;
    EXPECT_EQ(Run({"--seed", "4"}), 0);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->seed, 4u);
    // The options alone are passed on, with a null game.
    EXPECT_FALSE(window->withGame);
    EXPECT_FALSE(prepared);
    // The handover concerns window runs only: a headless run still prepares and plays its game in
    // this process.
    EXPECT_EQ(Run({"--headless", "--frames", "1"}), 0);
    EXPECT_TRUE(prepared);
}

TEST_F(AppTest, WhereHeadlessIsNotAllowedItIsRefusedAndTheWindowStillRuns) {
    headlessAllowed = false;
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--prefs", Path("p.db")}), 2);
    EXPECT_EQ(err.str(), "cradlewick: --headless runs under node or on the desktop, not in the page\n");
    EXPECT_FALSE(levelLoaded);
    EXPECT_TRUE(Files().empty());
    // Cleared only to part the two runs; the second one needs no flag changed, since just
    // --headless is refused.
    err.str("");
    EXPECT_EQ(Run({"--seed", "4", "--prefs", Path("p.db")}), 0);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->seed, 4u);
}

TEST_F(AppTest, AStoreInUseByAnotherGameRefusesTheRunWithOneLineAndWritesNothing) {
    Write("input.txt", "at 1 click shop\n");
    {
        Engine::SqlitePreferenceStore other(dir / "p.db");
        other.SetInt("Frames", 99);
        // Taken while the other store is open, so any files it keeps beside the database are part
        // of the list and do not count as written by the run.
        const std::vector<std::string> before = Files();
        EXPECT_EQ(Run({"--headless", "--frames", "5", "--prefs", Path("p.db"), "--record", Path("r.txt"), "--input",
                       Path("input.txt")}),
                  1);
        EXPECT_EQ(err.str(), "cradlewick: " + Path("p.db") +
                                 " is in use by another game; close that one first (nothing was written)\n");
        EXPECT_EQ(out.str(), "");
        EXPECT_FALSE(levelLoaded);
        EXPECT_EQ(Files(), before);
    }
    // The refused run has left the other game's value as it was.
    EXPECT_EQ(Engine::SqlitePreferenceStore(dir / "p.db").GetInt("Frames"), 99);
}

// The run plays on in memory; its end says what the file does not hold, and the status tells a script.
TEST_F(AppTest, ARunWhoseProgressWasNotSavedEndsWithStatusOneAndOneLineSayingSo) {
    // An empty function is enough to get the counter into the level, and so to have something to
    // save in each frame.
    onFrame = [](int) {};
    std::filesystem::create_directory(dir / "a-folder.db");  // cannot be opened as a file at all
    // The store's notices go to the process's stderr, not to `err`; they are captured here only to
    // keep them out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--prefs", Path("a-folder.db")}), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.str(), "cradlewick: progress was not saved: " + Path("a-folder.db") +
                             " could not be opened for writing (unable to open database file)\n");
    EXPECT_EQ(out.str(), "");

    // Opened, but its last writes failed: another connection holds the write lock from the third frame on.
    err.str("");
    // Declared outside the callback so that the lock lasts beyond frame 3 to the end of the run,
    // covering its last attempt to save.
    std::unique_ptr<Engine::Testing::SqliteFile> blocker;
    onFrame = [&](int frame) {
        if (frame != 3) return;
        blocker = std::make_unique<Engine::Testing::SqliteFile>(dir / "p.db");
        EXPECT_EQ(blocker->Exec("BEGIN EXCLUSIVE"), 0);
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--prefs", Path("p.db")}), 1);
    const std::string notices = testing::internal::GetCapturedStderr();
    // Closing the connection gives up the lock; the store could not be opened and read below while
    // it is held.
    blocker.reset();
    EXPECT_EQ(err.str(), "cradlewick: progress since the last save was not saved to " + Path("p.db") +
                             " (database is locked)\n");
    // The store's own notice of the first failure, and not a second word about it at the end.
    EXPECT_EQ(std::count(notices.begin(), notices.end(), '\n'), 1) << notices;
    EXPECT_EQ(out.str(), "");
    // Frame 3 had set its count before the lock was taken, yet the file holds 2: a value that is
    // set reaches the file only after the frame's callback, and the failed writes leave the last
    // saved state whole.
    EXPECT_EQ(Engine::SqlitePreferenceStore(dir / "p.db").GetInt("Frames"), 2);

    // Saved whole: as before.
    err.str("");
    onFrame = [](int) {};
    EXPECT_EQ(Run({"--headless", "--frames", "5", "--prefs", Path("p.db")}), 0);
    EXPECT_EQ(err.str(), "");
}

TEST_F(AppTest, HelpGoesToStdout) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("--headless"), std::string::npos);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(Files().empty());
}

// The window gets the checked game and script; nothing is written before it, and a store another game
// holds keeps it shut, as it stops a headless run.
TEST_F(AppTest, TheWindowGetsTheCheckedGameAndScriptAndNothingIsWrittenBeforeIt) {
    // Two commands, which must arrive in the window as a script of two.
    Write("input.txt", "at 1 click shop\nat 2 key escape\n");
    EXPECT_EQ(Run({"--seed", "3", "--prefs", Path("p.db"), "--input", Path("input.txt"), "--record", Path("r.txt")}),
              0);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->seed, 3u);
    EXPECT_TRUE(window->withGame);
    EXPECT_EQ(window->scriptCommands, 2u);
    EXPECT_FALSE(levelLoaded) << "the window's session builds the level";
    // Neither p.db nor r.txt exists yet, though both were named: creating them is left to the
    // window's session.
    EXPECT_EQ(Files(), std::vector<std::string>{"input.txt"});

    window.reset();
    // Stays open to the end of the test, so the second run meets a store in use and must stop
    // before the window function is called.
    Engine::SqlitePreferenceStore other(dir / "p.db");
    const std::vector<std::string> before = Files();
    EXPECT_EQ(Run({"--prefs", Path("p.db"), "--record", Path("r.txt")}), 1);
    EXPECT_EQ(err.str(), "cradlewick: " + Path("p.db") +
                             " is in use by another game; close that one first (nothing was written)\n");
    EXPECT_FALSE(window);
    EXPECT_EQ(Files(), before);
}

// Recording a replay must reach a fixed point: the first recording may rewrite the times and
// numbers of a script typed by hand, but replaying that recording has to give the same text again.
// Otherwise a recording would drift each time it is replayed.
TEST_F(AppTest, ARecordedReplayRecordsTheSameInput) {
    Write("input.txt",
          "at 0 joystick 1 0\n"
          "at 0.1 click shop\n"
          "at 0.5 joystick -0.333333343 0.5  # a third, as a float reads it\n"
          "at 0.5 key escape\n");
    EXPECT_EQ(Run({"--headless", "--seconds", "1", "--seed", "7", "--prefs", Path("p.db"), "--input",
                   Path("input.txt"), "--record", Path("first.txt")}),
              0)
        << err.str();
    // Seed and step are those named in the header of the first recording. That header is itself a
    // line of the script, so it has to be read over as a comment.
    EXPECT_EQ(Run({"--headless", "--seconds", "1", "--seed", "7", "--prefs", Path("p.db"), "--input",
                   Path("first.txt"), "--record", Path("second.txt")}),
              0)
        << err.str();
    std::ifstream first(dir / "first.txt"), second(dir / "second.txt");
    std::stringstream a, b;
    a << first.rdbuf();
    b << second.rdbuf();
    // Each command lands in the frame that reaches its time.
    EXPECT_EQ(a.str(),
              "# recorded by cradlewick; replay with --input FILE --seed 7 --dt 0.016666666666666666\n"
              "at 0.016666666666666666 joystick 1 0\n"
              "at 0.1 click shop\n"
              "at 0.5 joystick -0.33333334 0.5\n"
              "at 0.5 key escape\n");
    EXPECT_EQ(b.str(), a.str());
}

}  // namespace
}  // namespace Cradlewick::App
