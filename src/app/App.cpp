#include "app/App.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/cli/NumberText.h"
#include "app/cli/OutputPaths.h"
#include "app/cli/Product.h"
#include "app/headless/HeadlessRunner.h"
#include "app/input/InputPlayer.h"
#include "app/input/InputRecorder.h"
#include "app/input/InputScriptParser.h"
#include "engine/prefs/StoreLock.h"

namespace Cradlewick::App {
namespace {

int UsageError(std::ostream& err, const std::string& message) {
    err << "cradlewick: " << message << '\n';
    return kUsageErrorStatus;
}

// Options that parse but whose part of the game is not wired in (yet, or in a run without the game):
// refused rather than ignored, so a run never looks as if it had written a dump or a picture it did not.
std::optional<std::string> NotBuiltYet(const Options& options, bool withGame, bool hasWindow) {
    if (!withGame && options.autoplay) return "--autoplay";
    if (!withGame && !options.timeline.empty()) return "--timeline";
    if (!withGame && !options.dumpState.empty()) return "--dump-state";
    if (!options.screenshot.empty() && !hasWindow) return "--screenshot";
    return std::nullopt;
}

}  // namespace

int RunApp(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const AppEnvironment& environment) {
    const Engine::ScopedLogHook log(LogAsTheGame);
    const ParsedOptions parsed = ParseOptions(arguments, environment.defaults);
    if (!parsed.options) {
        (parsed.exitStatus == 0 ? out : err) << parsed.message << (parsed.message.ends_with('\n') ? "" : "\n");
        return parsed.exitStatus;
    }
    const Options& options = *parsed.options;

    if (const auto missing = NotBuiltYet(options, static_cast<bool>(environment.prepareGame),
                                         static_cast<bool>(environment.runWindow)))
        return UsageError(err, *missing + " is not available in this build yet");
    // A picture needs the window's drawing.
    if (options.headless && !options.screenshot.empty())
        return UsageError(err, "--screenshot draws in the window: leave out --headless");

    std::error_code error;
    if (options.levelGiven && !std::filesystem::is_regular_file(options.level, error))
        return UsageError(err, options.level.string() + ": no such level file");

    if (const auto unwritable = UnwritableOutput(options)) return UsageError(err, *unwritable);

    std::optional<InputPlayer> player;
    if (!options.input.empty()) {
        ClickCheck checkClick;
        if (environment.checkClick)
            checkClick = [&](std::string_view name) { return environment.checkClick(name, options); };
        InputScriptParse script = LoadInputScript(options.input, checkClick);
        if (script.error) return UsageError(err, *script.error);
        player.emplace(std::move(script.commands));
    }

    if (!options.headless && environment.runWindow) return environment.runWindow(options, player, out, err);

    std::unique_ptr<Game> game;
    if (environment.prepareGame) {
        PreparedGame prepared = environment.prepareGame(options);
        if (!prepared.game) return UsageError(err, prepared.error);
        game = std::move(prepared.game);
    }

    if (!options.headless) {
        out << "cradlewick: the game window is not built yet. Run the game headless instead, for example:\n"
               "  cradlewick --headless --seconds 60 --seed 1\n"
               "(cradlewick --help lists the options)\n";
        return 0;
    }

    // Before anything of the run is written (the store itself refuses one that starts meanwhile).
    if (Engine::StoreLock::HeldElsewhereNow(options.prefs)) {
        err << "cradlewick: " << StoreInUse(options.prefs) << '\n';
        return 1;
    }

    std::ofstream recordFile;
    std::optional<InputRecorder> recorder;
    NullInputSink noGame;
    IInputSink& gameInput = game ? static_cast<IInputSink&>(*game) : noGame;
    if (!options.record.empty()) {
        recordFile.open(options.record, std::ios::binary | std::ios::trunc);
        if (!recordFile)
            return UsageError(err, options.record.string() + ": cannot write: " + std::strerror(errno ? errno : EIO));
        recorder.emplace(recordFile, &gameInput);
        recorder->WriteComment("recorded by cradlewick; replay with --input FILE --seed " +
                               std::to_string(options.seed) + " --dt " + FormatShortest(options.deltaTime));
    }
    IInputSink& sink = recorder ? static_cast<IInputSink&>(*recorder) : gameInput;

    HeadlessRun run;
    run.frames = options.frames;
    run.deltaTime = options.deltaTime;
    run.seed = options.seed;
    run.prefs = options.prefs;
    if (game)
        run.loadLevel = [&](Engine::World& world) { game->Load(world); };
    else if (environment.loadLevel)
        run.loadLevel = [&](Engine::World& world) { environment.loadLevel(world, options); };
    std::string outputError;
    run.beforeFrame = [&](Engine::World& world, double time) {
        if (recorder) recorder->SetTime(time);
        if (player) player->PlayUntil(time, sink);
        if (game) game->BeforeFrame(world, time, sink);
    };
    if (game) {
        run.afterFrame = [&](Engine::World& world, double time) { game->AfterFrame(world, time); };
        run.afterRun = [&](Engine::World& world) { outputError = game->AfterRun(world); };
        run.progressDetail = [&](Engine::World& world) { return game->ProgressDetail(world); };
    } else {
        run.progressDetail = environment.progressDetail;
    }
    run.progress = environment.progress;

    const HeadlessResult result = RunHeadless(run);
    recordFile.close();
    if (!result.refused.empty()) {
        err << "cradlewick: " << result.refused << '\n';
        return 1;
    }
    if (result.notSaved) err << "cradlewick: " << *result.notSaved << '\n';
    if (!options.record.empty() && recordFile.fail()) {
        err << "cradlewick: " << options.record.string() << ": writing the recording failed\n";
        return 1;
    }
    if (!outputError.empty()) {
        err << "cradlewick: " << outputError << '\n';
        return 1;
    }
    if (result.notSaved) return 1;
    out << "cradlewick: ran " << result.frames << " frames, " << FormatShortest(result.time)
        << " s of game time, seed " << options.seed << '\n';
    return 0;
}

}  // namespace Cradlewick::App
