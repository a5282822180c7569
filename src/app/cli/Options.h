#pragma once
// The command line of the game binary.
//
// ParseOptions never prints and never exits: it hands back either the options to run with, or the text
// to print and the exit status (0 after --help, 2 after a bad command line), so that main and the tests
// decide what to do with it. It opens, creates and writes nothing; it only looks at which paths name
// the same file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Cradlewick::App {

// Exit status of a bad command line, a bad input file or a bad level: nothing has been written then.
inline constexpr int kUsageErrorStatus = 2;

struct Options {
    bool headless = false;
    // A headless run lasts `frames` frames: --frames N, or --seconds S rounded up to whole steps.
    std::optional<double> seconds;
    std::int64_t frames = 0;
    // The fixed step of every frame, in seconds (--dt, decimal or fraction).
    double deltaTime = 1.0 / 60.0;
    std::uint32_t seed = 1;
    std::filesystem::path prefs;
    std::filesystem::path level;
    bool levelGiven = false;  // --level was on the command line (else `level` is the default)
    bool debug = false;
    bool autoplay = false;
    // After every frame the game's invariants are checked (Invariants.h); a break ends the run with status 1.
    bool checkInvariants = false;
    // Headless: the run's last line tells its longest frame and the longest time in analytics in a frame
    // (headless/FrameTimes.h).
    bool frameTimes = false;
    // Empty when not asked for.
    std::filesystem::path input;
    std::filesystem::path record;
    std::filesystem::path timeline;
    std::filesystem::path dumpState;
    std::filesystem::path screenshot;
    // The window's size in points (--window WxH); the portrait phone size unless given.
    int windowWidth = 540;
    int windowHeight = 960;
};

// What the options fall back to when not given.
struct OptionDefaults {
    std::filesystem::path prefs;
    std::filesystem::path level;
};
// The store at the XDG default and the level the executable finds (DefaultLevelPath).
OptionDefaults SystemOptionDefaults();

struct ParsedOptions {
    std::optional<Options> options;  // set: run with these
    int exitStatus = 0;              // without options: what to exit with
    std::string message;             // without options: the help text (stdout, status 0) or the error (stderr)
};

// `arguments` are the command line without the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments, const OptionDefaults& defaults);

}  // namespace Cradlewick::App
