#pragma once
// Session: one run of the game, headless or in a window. It owns what the run plays on, made in this
// order: the recording (--record), the preference store (--prefs; in memory when none is named), the
// analytics client, then the game and its world, whose level is built at the start. While it lives, its
// store is what Engine::Preferences() reads and its client is Client::Default(); what was installed
// before comes back when it goes.
//
// Step runs one frame, the same for both runners: the script's commands due by the frame's time and the
// host's input (the window's HUD presses and keys) go through the recording into the game, the game's
// own input step follows (the bot, a debug reset), then the world's frame (which commits the frame's
// store batch), the camera's evaluation for this frame's drawing, and the game's after-frame step.
// Close ends the run once: the game's outputs, the world torn down, the client, the store flushed and
// closed, the recording closed; what it reports goes to WriteRunEnd. Main thread only; one at a time.
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/Options.h"
#include "app/game/Game.h"
#include "app/input/InputPlayer.h"
#include "app/input/InputRecorder.h"
#include "app/session/FrameTime.h"

namespace Engine {
class PreferenceStore;
class SqlitePreferenceStore;
class InstalledPreferences;
class World;
namespace Analytics {
class Client;
class InstalledClient;
}  // namespace Analytics
}  // namespace Engine

namespace Cradlewick::App {

struct SessionSettings {
    // The seed, the step, the store (empty: a fresh in-memory one) and the recording (empty: none).
    Options options;
    // The stick is recorded as the scene's joystick stands before each frame (the window's mouse and
    // fingers drive it directly) rather than as the input hands it over (a bot's, a script's).
    bool recordStickFromScene = false;
    // The run's end (WriteRunEnd) says what the store does not hold, as a headless run's exit status
    // tells it. Off (the window), the store says it itself as it closes, when writes failed.
    bool endSaysUnsaved = true;
};

// What a runner adds around the game's input step (the window: its HUD and the scene it binds).
class FrameHost {
public:
    virtual ~FrameHost() = default;
    // The host's input of the frame, after the script's: into `input` (the recording and the game).
    virtual void FrameInput(IInputSink& input) = 0;
    // After the game's input step, which may have rebuilt the scene, before the world's frame.
    virtual void BeforeWorldFrame() = 0;
};

// Why Session::Open gave no session; nothing was written then (unless another game took the store
// between the question and the opening: the recording's first line is written by then).
enum class SessionFailure { None, Recording, StoreInUse };

// How a run ended, for WriteRunEnd.
struct SessionEnd {
    std::int64_t frames = 0;
    double time = 0.0;  // of the last frame, on the run's clock
    // What the store does not hold of the run, when it was not open for writing or its last write failed.
    std::optional<std::string> notSaved;
    std::string outputError;    // an output of the game (--timeline, --dump-state) that could not be written
    bool recordingFailed = false;
};

class Session {
public:
    // Asks whether another game holds the store, opens the recording, then the store, then builds the
    // world with the game's level. Null with `error` (one line without "cradlewick: ") when another game
    // holds the store or the recording cannot be opened.
    static std::unique_ptr<Session> Open(const SessionSettings& settings, std::unique_ptr<Game> game,
                                         std::optional<InputPlayer> script, std::string& error,
                                         SessionFailure* failure = nullptr);
    // Without Close (an exception ended the run) nothing of the run's outputs is written; the world,
    // the client and the store go, and what was installed before comes back.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Step(FrameHost* host = nullptr);
    // Once; later calls report nothing.
    SessionEnd Close();

    Engine::World& World() { return *_world; }
    // The game itself, past the recording (tests hand it input directly).
    Game& GetGame() { return *_game; }
    std::int64_t Frame() const { return _frame; }
    double DeltaTime() const { return _options.deltaTime; }

private:
    class RecordedInput;
    Session();
    void RecordSceneStick();

    Options _options;
    bool _stickFromScene = false;
    bool _endSaysUnsaved = true;
    std::optional<InputPlayer> _script;
    // Members are made in this order and go in the reverse: the world before the client, the client
    // (which hands the store its last outbox rows) before the store, the store before the recording.
    std::ofstream _recordFile;
    std::optional<InputRecorder> _recorder;
    std::unique_ptr<Engine::PreferenceStore> _store;
    Engine::SqlitePreferenceStore* _fileStore = nullptr;  // _store, when it is a file
    std::unique_ptr<Engine::InstalledPreferences> _storeInstall;
    std::unique_ptr<Engine::Analytics::Client> _client;
    std::unique_ptr<Engine::Analytics::InstalledClient> _clientInstall;
    std::unique_ptr<Game> _game;
    std::unique_ptr<RecordedInput> _recordedInput;
    IInputSink* _input = nullptr;  // where the frame's input goes: through the recording into the game
    std::unique_ptr<Engine::World> _world;
    std::int64_t _frame = 0;
    bool _closed = false;
};

// The line (without "cradlewick: ") of a game that refuses a store another game holds.
std::string StoreInUse(const std::filesystem::path& store);

// Writes the end of a run on `err` and returns its exit status: a line for progress the store does not
// hold (only a session whose end says it reports that, SessionSettings::endSaysUnsaved), for a recording
// whose writing failed and for an output that could not be written; 1 after any of these, else 0.
int WriteRunEnd(const SessionEnd& end, const Options& options, std::ostream& err);

}  // namespace Cradlewick::App
