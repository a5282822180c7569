// Any text as a scripted-input file. What it reads as holds what the format promises (times from 0 that
// never go back, deflections in [-1, 1], writable names, known keys), and the recorder writes it back
// as a script that reads as the same commands; a refused text names its source and line.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "app/input/InputCommand.h"
#include "app/input/InputRecorder.h"
#include "app/input/InputScriptParser.h"
#include "FuzzCheck.h"

using namespace Cradlewick::App;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const InputScriptParse parse = ParseInputScript(text, "fuzz");
    if (parse.error) {
        FUZZ_CHECK(parse.commands.empty());
        FUZZ_CHECK(parse.error->starts_with("fuzz:"));
        return 0;
    }

    // The recorder leaves out a stick line that repeats the deflection, from rest (0, 0) on.
    InputScript expected;
    float x = 0.0f, y = 0.0f;
    double time = 0.0;
    std::ostringstream written;
    InputRecorder recorder(written);
    for (const InputCommand& command : parse.commands) {
        FUZZ_CHECK(command.time >= time);
        time = command.time;
        switch (command.kind) {
            case InputCommandKind::Joystick:
                FUZZ_CHECK(command.x >= -1.0f && command.x <= 1.0f && command.y >= -1.0f && command.y <= 1.0f);
                if (command.x == x && command.y == y) break;
                x = command.x, y = command.y;
                expected.push_back(command);
                break;
            case InputCommandKind::Click: FUZZ_CHECK(IsWritableName(command.name)); expected.push_back(command); break;
            case InputCommandKind::Key: FUZZ_CHECK(IsKnownKey(command.name)); expected.push_back(command); break;
        }
        recorder.SetTime(command.time);
        Deliver(command, recorder);
    }

    const InputScriptParse again = ParseInputScript(written.str(), "written");
    FUZZ_CHECK(!again.error);
    FUZZ_CHECK(again.commands == expected);
    return 0;
}
