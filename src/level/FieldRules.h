#pragma once
// The rules a level field's value keeps, given to JsonFields' reads (`fields.Read("speed", player.speed,
// Positive)`). A rule is called with the value and its path and throws LevelError "PATH: why" when the
// value breaks it; the reasons are what the designer reads, so each rule words its own.
#include <sstream>
#include <string>
#include <utility>

#include "level/LevelError.h"

namespace Cradlewick::Level {

// The value as a failure quotes it: floats as a stream writes them (0.5, -2, 1e+06).
inline std::string Shown(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
inline std::string Shown(int value) { return std::to_string(value); }

// A value `test` refuses fails with `why`, followed by ", got VALUE" when `showValue`.
template <class Test>
struct Check {
    Test test;
    std::string why;
    bool showValue = true;

    template <class T>
    void operator()(const T& value, const std::string& path) const {
        if (!test(value)) throw LevelError(path, showValue ? why + ", got " + Shown(value) : why);
    }
};
template <class Test>
Check(Test, std::string, bool) -> Check<Test>;
template <class Test>
Check(Test, std::string) -> Check<Test>;

inline const Check Positive{[](float value) { return value > 0.0f; }, "must be above 0"};
inline const Check NonNegative{[](float value) { return value >= 0.0f; }, "must be at least 0"};

inline auto AtLeast(int minimum) {
    return Check{[minimum](int value) { return value >= minimum; }, "must be at least " + std::to_string(minimum)};
}

// Strictly between two bounds, with a reason of its own ("must lie between 1 and 179 degrees").
inline auto Between(float low, float high, std::string why) {
    return Check{[low, high](float value) { return value > low && value < high; }, std::move(why), false};
}

// A list that must hold something.
inline auto NotEmpty(std::string why) {
    return [why = std::move(why)](const auto& values, const std::string& path) {
        if (values.empty()) throw LevelError(path, why);
    };
}

// `rule` for each component of a vector value, each named by its index ("size[1]").
template <class Rule>
auto Each(Rule rule) {
    return [rule = std::move(rule)](const auto& value, const std::string& path) {
        for (int i = 0; i < value.length(); ++i) rule(value[i], path + "[" + std::to_string(i) + "]");
    };
}

}  // namespace Cradlewick::Level
