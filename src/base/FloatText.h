#pragma once
// Floating-point numbers to and from text by the rules of std::from_chars and std::to_chars, also where
// the standard library lacks their floating-point overloads (the browser build's libc++ 13), so that a
// number written by one build reads back the same in the other.
//
// Reading: the whole text in from_chars' general format ("-1.5", ".5", "1.", "2e-3", "inf", "nan"; no '+',
// no spaces, no hexadecimal); a value too large, or one that is not zero yet rounds to zero, is refused.
// Writing: fixed notation (no exponent) with the fewest digits that read back as the same value; a value
// past the last integer the type holds exactly (2^53 for double) is written as its exact integer, as
// to_chars writes it.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

std::optional<double> ReadDouble(std::string_view text);
std::optional<float> ReadFloat(std::string_view text);
std::string WriteShortestFixed(double value);
std::string WriteShortestFixed(float value);

// The same on the C library alone (strtod, printf): what the above use without floating-point
// charconv. Exposed so that the tests hold them to the standard library where it has both.
namespace FloatTextFallback {
std::optional<double> ReadDouble(std::string_view text);
std::optional<float> ReadFloat(std::string_view text);
std::string WriteShortestFixed(double value);
std::string WriteShortestFixed(float value);
}  // namespace FloatTextFallback

}  // namespace Engine
