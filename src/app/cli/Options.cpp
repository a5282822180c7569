/*
 * Turns the command line into checked Options, or into a message and an exit status. CLI11 sorts
 * out which options were given and which exclude or need each other; the values arrive as text and
 * are then parsed and range-checked one by one. The order of those steps matters: the step length
 * comes before the seconds that are divided by it, and the paths are settled before they are
 * compared. The first mistake found ends the parse.
 */
#include "app/cli/Options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/cli/DefaultLevelPath.h"
#include "app/cli/NumberText.h"
#include "app/cli/Product.h"
#include "engine/core/QuotedText.h"
#include "engine/core/World.h"
#include "engine/prefs/DefaultPreferencesPath.h"

namespace Cradlewick::App {
namespace {

constexpr const char* kProgram = "cradlewick";
// Whole frames are counted in a double on the way from --seconds; beyond 2^53 they stop being exact.
constexpr double kMaxFrames = 9007199254740992.0;

// The empty options are what tells RunApp to stop. The message carries no newline, as RunApp adds
// one.
ParsedOptions Failure(const std::string& message) {
    return ParsedOptions{std::nullopt, kUsageErrorStatus, std::string(kProgram) + ": " + message + " (see --help)"};
}

using Engine::Quoted;

// CLI11's wording for the two mistakes it words least plainly, and the words it did not expect cut to
// a readable length.
std::string Reworded(std::string message) {
    constexpr std::string_view kUnexpected = "not expected: ";
    // Keeps CLI11's text up to and including the marker and shortens only the unexpected words
    // after it.
    if (const auto at = message.find(kUnexpected); at != std::string::npos)
        return message.substr(0, at + kUnexpected.size()) + Engine::Shortened(std::string_view(message).substr(at + kUnexpected.size()));
    // "--seed: At Most 1 required but received 2" becomes "--seed: given more than once".
    if (const auto at = message.find(": At Most 1 required but received"); at != std::string::npos)
        return message.substr(0, at) + ": given more than once";
    // Both the marker and the ending must match, so that other messages containing ": 1 required"
    // keep their wording.
    if (const auto at = message.find(": 1 required"); at != std::string::npos && message.ends_with(" missing"))
        return message.substr(0, at) + ": missing its value";
    return message;
}

// Frames that cover `seconds`: a count within rounding of a whole number is that number, so 1 s at
// 1/60 is 60 frames, not 61.
double FramesFor(double seconds, double deltaTime) {
    const double quotient = seconds / deltaTime;
    const double nearest = std::round(quotient);
    // The tolerance grows with the count, because the rounding error of the division does: at
    // 216000 frames it is about 0.0002. Below one frame it stays at 1e-9. Outside it the count is
    // rounded up, so 1.25 s at 0.5 gives 2.5 and then 3 frames.
    if (std::abs(quotient - nearest) <= 1e-9 * std::max(1.0, quotient)) return nearest;
    return std::ceil(quotient);
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // Two existing files are compared by identity, which also sees through links and differing
    // spellings.
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error))
        return std::filesystem::equivalent(a, b, error);
    // An output often does not exist yet. Its existing leading folders are resolved and the rest
    // is compared as text; if even that fails, the plain normalised paths decide, where "a/../b"
    // equals "b".
    const auto canonicalA = std::filesystem::weakly_canonical(a, error);
    if (error) return a.lexically_normal() == b.lexically_normal();
    const auto canonicalB = std::filesystem::weakly_canonical(b, error);
    if (error) return a.lexically_normal() == b.lexically_normal();
    return canonicalA == canonicalB;
}

struct NamedPath {
    const char* option;
    const std::filesystem::path* path;
};

// An output written over an input (or over another output) would lose it: --dump-state onto the store,
// --record onto the script being replayed.
std::optional<std::string> ClashingPaths(const Options& options) {
    const NamedPath outputs[] = {{"--record", &options.record},
                                 {"--timeline", &options.timeline},
                                 {"--dump-state", &options.dumpState},
                                 {"--screenshot", &options.screenshot}};
    const NamedPath inputs[] = {{"--input", &options.input}, {"--level", &options.level}, {"--prefs", &options.prefs}};
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        // An empty path means the option is not in use.
        if (outputs[i].path->empty()) continue;
        // Starting after i tests each pair of outputs once and never an output against itself.
        for (std::size_t j = i + 1; j < std::size(outputs); ++j)
            if (!outputs[j].path->empty() && SameFile(*outputs[i].path, *outputs[j].path))
                return std::string(outputs[i].option) + " and " + outputs[j].option + " name the same file " +
                       Quoted(outputs[i].path->string());
        // Inputs are compared with outputs only; two inputs naming one file are not refused.
        for (const NamedPath& input : inputs)
            if (!input.path->empty() && SameFile(*outputs[i].path, *input.path))
                return std::string(outputs[i].option) + " and " + input.option + " name the same file " +
                       Quoted(outputs[i].path->string());
    }
    return std::nullopt;
}

}  // namespace

OptionDefaults SystemOptionDefaults() {
    // Looked up here and passed in, so that ParseOptions itself depends on no system path and can
    // be given other defaults.
    return OptionDefaults{Engine::DefaultPreferencesPath(kProductFolder), DefaultLevelPath()};
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments, const OptionDefaults& defaults) {
    CLI::App app{"Cradlewick: a small maternity hospital to run, one thumb on the joystick.", kProgram};
    app.footer(
        "Headless runs are deterministic: the same seed, step and input give the same game.\n"
        "Input files hold one command a line: 'at SECONDS joystick X Y', 'at SECONDS click NAME',\n"
        "'at SECONDS key escape' (see the README).");

    Options options;
    // Bound as text, so that the parsers below judge the values and word the refusals, quoting
    // what was typed.
    std::string seconds, frames, deltaTime, seed, prefs, level;
    std::string input, record, timeline, dumpState, screenshot, window;

    CLI::Option* headless = app.add_flag("--headless", options.headless, "Run without a window, as fast as it goes");
    CLI::Option* secondsOption =
        app.add_option("--seconds", seconds, "Headless: game seconds to run (rounded up to whole steps)")
            ->type_name("S");
    CLI::Option* framesOption =
        app.add_option("--frames", frames, "Headless, or with --screenshot: frames to run (default 1 for a picture)")
            ->type_name("N");
    // CLI11 enforces both rules during the parse. --frames gets no such need, because it also goes
    // with --screenshot; that either-or is checked by hand after the parse.
    secondsOption->excludes(framesOption)->needs(headless);
    app.add_option("--dt", deltaTime, "Fixed step of a frame in seconds, above 0 and at most 1/3 (default 1/60)")
        ->type_name("SECONDS");
    app.add_option("--seed", seed, "Seed of the game's random numbers (default 1)")->type_name("N");
    app.add_option("--prefs", prefs, "Preference store (default: " + defaults.prefs.string() + ")")
        ->type_name("PATH");
    app.add_option("--level", level, "Level file (default: " + defaults.level.string() + ")")->type_name("PATH");
    app.add_flag("--debug", options.debug, "Show the debug panel");
    CLI::Option* inputOption = app.add_option("--input", input, "Play the scripted input in FILE")->type_name("FILE");
    app.add_option("--record", record, "Write the session's input to FILE, in the --input format")
        ->type_name("FILE");
    CLI::Option* autoplay =
        app.add_flag("--autoplay", options.autoplay, "A bot plays, through the joystick and the buttons");
    // The play comes from a script or from the bot, not from both.
    inputOption->excludes(autoplay);
    app.add_flag("--check-invariants", options.checkInvariants,
                 "Check after every frame that money, stacks, mothers, buy zones and memory hold (slower)");
    app.add_flag("--frame-times", options.frameTimes,
                 "Headless: end with the longest frame and the longest time in analytics in a frame (stdout)")
        ->needs(headless);
    app.add_option("--timeline", timeline, "Write every unlock and purchase to FILE (CSV)")->type_name("FILE");
    app.add_option("--dump-state", dumpState, "Write the world at the end of the run to FILE (JSON)")
        ->type_name("FILE");
    app.add_option("--screenshot", screenshot, "Write a picture of the last frame to FILE (PNG)")->type_name("FILE");
    CLI::Option* windowOption =
        app.add_option("--window", window, "Window size in points, such as 1280x720 (default 540x960)")
            ->type_name("WxH")
            ->excludes(headless);

    // CLI11 takes the first entry as the program's name and skips it. The pointers refer into
    // arguments, which outlives the parse.
    std::vector<const char*> argv{kProgram};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        // Help arrives as an exception too. It has to be caught before ParseError, its base class,
        // or asking for help would end as a usage error.
        return ParsedOptions{std::nullopt, 0, app.help()};
    } catch (const CLI::ParseError& error) {
        return Failure(Reworded(error.what()));
    }

    if (framesOption->count() && !options.headless && screenshot.empty())
        return Failure("--frames requires --headless or --screenshot");
    // A headless run has no default length, so one of the two must be given; 0 is accepted.
    if (options.headless && !secondsOption->count() && !framesOption->count())
        return Failure("--headless needs --seconds S or --frames N");

    // Settled before --seconds, whose frame count is divided by this step; without --dt the
    // default in Options holds.
    if (app.count("--dt")) {
        const auto parsed = ParseDecimalOrFraction(deltaTime);
        // The cast to float refuses a step that is above zero as a double but becomes zero as a
        // float, with which game time would stand still.
        if (!parsed || *parsed <= 0.0 || static_cast<float>(*parsed) <= 0.0f ||
            *parsed > static_cast<double>(Engine::World::kMaxDeltaTime))
            return Failure("--dt: expected a step in seconds above 0 and at most 1/3 (such as 0.02 or 1/60), got " +
                           Quoted(deltaTime));
        options.deltaTime = *parsed;
    }

    if (secondsOption->count()) {
        const auto parsed = ParseDouble(seconds);
        if (!parsed || *parsed < 0.0)
            return Failure("--seconds: expected seconds of game time, 0 or more, got " + Quoted(seconds));
        const double count = FramesFor(*parsed, options.deltaTime);
        // Checked before the cast, since converting a double beyond the range of int64 is
        // undefined. An infinite quotient is caught here as well.
        if (count > kMaxFrames) return Failure("--seconds: " + Engine::Shortened(seconds) + " s is more frames than a run can count");
        options.seconds = *parsed;
        options.frames = static_cast<std::int64_t>(count);
    }
    // One frame is enough for a picture. This must stay ahead of the --frames block, which
    // replaces the 1 when a count is given.
    if (!options.headless && !screenshot.empty()) options.frames = 1;
    if (framesOption->count()) {
        // The same upper limit as for --seconds, so both ways of giving a length allow the same
        // counts.
        const auto parsed = ParseInteger(frames, 0, static_cast<std::int64_t>(kMaxFrames));
        if (!parsed) return Failure("--frames: expected a whole number of frames, 0 or more, got " + Quoted(frames));
        options.frames = *parsed;
    }

    if (windowOption->count()) {
        // "1280x720" splits into 1280 and 720. Without an x both sides are empty and refused; in
        // "1280x720x2" the second side is "720x2", which is not a whole number.
        const std::size_t x = window.find('x');
        const auto width = x == std::string::npos ? std::nullopt : ParseInteger(window.substr(0, x), 160, 7680);
        const auto height = x == std::string::npos ? std::nullopt : ParseInteger(window.substr(x + 1), 160, 7680);
        if (!width || !height)
            return Failure("--window: expected a size such as 1280x720, each side from 160 to 7680, got " +
                           Quoted(window));
        options.windowWidth = static_cast<int>(*width);
        options.windowHeight = static_cast<int>(*height);
    }

    if (app.count("--seed")) {
        // Read as 64 bits, so that 4294967296 is refused as out of range instead of wrapping to 0
        // in the cast.
        const auto parsed = ParseInteger(seed, 0, std::numeric_limits<std::uint32_t>::max());
        if (!parsed) return Failure("--seed: expected a whole number from 0 to 4294967295, got " + Quoted(seed));
        options.seed = static_cast<std::uint32_t>(*parsed);
    }

    const std::pair<const char*, std::string*> paths[] = {
        {"--prefs", &prefs},        {"--level", &level},         {"--input", &input},
        {"--record", &record},      {"--timeline", &timeline},   {"--dump-state", &dumpState},
        {"--screenshot", &screenshot}};
    // In Options an empty path means "not asked for", so --record "" would silently record
    // nothing. The count tells an empty value from an option left out.
    for (const auto& [name, text] : paths)
        if (app.count(name) && text->empty()) return Failure(std::string(name) + ": expected a path, got ''");

    options.prefs = app.count("--prefs") ? std::filesystem::path(prefs) : defaults.prefs;
    // Kept apart from the path because RunApp tests for the file itself only when the level was
    // named.
    options.levelGiven = app.count("--level") > 0;
    options.level = options.levelGiven ? std::filesystem::path(level) : defaults.level;
    options.input = input;
    options.record = record;
    options.timeline = timeline;
    options.dumpState = dumpState;
    options.screenshot = screenshot;

    // Runs after the defaults are filled in, so an output aimed at the default store or level is
    // refused too.
    if (const auto clash = ClashingPaths(options)) return Failure(*clash);
    return ParsedOptions{std::move(options), 0, {}};
}

}  // namespace Cradlewick::App
