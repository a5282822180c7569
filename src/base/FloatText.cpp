#include "base/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <version>

// libstdc++ has had floating-point charconv since GCC 11; libc++ 13 has only the integer overloads.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ENGINE_FLOAT_CHARCONV 1
#endif

namespace Engine {
namespace FloatTextFallback {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// What from_chars' general format takes as a whole text; `nonzero` says whether a digit of the
// significand is not 0 (a text that rounds to zero without being zero is out of range).
bool IsGeneralFormat(std::string_view text, bool& nonzero, bool& special) {
    nonzero = special = false;
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (EqualsIgnoringCase(text, "inf") || EqualsIgnoringCase(text, "infinity") || EqualsIgnoringCase(text, "nan")) {
        special = true;
        return true;
    }
    std::size_t i = 0, digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) nonzero |= text[i] != '0';
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) nonzero |= text[i] != '0';
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == exponentStart) return false;
    }
    return i == text.size();
}

// The C library reads the decimal point of the C locale in force.
std::string InCLocale(std::string_view text) {
    std::string copy(text);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.')
        for (char& c : copy)
            if (c == '.') c = point;
    return copy;
}

template <class T>
std::optional<T> Read(std::string_view text) {
    bool nonzero = false, special = false;
    if (!IsGeneralFormat(text, nonzero, special)) return std::nullopt;
    const std::string copy = InCLocale(text);
    T value;
    if constexpr (std::is_same_v<T, float>)
        value = std::strtof(copy.c_str(), nullptr);
    else
        value = std::strtod(copy.c_str(), nullptr);
    if (special) return value;
    if (std::isinf(value) || (value == 0 && nonzero)) return std::nullopt;
    return value;
}

// The decimal digits and exponent of `value` written with `significant` digits, correctly rounded.
void Scientific(double value, int significant, std::string& digits, int& exponent) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    digits.clear();
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) digits += *p;
    exponent = std::atoi(p + 1);
}

template <class T>
bool ReadsBack(const std::string& digits, int exponent, T value) {
    const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    const std::string local = InCLocale(text);
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(local.c_str(), nullptr) == value;
    else
        return std::strtod(local.c_str(), nullptr) == value;
}

// The digit string one unit up or down in its last place, or empty when that changes its length.
std::string Neighbour(const std::string& digits, int step) {
    std::string next = digits;
    int i = static_cast<int>(next.size()) - 1;
    if (step > 0) {
        for (; i >= 0 && next[i] == '9'; --i) next[i] = '0';
        if (i < 0) return {};
        ++next[i];
    } else {
        for (; i >= 0 && next[i] == '0'; --i) next[i] = '9';
        if (i < 0 || (i == 0 && next[0] == '1' && next.size() > 1)) return {};
        --next[i];
    }
    return next;
}

std::string Fixed(const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) return digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
    if (exponent >= 0) return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

template <class T>
std::string Write(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    const T magnitude = std::fabs(value);
    if (magnitude == 0) return sign + "0";
    // Past the last exactly held integer: the exact integer (printf writes it exactly).
    if (magnitude >= std::ldexp(T(1), std::numeric_limits<T>::digits)) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(magnitude));
        return sign + buffer;
    }
    std::string digits;
    int exponent = 0;
    for (int significant = 1; significant <= std::numeric_limits<T>::max_digits10; ++significant) {
        Scientific(static_cast<double>(magnitude), significant, digits, exponent);
        if (ReadsBack(digits, exponent, magnitude)) break;
        // The correctly rounded digits may miss where a neighbour of the same length reads back
        // (the gap below a power of two is half the one above it).
        bool found = false;
        for (const int step : {-1, 1}) {
            const std::string near = Neighbour(digits, step);
            if (!near.empty() && ReadsBack(near, exponent, magnitude)) {
                digits = near;
                found = true;
                break;
            }
        }
        if (found) break;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return sign + Fixed(digits, exponent);
}

}  // namespace

std::optional<double> ReadDouble(std::string_view text) { return Read<double>(text); }
std::optional<float> ReadFloat(std::string_view text) { return Read<float>(text); }
std::string WriteShortestFixed(double value) { return Write(value); }
std::string WriteShortestFixed(float value) { return Write(value); }

}  // namespace FloatTextFallback

#if ENGINE_FLOAT_CHARCONV
namespace {

template <class T>
std::optional<T> Read(std::string_view text) {
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

template <class T>
std::string Write(T value) {
    // 400 characters hold any double in fixed notation.
    char buffer[400];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    (void)ec;
    return std::string(buffer, ptr);
}

}  // namespace

std::optional<double> ReadDouble(std::string_view text) { return Read<double>(text); }
std::optional<float> ReadFloat(std::string_view text) { return Read<float>(text); }
std::string WriteShortestFixed(double value) { return Write(value); }
std::string WriteShortestFixed(float value) { return Write(value); }
#else
std::optional<double> ReadDouble(std::string_view text) { return FloatTextFallback::ReadDouble(text); }
std::optional<float> ReadFloat(std::string_view text) { return FloatTextFallback::ReadFloat(text); }
std::string WriteShortestFixed(double value) { return FloatTextFallback::WriteShortestFixed(value); }
std::string WriteShortestFixed(float value) { return FloatTextFallback::WriteShortestFixed(value); }
#endif

}  // namespace Engine
