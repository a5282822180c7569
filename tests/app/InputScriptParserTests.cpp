/*
 * Checks how lines of the form "at SECONDS COMMAND" become a list of commands, or else one error
 * that names the source, the line and the reason. Some tests pass text straight to
 * ParseInputScript; others write files and go through LoadInputScript, which turns away what it
 * cannot read before any parsing. Malformed lines sit in a table that yields one test per row. A
 * script is taken whole or not at all: an error on a later line also drops the good commands
 * before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/input/InputScriptParser.h"
#include "TempDirectory.h"

namespace Cradlewick::App {
namespace {

// Repeats a whole string, which the std::string constructor does only for a single character; the
// escaped zero byte below is four characters long.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// These three build the expected commands. A joystick command has an empty name, while clicks and
// keys have both axes at 0.
InputCommand Joystick(double time, float x, float y) { return {time, InputCommandKind::Joystick, x, y, {}}; }
InputCommand Click(double time, std::string name) { return {time, InputCommandKind::Click, 0, 0, std::move(name)}; }
InputCommand Key(double time, std::string name) { return {time, InputCommandKind::Key, 0, 0, std::move(name)}; }

TEST(InputScriptParserTest, ReadsEveryCommandSkippingBlanksAndComments) {
    // Mixes tabs, leading spaces, an exponent, a trailing comment and a carriage return. Two
    // commands share 0.5 and two share 2: equal times are fine, and only a step back is an error.
    const char* text =
        "# a walk to the shop\n"
        "\n"
        "at 0 joystick 1 0\n"
        "  at\t0.5   joystick -0.25 1e-1   # steer a little\r\n"
        "at 0.5 click shop.open\n"
        "at 2 key escape\n"
        "   \n"
        "at 2 joystick 0 0";  // no line break at the end
    const InputScriptParse parsed = ParseInputScript(text, "walk.txt");
    // The error is dereferenced only when the assertion fails, which is when there is one.
    ASSERT_FALSE(parsed.error) << *parsed.error;
    const InputScript expected{Joystick(0, 1, 0), Joystick(0.5, -0.25f, 0.1f), Click(0.5, "shop.open"),
                               Key(2, "escape"), Joystick(2, 0, 0)};
    EXPECT_EQ(parsed.commands, expected);
    EXPECT_TRUE(ParseInputScript("", "empty.txt").commands.empty());
    EXPECT_FALSE(ParseInputScript("# nothing\n\n", "empty.txt").error);
}

// One malformed script and the exact message it must give. The name becomes part of the test's
// name, so it must be unique and hold only letters and digits.
struct BadLine {
    const char* name;
    std::string text;
    std::string error;
};

const BadLine kBadLines[] = {
    {"UnknownCommand", "at 1 joystick 0 0\n\nat 1 jump\n", "input.txt:3: unknown command 'jump' (known: joystick, click, key)"},
    {"NoAt", "joystick 0 0\n", "input.txt:1: expected 'at SECONDS COMMAND', got 'joystick'"},
    {"OnlyAt", "at\n", "input.txt:1: missing the time after 'at'"},
    {"TimeNotANumber", "at soon click x\n", "input.txt:1: bad time 'soon': expected seconds, 0 or more"},
    {"TimeNegative", "at -1 click x\n", "input.txt:1: bad time '-1': expected seconds, 0 or more"},
    {"TimeNotFinite", "at nan click x\n", "input.txt:1: bad time 'nan': expected seconds, 0 or more"},
    {"TimeWithPlus", "at +1 click x\n", "input.txt:1: bad time '+1': expected seconds, 0 or more"},
    {"TimeGoesBack", "at 2 click a\n# later\nat 1.5 click b\n", "input.txt:3: time 1.5 is before the previous command's 2"},
    {"NoCommand", "at 1\n", "input.txt:1: missing the command after the time"},
    {"JoystickOneAxis", "at 1 joystick 0.5\n", "input.txt:1: joystick needs X and Y"},
    {"JoystickXOutOfRange", "at 1 joystick 1.5 0\n", "input.txt:1: bad joystick X '1.5': expected a number from -1 to 1"},
    {"JoystickYNotANumber", "at 1 joystick 0 up\n", "input.txt:1: bad joystick Y 'up': expected a number from -1 to 1"},
    {"JoystickExtra", "at 1 joystick 0 0 0\n", "input.txt:1: unexpected '0' after the command"},
    {"ClickWithoutName", "at 1 click   # which?\n", "input.txt:1: click needs a button name"},
    {"ClickTwoNames", "at 1 click shop close\n", "input.txt:1: unexpected 'close' after the command"},
    {"KeyUnknown", "at 1 key space\n", "input.txt:1: unknown key 'space' (known: escape)"},
    {"KeyWithoutName", "at 1 key\n", "input.txt:1: key needs a key name"},
    {"CaseMatters", "AT 1 click x\n", "input.txt:1: expected 'at SECONDS COMMAND', got 'AT'"},
    // What the file says comes back cut to a readable length.
    {"LongUnknownCommand", "at 1 " + std::string(100'000, 'j') + "\n",
     "input.txt:1: unknown command '" + std::string(60, 'j') + "\u2026' (known: joystick, click, key)"},
    {"LongTimeGoesBack", "at 2 click a\nat 1." + std::string(1000, '0') + " click b\n",
     "input.txt:2: time 1." + std::string(58, '0') + "\u2026 is before the previous command's 2"},
    {"LongExtraWord", "at 1 key escape " + std::string(1000, 'w') + "\n",
     "input.txt:1: unexpected '" + std::string(60, 'w') + "\u2026' after the command"},
};

// Has no state of its own; it only ties the row type to the parameterized test.
class BadInputLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(BadInputLineTest, NamesTheLineAndWhy) {
    const InputScriptParse parsed = ParseInputScript(GetParam().text, "input.txt");
    // Fatal, since the next check dereferences the error.
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(*parsed.error, GetParam().error);
    // Matters most for the TimeGoesBack rows, where a valid click comes before the bad line.
    EXPECT_TRUE(parsed.commands.empty());
}

// Names each test after its row, as in NamesTheLineAndWhy/NoAt, instead of by its index.
INSTANTIATE_TEST_SUITE_P(InputScript, BadInputLineTest, testing::ValuesIn(kBadLines),
                         [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(InputScriptParserTest, LoadsAFileAndNamesItInErrors) {
    Engine::Testing::TempDirectory dir;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "good.txt") << "at 1 click debug.money\n";
    std::ofstream(dir / "bad.txt") << "at 1 click a\nat 0 click b\n";
    EXPECT_EQ(LoadInputScript(dir / "good.txt").commands, InputScript{Click(1, "debug.money")});
    // The prefix is the path as passed in, followed by the line for a parse error, but by no line
    // when the file could not be read.
    EXPECT_EQ(LoadInputScript(dir / "bad.txt").error.value_or(""),
              (dir / "bad.txt").string() + ":2: time 0 is before the previous command's 1");
    EXPECT_EQ(LoadInputScript(dir / "missing.txt").error.value_or(""),
              (dir / "missing.txt").string() + ": cannot read: No such file or directory");
    // A directory gets the system's own reason, unlike the devices in the next test.
    EXPECT_EQ(LoadInputScript(dir.Path()).error.value_or(""), dir.Path().string() + ": cannot read: Is a directory");
}

TEST(InputScriptParserTest, OnlyARegularFileOfAtMost32MBIsRead) {
    Engine::Testing::TempDirectory dir;
    // Sparse files: their size costs no disk. The largest one allowed is read (and its first line parsed).
    std::ofstream(dir / "largest.txt").close();
    // resize_file needs an existing file, hence the empty one created first. The added bytes read
    // as zeros.
    std::filesystem::resize_file(dir / "largest.txt", kMaxInputScriptBytes);
    std::ofstream(dir / "too-large.txt").close();
    std::filesystem::resize_file(dir / "too-large.txt", kMaxInputScriptBytes + 1);
    // 32 << 20 is 33,554,432 bytes; the file above has exactly that size and the other one byte
    // more.
    EXPECT_EQ(kMaxInputScriptBytes, std::uintmax_t{32} << 20);
    // With no line break or blank in it, the file is a single huge word. It is cut to 60 bytes
    // first and escaped after, so the message shows 60 times \x00, or 240 characters.
    EXPECT_EQ(LoadInputScript(dir / "largest.txt").error.value_or(""),
              (dir / "largest.txt").string() + ":1: expected 'at SECONDS COMMAND', got '" + Repeated("\\x00", 60) +
                  "\u2026'");
    EXPECT_EQ(LoadInputScript(dir / "too-large.txt").error.value_or(""),
              (dir / "too-large.txt").string() + ": cannot read: larger than 32 MB, the most a script may hold");
    // A device that never ends, and one that is empty: neither is a script.
    EXPECT_EQ(LoadInputScript("/dev/zero").error.value_or(""), "/dev/zero: cannot read: not a regular file");
    EXPECT_EQ(LoadInputScript("/dev/null").error.value_or(""), "/dev/null: cannot read: not a regular file");
}

TEST(InputScriptParserTest, AClickOnAButtonTheRunLacksStopsAtItsLine) {
    // Returns nothing to accept a name, or the reason to refuse it; the parser puts the source and
    // line in front of that reason.
    const ClickCheck onlyClose = [](std::string_view name) -> std::optional<std::string> {
        if (name == "shop.close") return std::nullopt;
        return "no button '" + std::string(name) + "'";
    };
    // Keys are not buttons: only clicks are asked about.
    const InputScriptParse good = ParseInputScript("at 1 click shop.close\nat 2 key escape\n", "input.txt", onlyClose);
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // braces.
    EXPECT_EQ(good.commands, (InputScript{Click(1, "shop.close"), Key(2, "escape")}));
    const InputScriptParse bad =
        ParseInputScript("at 1 click shop.close\n\nat 2 click shop.birthspeed  # a typo\n", "input.txt", onlyClose);
    EXPECT_EQ(bad.error.value_or(""), "input.txt:3: no button 'shop.birthspeed'");
    // The first click passed the check, yet it is dropped along with the rest.
    EXPECT_TRUE(bad.commands.empty());
    // Without a check every name goes.
    EXPECT_FALSE(ParseInputScript("at 1 click anything\n", "input.txt").error);
}

}  // namespace
}  // namespace Cradlewick::App
