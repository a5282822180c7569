// Any text as a level file: it reads and validates, or it is refused with a LevelError naming a field;
// no other exception, no crash, no undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level/LevelError.h"
#include "level/LevelReader.h"
#include "level/LevelValidation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Cradlewick::Level::LevelData level = Cradlewick::Level::ParseLevel(text);
        Cradlewick::Level::ValidateLevel(level);
    } catch (const Cradlewick::Level::LevelError& error) {
        (void)error.Describe("fuzz.json");
    }
    return 0;
}
