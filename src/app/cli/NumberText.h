#pragma once
// Numbers as the command line and the input files write them: strict parsing (the whole text, finite,
// no leading '+' or spaces) and the shortest plain decimal (no exponent) that reads back as the same
// value, so that a written time or deflection round-trips exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Cradlewick::App {

std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// A whole number in [min, max].
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);
// A decimal ("0.02") or a fraction of two decimals ("1/60").
std::optional<double> ParseDecimalOrFraction(std::string_view text);

std::string FormatShortest(double value);
std::string FormatShortest(float value);

}  // namespace Cradlewick::App
