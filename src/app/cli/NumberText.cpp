/*
 * Reads and writes numbers for the command line and the scripts. The parsers share ParseWhole and
 * then add their own limits: finite values for floating point, a closed range for integers. A
 * refused text gives nullopt, and wording the error is left to the caller.
 */
#include "app/cli/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/FloatText.h"

namespace Cradlewick::App {
namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    // Floating point through base/FloatText.h, which also builds where charconv has integers only.
    if constexpr (std::is_same_v<T, double>) {
        return Engine::ReadDouble(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return Engine::ReadFloat(text);
    } else {
        if (text.empty()) return std::nullopt;
        T value{};
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // Both tests are needed: "12x" converts but stops before its end, while a number too large
        // for the type is reported through ec.
        if (ec != std::errc{} || ptr != end) return std::nullopt;
        return value;
    }
}

// Plain decimals (no exponent) read best in a script.
template <class T>
std::string Shortest(T value) {
    return Engine::WriteShortestFixed(value);
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
    const auto value = ParseWhole<double>(text);
    // Refusing NaN here matters to callers: a check such as "below 0" is false for NaN and would
    // let it through.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    const auto value = ParseWhole<float>(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    const auto value = ParseWhole<std::int64_t>(text);
    // Both bounds are allowed values.
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalOrFraction(std::string_view text) {
    // "1/60" splits into 1 and 60 and gives about 0.016667; a text without a slash is read as one
    // decimal.
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return ParseDouble(text);
    const auto numerator = ParseDouble(text.substr(0, slash));
    const auto denominator = ParseDouble(text.substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0.0) return std::nullopt;
    const double value = *numerator / *denominator;
    // Two finite numbers can still have an infinite quotient, when a huge one is divided by a tiny
    // one.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatShortest(double value) { return Shortest(value); }
std::string FormatShortest(float value) { return Shortest(value); }

}  // namespace Cradlewick::App
