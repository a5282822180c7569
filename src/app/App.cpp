/*
 * Runs the game from command line to exit status as a chain of checks, each of which returns early
 * with its own message. Once the checks have passed, the prepared game and the script are moved
 * into either the window runner or a headless Session. A headless run is closed before its result
 * is reported, so the printed lines describe a finished run.
 */
#include "app/App.h"

#include <optional>
#include <system_error>

#include "app/cli/NumberText.h"
#include "app/cli/OutputPaths.h"
#include "app/cli/Product.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/StopSignals.h"
#include "app/input/InputScriptParser.h"
#include "app/session/Session.h"
#include "engine/prefs/StoreLock.h"

namespace Cradlewick::App {
namespace {

int UsageError(std::ostream& err, const std::string& message) {
    err << "cradlewick: " << message << '\n';
    return kUsageErrorStatus;
}

}  // namespace

int RunApp(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const AppEnvironment& environment) {
    const Engine::ScopedLogHook log(LogAsTheGame);
    const ParsedOptions parsed = ParseOptions(arguments, environment.defaults);
    // No options means the start ends here, for help as well as for a mistake: status 0 goes to
    // out, anything else to err. A newline is added only where the message lacks one.
    if (!parsed.options) {
        (parsed.exitStatus == 0 ? out : err) << parsed.message << (parsed.message.ends_with('\n') ? "" : "\n");
        return parsed.exitStatus;
    }
    const Options& options = *parsed.options;

    if (options.headless && !environment.headlessAllowed)
        return UsageError(err, "--headless runs under node or on the desktop, not in the page");
    // A picture needs the window's drawing.
    if (options.headless && !options.screenshot.empty())
        return UsageError(err, "--screenshot draws in the window: leave out --headless");

    // This comes before the level and script checks, so the runner gets neither a game nor a
    // script and works from the options alone.
    if (!options.headless && environment.windowElsewhere)
        return environment.runWindow(options, nullptr, std::nullopt, out, err);
    // From here on, so that a stop asked for while the level loads still ends the run closed whole.
    std::optional<StopSignals> stopSignals;
    if (options.headless) stopSignals.emplace();

    std::error_code error;
    // Only a level named on the command line is tested here; a default one is left to prepareGame.
    if (options.levelGiven && !std::filesystem::is_regular_file(options.level, error))
        return UsageError(err, options.level.string() + ": no such level file");

    if (const auto unwritable = UnwritableOutput(options)) return UsageError(err, *unwritable);

    std::optional<InputPlayer> script;
    if (!options.input.empty()) {
        ClickCheck checkClick;
        // The wrapper adds the run's options to the name. It holds references, which is enough
        // because the script is loaded while both are alive.
        if (environment.checkClick)
            checkClick = [&](std::string_view name) { return environment.checkClick(name, options); };
        InputScriptParse parsedScript = LoadInputScript(options.input, checkClick);
        if (parsedScript.error) return UsageError(err, *parsedScript.error);
        script.emplace(std::move(parsedScript.commands));
    }

    PreparedGame prepared = environment.prepareGame(options);
    if (!prepared.game) return UsageError(err, prepared.error);

    // Before anything of the run is written (the store itself refuses one that starts meanwhile).
    if (Engine::StoreLock::HeldElsewhereNow(options.prefs)) {
        err << "cradlewick: " << StoreInUse(options.prefs) << '\n';
        return 1;
    }

    // The game and the script are moved away here, so nothing after this branch may be shared with
    // a window run.
    if (!options.headless)
        return environment.runWindow(options, std::move(prepared.game), std::move(script), out, err);

    SessionSettings settings;
    settings.options = options;
    std::string failure;
    SessionFailure why = SessionFailure::None;
    std::unique_ptr<Session> session =
        Session::Open(settings, std::move(prepared.game), std::move(script), failure, &why);
    if (!session) {
        err << "cradlewick: " << failure << '\n';
        // A recording that cannot be opened counts as a bad command line; other failures to open
        // the session give 1.
        return why == SessionFailure::Recording ? kUsageErrorStatus : 1;
    }
    FrameTimes times;
    const SessionEnd end =
        RunHeadless(*session, options.frames, environment.progress, options.frameTimes ? &times : nullptr);
    // Destroys the session before WriteRunEnd and the summary, so its closing work is over when
    // the status is decided.
    session.reset();
    if (const int status = WriteRunEnd(end, options, err)) return status;
    out << "cradlewick: ran " << end.frames << " frames, " << FormatShortest(end.time) << " s of game time, seed "
        << options.seed << '\n';
    if (options.frameTimes) out << "cradlewick: " << FrameTimesLine(times) << '\n';
    // As the signal itself would have ended it, but with the run closed whole.
    if (const int signal = StopSignals::Received()) {
        err << "cradlewick: stopped by " << StopSignals::NameOf(signal) << " after " << end.frames
            << " frames; the game is saved\n";
        // The shell's convention for a program ended by a signal: SIGINT, number 2, gives 130.
        return 128 + signal;
    }
    return 0;
}

}  // namespace Cradlewick::App
