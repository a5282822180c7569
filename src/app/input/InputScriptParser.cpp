/*
 * Turns script text into a list of commands or a single error. LoadInputScript screens the file,
 * reads it within the size limit and passes the text to ParseInputScript, which cuts it into
 * lines, drops comments and splits the rest into tokens. ParseLine then checks one line against
 * the time of the command before it. The first bad line ends the parse.
 */
#include "app/input/InputScriptParser.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/cli/NumberText.h"
#include "engine/core/QuotedText.h"

namespace Cradlewick::App {
namespace {

using Engine::Quoted;

// The views point into the caller's text, so they are valid only as long as that text is. Carriage
// return counts as a blank, which lets files with CRLF line ends parse like others.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Trailing blanks leave i at the end with nothing between start and i, and that must not
        // become an empty token.
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// Parses one line that holds a command; returns why not, or nothing when it is good.
std::optional<std::string> ParseLine(const std::vector<std::string_view>& tokens, std::optional<double> previousTime,
                                     const ClickCheck& checkClick, InputCommand& command) {
    // Reads tokens[0] unchecked: the caller has to skip lines without tokens first. On an error
    // the command may be half filled and is to be thrown away.
    if (tokens[0] != "at") return "expected 'at SECONDS COMMAND', got " + Quoted(tokens[0]);
    if (tokens.size() < 2) return "missing the time after 'at'";
    const auto time = ParseDouble(tokens[1]);
    if (!time || *time < 0.0) return "bad time " + Quoted(tokens[1]) + ": expected seconds, 0 or more";
    // Only a strictly earlier time is refused, so commands may share a time and keep their order
    // in the script.
    if (previousTime && *time < *previousTime)
        return "time " + Engine::Shortened(tokens[1]) + " is before the previous command's " + FormatShortest(*previousTime);
    if (tokens.size() < 3) return "missing the command after the time";
    command.time = *time;

    const std::string_view verb = tokens[2];
    // Counts the tokens the command takes, "at" and the time included. For "at 2 click shop now"
    // it becomes 4, so tokens[4], "now", is reported as unexpected.
    std::size_t used = 3;
    if (verb == "joystick") {
        if (tokens.size() < 5) return "joystick needs X and Y";
        const char* axes[] = {"X", "Y"};
        float* values[] = {&command.x, &command.y};
        // Axis 0 reads tokens[3] into x and axis 1 reads tokens[4] into y; the count check above
        // makes both present.
        for (int axis = 0; axis < 2; ++axis) {
            const auto value = ParseFloat(tokens[3 + axis]);
            if (!value || *value < -1.0f || *value > 1.0f)
                return std::string("bad joystick ") + axes[axis] + " " + Quoted(tokens[3 + axis]) +
                       ": expected a number from -1 to 1";
            *values[axis] = *value;
        }
        command.kind = InputCommandKind::Joystick;
        used = 5;
    } else if (verb == "click") {
        if (tokens.size() < 4) return "click needs a button name";
        // An empty std::function throws when called, so it is tested first.
        if (checkClick)
            if (auto refused = checkClick(tokens[3])) return refused;
        command.kind = InputCommandKind::Click;
        command.name = tokens[3];
        used = 4;
    } else if (verb == "key") {
        if (tokens.size() < 4) return "key needs a key name";
        if (!IsKnownKey(tokens[3])) return "unknown key " + Quoted(tokens[3]) + " (known: escape)";
        command.kind = InputCommandKind::Key;
        command.name = tokens[3];
        used = 4;
    } else {
        return "unknown command " + Quoted(verb) + " (known: joystick, click, key)";
    }
    if (tokens.size() > used) return "unexpected " + Quoted(tokens[used]) + " after the command";
    return std::nullopt;
}

}  // namespace

InputScriptParse ParseInputScript(std::string_view text, std::string_view sourceName, const ClickCheck& checkClick) {
    InputScriptParse result;
    std::optional<double> previousTime;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // With <= a text ending in a line break gets one more, empty line, which is skipped. For "a\n"
    // the starts are 0 and 2, then 3 ends the loop.
    while (start <= text.size()) {
        // A last line without a line break ends at the end of the text, as find then gives npos
        // and min picks the size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Cut before splitting, so a '#' ends the line even in the middle of a word.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> tokens = Tokens(line);
        if (tokens.empty()) continue;
        InputCommand command;
        if (auto why = ParseLine(tokens, previousTime, checkClick, command)) {
            // Drops the good commands before the bad line too, so a caller never plays part of a
            // script.
            result.commands.clear();
            result.error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + *why;
            return result;
        }
        previousTime = command.time;
        result.commands.push_back(std::move(command));
    }
    return result;
}

InputScriptParse LoadInputScript(const std::filesystem::path& path, const ClickCheck& checkClick) {
    const auto refused = [&](const std::string& why) { return InputScriptParse{{}, path.string() + ": cannot read: " + why}; };
    std::error_code error;
    // The overload with an error code does not throw. A missing file passes the two checks below
    // and is reported when opening it fails.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) return refused(std::strerror(EISDIR));
    // Only a file has an end known beforehand: a device or a pipe may never end.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return refused("not a regular file");
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Taken at once, since later calls may change errno. If the stream left it at 0, "no such
        // file" stands in.
        const int why = errno;
        return refused(std::strerror(why ? why : ENOENT));
    }
    const std::string tooLarge = "larger than " + std::to_string(kMaxInputScriptBytes >> 20) + " MB, the most a script may hold";
    // When the size cannot be taken, file_size returns the largest possible value, which would
    // look too large; the test of error after it rules that out.
    if (std::filesystem::file_size(path, error) > kMaxInputScriptBytes && !error) return refused(tooLarge);
    // Counted while reading too: the file may have grown since its size was taken.
    std::string text;
    char buffer[64 * 1024];
    do {
        file.read(buffer, sizeof buffer);
        // The last read usually comes up short and sets the fail state, yet its bytes count. They
        // are appended before the loop tests the stream.
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMaxInputScriptBytes) return refused(tooLarge);
    } while (file);
    // Reaching the end of the file sets eof and fail but not bad, so this catches only a real read
    // failure.
    if (file.bad()) return refused("read error");
    return ParseInputScript(text, path.string(), checkClick);
}

}  // namespace Cradlewick::App
