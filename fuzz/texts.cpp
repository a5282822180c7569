// Any text as the saved play-time total, the registration day (in the cultures the game is tested in)
// and a floating-point number. What reads writes back as a text that reads as the same value, and the
// C-library reading of numbers (the browser build's) agrees with the standard library's.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/Culture.h"
#include "analytics/DateText.h"
#include "analytics/DurationText.h"
#include "base/FloatText.h"
#include "FuzzCheck.h"

using namespace Cradlewick::Analytics;

namespace {

std::vector<Culture>* cultures = nullptr;

void Duration(std::string_view text) {
    const std::optional<Ticks> read = ParseDuration(text);
    if (!read) return;
    const std::optional<Ticks> again = ParseDuration(FormatDuration(*read));
    FUZZ_CHECK(again && *again == *read);
}

// The bytes taken as a count of ticks: every duration writes a text that reads back as itself.
void DurationFromBytes(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(std::int64_t)) return;
    std::int64_t count;
    std::memcpy(&count, data, sizeof count);
    const std::optional<Ticks> again = ParseDuration(FormatDuration(Ticks(count)));
    FUZZ_CHECK(again && again->count() == count);
}

void GeneralDate(std::string_view text) {
    for (const Culture& culture : *cultures) {
        const std::optional<LocalDateTime> read = ParseGeneralDate(text, culture);
        if (!read) continue;
        FUZZ_CHECK(read->date.ok());
        FUZZ_CHECK(read->timeOfDay >= std::chrono::seconds(0) && read->timeOfDay < std::chrono::hours(24));
        const std::string written = FormatGeneralDate(*read, culture);
        const std::optional<LocalDateTime> again = ParseGeneralDate(written, culture);
        FUZZ_CHECK(again && *again == *read);
    }
}

template <class T>
bool Same(std::optional<T> a, std::optional<T> b) {
    if (!a || !b) return !a && !b;
    if (std::isnan(*a)) return std::isnan(*b);
    return std::memcmp(&*a, &*b, sizeof(T)) == 0;
}

template <class T>
void Number(std::optional<T> read, std::optional<T> fallback) {
    FUZZ_CHECK(Same(read, fallback));
    if (!read || std::isnan(*read)) return;
    const std::string written = Engine::WriteShortestFixed(*read);
    FUZZ_CHECK(written == Engine::FloatTextFallback::WriteShortestFixed(*read));
    if constexpr (std::is_same_v<T, double>) {
        FUZZ_CHECK(Same(Engine::ReadDouble(written), read));
    } else {
        FUZZ_CHECK(Same(Engine::ReadFloat(written), read));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cultures = new std::vector<Culture>;
    for (const char* name : {"C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"})
        if (std::optional<Culture> culture = Culture::Named(name)) cultures->push_back(*culture);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Duration(text);
    DurationFromBytes(data, size);
    GeneralDate(text);
    Number(Engine::ReadDouble(text), Engine::FloatTextFallback::ReadDouble(text));
    Number(Engine::ReadFloat(text), Engine::FloatTextFallback::ReadFloat(text));
    return 0;
}
