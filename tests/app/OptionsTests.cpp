/*
 * Pins down the command line's contract: which arguments are accepted, what they become, and the
 * exact text and status of every refusal listed here. Accepted lines go through Parse, which
 * splits a string into words, hands them to ParseOptions with the shared defaults and gives back
 * the Options to compare field by field. Refused lines are rows of one table that a single
 * parameterized test walks, so a new error case is a new row and not a new test. The last test
 * covers the search for the default level with real files in a temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/DefaultLevelPath.h"
#include "app/cli/Options.h"
#include "TempDirectory.h"

namespace Cradlewick::App {
namespace {

// Splits at whitespace only: quotes mean nothing and an empty argument cannot be written this way.
// Rows that need an empty or generated argument therefore give their vector directly, as
// EmptyPrefs does with {"--prefs", ""}. An empty string gives no words, which is how Parse("")
// stands for a bare start.
std::vector<std::string> Split(const std::string& commandLine) {
    std::istringstream in(commandLine);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

const OptionDefaults kDefaults{"/home/p/.local/share/cradlewick/prefs.sqlite3", "/opt/cradlewick/hospital.json"};

// One refused command line. Google Test uses `name` as part of the test's name, so it must be
// unique in the table and hold only letters, digits and underscores.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;  // the whole message, without its hint
};

std::vector<BadCommandLine> BadCommandLines() {
    // Long input is cut to 60 characters plus an ellipsis, and the expected texts count what
    // belongs to those 60: "--" and 58 x's for the unknown option, "/tmp/" and 55 o's for the long
    // path.
    return {
        {"UnknownOption", Split("--bogus"), "cradlewick: The following argument was not expected: --bogus"},
        {"WindowNotASize", Split("--window big"),
         "cradlewick: --window: expected a size such as 1280x720, each side from 160 to 7680, got 'big'"},
        {"WindowTooSmall", Split("--window 100x720"),
         "cradlewick: --window: expected a size such as 1280x720, each side from 160 to 7680, got '100x720'"},
        {"WindowHeadless", Split("--headless --frames 1 --window 1280x720"), "cradlewick: --headless excludes --window"},
        {"Positional", Split("hospital.json"), "cradlewick: The following argument was not expected: hospital.json"},
        {"HeadlessWithoutLength", Split("--headless"), "cradlewick: --headless needs --seconds S or --frames N"},
        {"FramesWithoutHeadless", Split("--frames 10"), "cradlewick: --frames requires --headless or --screenshot"},
        {"SecondsWithoutHeadless", Split("--seconds 10"), "cradlewick: --seconds requires --headless"},
        {"FrameTimesWithoutHeadless", Split("--frame-times"), "cradlewick: --frame-times requires --headless"},
        {"SecondsAndFrames", Split("--headless --seconds 1 --frames 60"), "cradlewick: --seconds excludes --frames"},
        {"FramesNotANumber", Split("--headless --frames ten"),
         "cradlewick: --frames: expected a whole number of frames, 0 or more, got 'ten'"},
        {"FramesNegative", Split("--headless --frames -1"),
         "cradlewick: --frames: expected a whole number of frames, 0 or more, got '-1'"},
        {"FramesFraction", Split("--headless --frames 1.5"),
         "cradlewick: --frames: expected a whole number of frames, 0 or more, got '1.5'"},
        {"SecondsNegative", Split("--headless --seconds -2"),
         "cradlewick: --seconds: expected seconds of game time, 0 or more, got '-2'"},
        {"SecondsInfinite", Split("--headless --seconds inf"),
         "cradlewick: --seconds: expected seconds of game time, 0 or more, got 'inf'"},
        {"SecondsTooManyFrames", Split("--headless --seconds 1e300"),
         "cradlewick: --seconds: 1e300 s is more frames than a run can count"},
        {"DtZero", Split("--headless --frames 1 --dt 0"),
         "cradlewick: --dt: expected a step in seconds above 0 and at most 1/3 (such as 0.02 or 1/60), got '0'"},
        {"DtAboveThird", Split("--headless --frames 1 --dt 0.34"),
         "cradlewick: --dt: expected a step in seconds above 0 and at most 1/3 (such as 0.02 or 1/60), got '0.34'"},
        {"DtNegativeFraction", Split("--headless --frames 1 --dt -1/60"),
         "cradlewick: --dt: expected a step in seconds above 0 and at most 1/3 (such as 0.02 or 1/60), got '-1/60'"},
        {"DtDividedByZero", Split("--headless --frames 1 --dt 1/0"),
         "cradlewick: --dt: expected a step in seconds above 0 and at most 1/3 (such as 0.02 or 1/60), got '1/0'"},
        {"DtTooSmallForAFloat", Split("--headless --frames 1 --dt 1e-60"),
         "cradlewick: --dt: expected a step in seconds above 0 and at most 1/3 (such as 0.02 or 1/60), got '1e-60'"},
        {"DtMissingValue", Split("--headless --frames 1 --dt"), "cradlewick: --dt: missing its value"},
        {"SeedNegative", Split("--seed -1"), "cradlewick: --seed: expected a whole number from 0 to 4294967295, got '-1'"},
        {"SeedTooLarge", Split("--seed 4294967296"),
         "cradlewick: --seed: expected a whole number from 0 to 4294967295, got '4294967296'"},
        {"SeedTwice", Split("--seed 1 --seed 2"), "cradlewick: --seed: given more than once"},
        {"InputWithAutoplay", Split("--input a.txt --autoplay"), "cradlewick: --input excludes --autoplay"},
        {"EmptyPrefs", {"--prefs", ""}, "cradlewick: --prefs: expected a path, got ''"},
        {"RecordOverInput", Split("--input /tmp/s.txt --record /tmp/./s.txt"),
         "cradlewick: --record and --input name the same file '/tmp/./s.txt'"},
        {"DumpOverStore", Split("--prefs /tmp/p.db --dump-state /tmp/p.db"),
         "cradlewick: --dump-state and --prefs name the same file '/tmp/p.db'"},
        {"TwoOutputsOneFile", Split("--timeline /tmp/o --screenshot /tmp/o"),
         "cradlewick: --timeline and --screenshot name the same file '/tmp/o'"},
        // What the user typed comes back cut to a readable length.
        {"SeedOf100KB", {"--seed", std::string(100'000, '9')},
         "cradlewick: --seed: expected a whole number from 0 to 4294967295, got '" + std::string(60, '9') + "\u2026'"},
        {"SecondsWrittenLong", {"--headless", "--seconds", std::string(1000, '0') + "1e300"},
         "cradlewick: --seconds: " + std::string(60, '0') + "\u2026 s is more frames than a run can count"},
        {"UnknownOptionOf100KB", {"--" + std::string(100'000, 'x')},
         "cradlewick: The following argument was not expected: --" + std::string(58, 'x') + "\u2026"},
        {"ClashOnALongPath", {"--timeline", "/tmp/" + std::string(200, 'o'), "--dump-state", "/tmp/" + std::string(200, 'o')},
         "cradlewick: --timeline and --dump-state name the same file '/tmp/" + std::string(55, 'o') + "\u2026'"},
    };
}

class BadCommandLineTest : public testing::TestWithParam<BadCommandLine> {};

// A refusal leaves `options` empty and carries status 2. Comparing the whole message, with the
// hint added here, means that a second complaint or a changed word fails the row; the hint also
// has to survive when the echoed input was cut.
TEST_P(BadCommandLineTest, GivesOneMessageAndStatus2) {
    const ParsedOptions parsed = ParseOptions(GetParam().arguments, kDefaults);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitStatus, 2);
    EXPECT_EQ(parsed.message, GetParam().message + " (see --help)");
    EXPECT_EQ(parsed.message.find('\n'), std::string::npos);
}

// The table is built once, before the tests are listed.
const std::vector<BadCommandLine> kBadCommandLines = BadCommandLines();
// The lambda puts the row's name at the end of the test's name, as in
// GivesOneMessageAndStatus2/DtZero, so one row can be picked with a filter. Without it the rows
// would be numbered, and inserting one would rename those after it.
INSTANTIATE_TEST_SUITE_P(Options, BadCommandLineTest, testing::ValuesIn(kBadCommandLines),
                         [](const testing::TestParamInfo<BadCommandLine>& info) { return std::string(info.param.name); });

// For lines that must be accepted. A refusal is recorded as a failure together with its message,
// and a default Options is returned, so the caller's checks go on without reading an empty
// optional. ASSERT_TRUE could not be used here because it needs a function returning void.
Options Parse(const std::string& commandLine) {
    const ParsedOptions parsed = ParseOptions(Split(commandLine), kDefaults);
    EXPECT_TRUE(parsed.options) << commandLine << ": " << parsed.message;
    return parsed.options.value_or(Options{});
}

TEST(OptionsTest, NothingGivenIsTheWindowWithTheDefaults) {
    const Options options = Parse("");
    EXPECT_FALSE(options.headless);
    EXPECT_DOUBLE_EQ(options.deltaTime, 1.0 / 60.0);
    EXPECT_EQ(options.seed, 1u);
    EXPECT_EQ(options.prefs, kDefaults.prefs);
    EXPECT_EQ(options.level, kDefaults.level);
    // `level` holds a path even when none was typed, so this flag is what tells a chosen level
    // from the default one.
    EXPECT_FALSE(options.levelGiven);
    EXPECT_FALSE(options.debug || options.autoplay);
    // An empty path is how Options says that a file was not asked for.
    EXPECT_TRUE(options.input.empty() && options.record.empty() && options.timeline.empty() &&
                options.dumpState.empty() && options.screenshot.empty());
}

// The long line holds options that may stand together. The others need lines of their own:
// --autoplay is excluded by --input, --seconds by --frames, and --window by --headless. The seed
// is the largest value accepted, one below the table's SeedTooLarge.
TEST(OptionsTest, EveryOptionLandsInItsField) {
    const Options options = Parse(
        "--headless --frames 600 --dt 0.02 --seed 4294967295 --prefs p.db --level l.json --debug --input in.txt "
        "--record rec.txt --timeline t.csv --dump-state s.json --screenshot s.png");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 600);
    // A length given in frames leaves `seconds` empty; it is not worked out backwards from frames
    // and step.
    EXPECT_FALSE(options.seconds);
    EXPECT_DOUBLE_EQ(options.deltaTime, 0.02);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.prefs, "p.db");
    EXPECT_EQ(options.level, "l.json");
    EXPECT_TRUE(options.levelGiven);
    EXPECT_TRUE(options.debug);
    EXPECT_EQ(options.input, "in.txt");
    EXPECT_EQ(options.record, "rec.txt");
    EXPECT_EQ(options.timeline, "t.csv");
    EXPECT_EQ(options.dumpState, "s.json");
    EXPECT_EQ(options.screenshot, "s.png");
    EXPECT_TRUE(Parse("--autoplay --headless --seconds 1").autoplay);
    EXPECT_TRUE(Parse("--headless --frames 1 --frame-times").frameTimes);
    const Options window = Parse("--window 1280x720");
    EXPECT_EQ(window.windowWidth, 1280);
    EXPECT_EQ(window.windowHeight, 720);
    EXPECT_EQ(Parse("").windowWidth, 540);
    EXPECT_EQ(Parse("").windowHeight, 960);
}

// The frame count is the seconds divided by the step, rounded up, with a tiny excess from floating
// point forgiven. At the default step 0.05 s is 3 frames exactly, while 0.051 s is 3.06 and
// becomes 4. With --dt 0.02 one second is 50 frames. A length of 0 is valid and gives no frames.
TEST(OptionsTest, SecondsBecomeWholeFramesRoundedUp) {
    struct Case {
        const char* commandLine;
        std::int64_t frames;
    } cases[] = {
        {"--headless --seconds 1", 60},                 // not 61 for the rounding of 1/60
        {"--headless --seconds 2400", 144000},
        {"--headless --seconds 0.05", 3},
        {"--headless --seconds 0.051", 4},              // a part of a step is a whole step
        {"--headless --seconds 1 --dt 0.02", 50},
        {"--headless --seconds 1 --dt 1/3", 3},
        {"--headless --seconds 0", 0},
        {"--headless --frames 0", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.commandLine).frames, c.frames) << c.commandLine;
    // The length as typed is kept beside the frame count derived from it.
    EXPECT_DOUBLE_EQ(*Parse("--headless --seconds 2.5").seconds, 2.5);
}

// The upper limit is inclusive: 1/3 passes here while 0.34 is refused in the table. A step is also
// accepted without --headless, and the value may follow an equals sign.
TEST(OptionsTest, StepAcceptsDecimalsAndFractionsUpToAThird) {
    EXPECT_DOUBLE_EQ(Parse("--dt 1/30").deltaTime, 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(Parse("--dt 0.001").deltaTime, 0.001);
    EXPECT_DOUBLE_EQ(Parse("--dt 1/3").deltaTime, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(Parse("--dt=0.25").deltaTime, 0.25);
}

// Help leaves `options` empty just as a refusal does, so a caller has to look at the status, 0
// here and 2 there, to tell them apart.
TEST(OptionsTest, HelpIsPrintedWithStatus0) {
    for (const char* flag : {"--help", "-h"}) {
        const ParsedOptions parsed = ParseOptions({flag}, kDefaults);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitStatus, 0);
        // The list is kept by hand: an option's place in the help is checked only once its name
        // stands here.
        for (const char* option : {"--headless", "--seconds", "--frames", "--dt", "--seed", "--prefs", "--level",
                                   "--debug", "--input", "--record", "--autoplay", "--timeline", "--dump-state",
                                   "--screenshot", "--check-invariants"})
            EXPECT_NE(parsed.message.find(option), std::string::npos) << option;
        // The defaults in use are shown.
        EXPECT_NE(parsed.message.find(kDefaults.prefs.string()), std::string::npos);
    }
}

// The candidates are created from the least to the most preferred and none is removed, so each
// step shows that the new file wins over those already there. Creating the installed one first
// would hide the other two.
TEST(DefaultLevelPathTest, InstalledThenBesideTheBinaryThenTheSourceTree) {
    Engine::Testing::TempDirectory root;
    // Only this path matters, as the binary itself is never created. With the binary in
    // prefix/bin, the installed level is looked for in prefix/share/cradlewick.
    const auto executable = root / "prefix/bin/cradlewick";
    const auto source = root / "src";
    // An ofstream does not create folders, so they are made first. The temporary stream closes at
    // the end of its statement, which puts the file in place before the next lookup.
    const auto write = [](const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "{}";
    };
    // None there: the source tree's path, for the loader's message.
    EXPECT_EQ(DefaultLevelPath(executable, source), source / "data/hospital.json");
    write(source / "data/hospital.json");
    EXPECT_EQ(DefaultLevelPath(executable, source), source / "data/hospital.json");
    write(root / "prefix/bin/data/hospital.json");
    EXPECT_EQ(DefaultLevelPath(executable, source), root / "prefix/bin/data/hospital.json");
    write(root / "prefix/share/cradlewick/hospital.json");
    EXPECT_EQ(DefaultLevelPath(executable, source), root / "prefix/share/cradlewick/hospital.json");
}

}  // namespace
}  // namespace Cradlewick::App
