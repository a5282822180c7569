/*
 * Opens, steps and closes one run of the game. Open fills a Session piece by piece and returns
 * null with a reason when the recording or the store is refused; whatever was made by then goes
 * with the half-built object. It also picks, once, where input enters: the game, the recorder, or
 * a RecordedInput that feeds both. Step sends the script's and the host's input there before it
 * runs the world's frame. Close takes the parts down while what they depend on still stands, and
 * gathers the failures that WriteRunEnd prints and turns into an exit status.
 */
#include "app/session/Session.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/cli/NumberText.h"
#include "app/cli/Product.h"
#include "base/MemoryPreferenceStore.h"
#include "base/PreferenceStore.h"
#include "engine/analytics/Client.h"
#include "engine/analytics/Settings.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreLock.h"
#include "level/LevelScene.h"

namespace Cradlewick::App {

// The window's input on its way to the game: clicks and keys are recorded as they pass, the stick is
// not (RecordSceneStick records it as the scene shows it, whoever moved it).
class Session::RecordedInput final : public IInputSink {
public:
    RecordedInput(InputRecorder& recorder, IInputSink& game) : _recorder(recorder), _game(game) {}
    void SetJoystick(float x, float y) override { _game.SetJoystick(x, y); }
    void Click(std::string_view name) override {
        _recorder.Click(name);
        _game.Click(name);
    }
    void Key(std::string_view name) override {
        _recorder.Key(name);
        _game.Key(name);
    }

private:
    InputRecorder& _recorder;
    IInputSink& _game;
};

std::string StoreInUse(const std::filesystem::path& store) {
    return store.string() + " is in use by another game; close that one first (nothing was written)";
}

Session::Session() = default;

std::unique_ptr<Session> Session::Open(const SessionSettings& settings, std::unique_ptr<Game> game,
                                       std::optional<InputPlayer> script, std::string& error,
                                       SessionFailure* failure) {
    // The nullptr it returns converts to the empty unique_ptr, so a refusal sets the reason, the
    // message and the result in one return statement. The caller may leave `failure` null.
    const auto fail = [&](SessionFailure why, std::string message) {
        if (failure) *failure = why;
        error = std::move(message);
        return nullptr;
    };
    if (failure) *failure = SessionFailure::None;
    const Options& options = settings.options;
    // Before anything is written; the store itself refuses a game that starts meanwhile.
    if (!options.prefs.empty() && Engine::StoreLock::HeldElsewhereNow(options.prefs))
        return fail(SessionFailure::StoreInUse, StoreInUse(options.prefs));
    // The constructor is private, out of reach for make_unique, hence the plain new.
    std::unique_ptr<Session> session(new Session());
    session->_options = options;
    session->_stickFromScene = settings.recordStickFromScene;
    session->_endSaysUnsaved = settings.endSaysUnsaved;
    session->_script = std::move(script);
    // The game must be in place before the recorder and the input route are made, as both take its
    // address from here.
    session->_game = std::move(game);

    if (!options.record.empty()) {
        session->_recordFile.open(options.record, std::ios::binary | std::ios::trunc);
        // errno can be zero after a failed open; EIO then stands in, so the message does not end
        // in a text for success.
        if (!session->_recordFile)
            return fail(SessionFailure::Recording,
                        options.record.string() + ": cannot write: " + std::strerror(errno ? errno : EIO));
        // Headless the recorder passes everything on itself; the window's stick goes around it.
        session->_recorder.emplace(session->_recordFile,
                                   settings.recordStickFromScene ? nullptr : session->_game.get());
        // A replay lands in the same frames only with the same seed and step, so both are written
        // at the head of the recording.
        session->_recorder->WriteComment("recorded by cradlewick; replay with --input FILE --seed " +
                                         std::to_string(options.seed) + " --dt " +
                                         FormatShortest(options.deltaTime));
    }

    if (options.prefs.empty()) {
        session->_store = std::make_unique<Engine::MemoryPreferenceStore>();
    } else {
        auto file = std::make_unique<Engine::SqlitePreferenceStore>(options.prefs);
        // Another game can take the store between the question at the top and this opening, so the
        // opened store is asked again.
        if (file->IsHeldByAnotherGame()) return fail(SessionFailure::StoreInUse, StoreInUse(file->Path()));
        // Set only for a store on file; Close uses it to tell whether there is anything to ask
        // about unsaved progress.
        session->_fileStore = file.get();
        session->_store = std::move(file);
    }
    // Installed before the world loads its level, so that whatever reads Engine::Preferences()
    // while loading gets this run's store.
    session->_storeInstall = std::make_unique<Engine::InstalledPreferences>(*session->_store);
    session->_client = std::make_unique<Engine::Analytics::Client>(
        Engine::Analytics::ClientOptions::From(Engine::Analytics::LoadSettings(AnalyticsSettingsSources())));
    session->_clientInstall = std::make_unique<Engine::Analytics::InstalledClient>(*session->_client);

    // When the stick comes from the scene, the recorder was given no game to pass input to, so
    // RecordedInput has to serve both. Otherwise the recorder forwards by itself, and without a
    // recording the game takes the input directly.
    if (session->_recorder && settings.recordStickFromScene) {
        session->_recordedInput = std::make_unique<RecordedInput>(*session->_recorder, *session->_game);
        session->_input = session->_recordedInput.get();
    } else if (session->_recorder) {
        session->_input = &*session->_recorder;
    } else {
        session->_input = session->_game.get();
    }

    session->_world = std::make_unique<Engine::World>(Engine::WorldSettings{options.seed});
    Game& built = *session->_game;
    session->_world->LoadScene([&](Engine::World& world) { built.Load(world); });
    return session;
}

// Without Close (a run ended by an exception) the outputs are not written; the members go in their
// order, and the stores and client installed before come back.
Session::~Session() = default;

// Needs a recorder; Step checks for one first. Each axis is held to -1..1, so a direction of (1.3,
// -0.4) is recorded as (1, -0.4), and a missing scene or joystick is recorded as a centred stick.
void Session::RecordSceneStick() {
    const Level::LevelScene* scene = _game->Scene();
    const Engine::Joystick* stick = scene ? scene->joystick.Get() : nullptr;
    const Engine::Vec2 direction = stick ? glm::clamp(stick->Direction(), -1.0f, 1.0f) : Engine::Vec2{0.0f};
    _recorder->SetJoystick(direction.x, direction.y);
}

// Must not follow Close, which has released the world and the recorder used here. A null `host`
// means a run with nothing to add around the input step.
void Session::Step(FrameHost* host) {
    // Counted up before use, so the first frame is 1: with a step of 0.02, the third call runs at
    // 0.06.
    const double time = FrameTime(++_frame, _options.deltaTime);
    // The recorder gets the time before any input, so that what is recorded below belongs to this
    // frame.
    if (_recorder) _recorder->SetTime(time);
    if (_script) _script->PlayUntil(time, *_input);
    // RecordedInput leaves the stick out, so this call is what writes it, including for a script
    // that has just played its commands.
    if (_recorder && _stickFromScene) RecordSceneStick();
    if (host) host->FrameInput(*_input);
    _game->BeforeFrame(*_world, time, *_input);
    if (host) host->BeforeWorldFrame();
    _world->Frame(static_cast<float>(_options.deltaTime));
    // The camera's pose for this frame's drawing, after every late update (the brain has no slot of its
    // own in the frame).
    if (const Level::LevelScene* scene = _game->Scene())
        if (Engine::CameraBrain* brain = scene->brain.Get()) brain->Evaluate();
    _game->AfterFrame(*_world, time);
}

SessionEnd Session::Close() {
    SessionEnd end;
    // A second call returns the defaults: no frames, no errors.
    if (_closed) return end;
    _closed = true;
    end.frames = _frame;
    end.time = FrameTime(_frame, _options.deltaTime);
    // The events not sent stay in the store's outbox for the next run.
    _client->Shutdown();
    // The game writes its outputs from the world, so this comes before the world goes.
    end.outputError = _game->AfterRun(*_world);
    _world.reset();
    _clientInstall.reset();
    _client.reset();
    // Asked after the client is gone, since it may still hand rows to the store, and before the
    // store itself is closed.
    if (_fileStore && _endSaysUnsaved) end.notSaved = _fileStore->ReportUnsaved();
    _storeInstall.reset();
    // A plain pointer into _store, cleared before its target is destroyed.
    _fileStore = nullptr;
    _store.reset();
    _recorder.reset();
    if (_recordFile.is_open()) {
        _recordFile.close();
        // Closing flushes what is still buffered and sets the fail bit if that does not succeed,
        // so this covers the last lines as well as earlier writes.
        end.recordingFailed = _recordFile.fail();
    }
    return end;
}

// Prints two lines at most: the unsaved progress, then either the failed recording or the game's
// output error.
int WriteRunEnd(const SessionEnd& end, const Options& options, std::ostream& err) {
    const bool notSaved = end.notSaved.has_value();
    if (notSaved) err << "cradlewick: " << *end.notSaved << '\n';
    if (end.recordingFailed) {
        err << "cradlewick: " << options.record.string() << ": writing the recording failed\n";
        return 1;
    }
    if (!end.outputError.empty()) {
        err << "cradlewick: " << end.outputError << '\n';
        return 1;
    }
    return notSaved ? 1 : 0;
}

}  // namespace Cradlewick::App
