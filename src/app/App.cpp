#include "app/App.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/cli/NumberText.h"
#include "app/headless/HeadlessRunner.h"
#include "app/input/InputPlayer.h"
#include "app/input/InputRecorder.h"
#include "app/input/InputScriptParser.h"

namespace Cradlewick::App {
namespace {

int UsageError(std::ostream& err, const std::string& message) {
    err << "cradlewick: " << message << '\n';
    return kUsageErrorStatus;
}

// Options that parse but whose part of the game is not wired in yet: refused rather than ignored, so a
// run never looks as if it had written a dump or a chart it did not.
std::optional<std::string> NotBuiltYet(const Options& options, bool hasWindow) {
    if (options.autoplay) return "--autoplay";
    if (!options.timeline.empty()) return "--timeline";
    if (!options.dumpState.empty()) return "--dump-state";
    if (!options.screenshot.empty() && !hasWindow) return "--screenshot";
    return std::nullopt;
}

}  // namespace

int RunApp(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const AppEnvironment& environment) {
    const ParsedOptions parsed = ParseOptions(arguments, environment.defaults);
    if (!parsed.options) {
        (parsed.exitStatus == 0 ? out : err) << parsed.message << (parsed.message.ends_with('\n') ? "" : "\n");
        return parsed.exitStatus;
    }
    const Options& options = *parsed.options;

    if (const auto missing = NotBuiltYet(options, static_cast<bool>(environment.runWindow)))
        return UsageError(err, *missing + " is not available in this build yet");
    // A picture needs the window's drawing.
    if (options.headless && !options.screenshot.empty())
        return UsageError(err, "--screenshot draws in the window: leave out --headless");

    std::error_code error;
    if (options.levelGiven && !std::filesystem::is_regular_file(options.level, error))
        return UsageError(err, options.level.string() + ": no such level file");

    std::optional<InputPlayer> player;
    if (!options.input.empty()) {
        InputScriptParse script = LoadInputScript(options.input);
        if (script.error) return UsageError(err, *script.error);
        player.emplace(std::move(script.commands));
    }

    if (!options.headless && environment.runWindow) return environment.runWindow(options, player, out, err);
    if (!options.headless) {
        out << "cradlewick: the game window is not built yet. Run the game headless instead, for example:\n"
               "  cradlewick --headless --seconds 60 --seed 1\n"
               "(cradlewick --help lists the options)\n";
        return 0;
    }

    std::ofstream recordFile;
    std::optional<InputRecorder> recorder;
    NullInputSink game;
    if (!options.record.empty()) {
        recordFile.open(options.record, std::ios::binary | std::ios::trunc);
        if (!recordFile)
            return UsageError(err, options.record.string() + ": cannot write: " + std::strerror(errno ? errno : EIO));
        recorder.emplace(recordFile, &game);
        recorder->WriteComment("recorded by cradlewick; replay with --input FILE --seed " +
                               std::to_string(options.seed) + " --dt " + FormatShortest(options.deltaTime));
    }
    IInputSink& sink = recorder ? static_cast<IInputSink&>(*recorder) : game;

    HeadlessRun run;
    run.frames = options.frames;
    run.deltaTime = options.deltaTime;
    run.seed = options.seed;
    run.prefs = options.prefs;
    if (environment.loadLevel) run.loadLevel = [&](Engine::World& world) { environment.loadLevel(world, options); };
    run.beforeFrame = [&](Engine::World&, double time) {
        if (recorder) recorder->SetTime(time);
        if (player) player->PlayUntil(time, sink);
    };
    run.progressDetail = environment.progressDetail;
    run.progress = environment.progress;

    const HeadlessResult result = RunHeadless(run);
    recordFile.close();
    if (!options.record.empty() && recordFile.fail()) {
        err << "cradlewick: " << options.record.string() << ": writing the recording failed\n";
        return 1;
    }
    out << "cradlewick: ran " << result.frames << " frames, " << FormatShortest(result.time)
        << " s of game time, seed " << options.seed << '\n';
    return 0;
}

}  // namespace Cradlewick::App
