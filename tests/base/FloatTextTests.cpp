// Number texts read and written by the C library's fallback exactly as by floating-point charconv:
// a table of texts with what each reads as, and random values of every magnitude written by both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "base/FloatText.h"

namespace {

using namespace Engine;

struct ReadCase {
    const char* text;
    std::optional<double> asDouble;
    std::optional<float> asFloat;
};

constexpr auto kNone = std::nullopt;

const ReadCase kReadCases[] = {
    {"0", 0.0, 0.0f},
    {"-0", -0.0, -0.0f},
    {"1.5", 1.5, 1.5f},
    {"-.5", -0.5, -0.5f},
    {".5", 0.5, 0.5f},
    {"1.", 1.0, 1.0f},
    {"00.1", 0.1, 0.1f},
    {"2e-3", 0.002, 0.002f},
    {"1E+5", 1e5, 1e5f},
    {"0.1", 0.1, 0.1f},
    {"16777217", 16777217.0, 16777216.0f},
    {"4.9e-324", 4.9e-324, kNone},  // the least double; a float rounds it to zero
    {"1e-310", 1e-310, kNone},
    {"1.5e-45", 1.5e-45, 1.5e-45f},  // the least float
    {"3.4e39", 3.4e39, kNone},       // past the largest float
    {"1e400", kNone, kNone},
    {"2e-324", kNone, kNone},  // not zero, yet it rounds to zero
    {"", kNone, kNone},
    {"-", kNone, kNone},
    {".", kNone, kNone},
    {"+1", kNone, kNone},
    {" 1", kNone, kNone},
    {"1 ", kNone, kNone},
    {"1,5", kNone, kNone},
    {"1e", kNone, kNone},
    {"1e+", kNone, kNone},
    {"0x10", kNone, kNone},
    {"1..2", kNone, kNone},
    {"e5", kNone, kNone},
    {"--1", kNone, kNone},
};

template <class T>
void ExpectSame(const std::optional<T>& actual, const std::optional<T>& expected, const std::string& what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (!expected) return;
    EXPECT_EQ(*actual, *expected) << what;
    EXPECT_EQ(std::signbit(*actual), std::signbit(*expected)) << what;
}

TEST(FloatText, ReadsEachTextAsCharconvDoes) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        ExpectSame(ReadDouble(c.text), c.asDouble, "charconv double");
        ExpectSame(FloatTextFallback::ReadDouble(c.text), c.asDouble, "fallback double");
        ExpectSame(ReadFloat(c.text), c.asFloat, "charconv float");
        ExpectSame(FloatTextFallback::ReadFloat(c.text), c.asFloat, "fallback float");
    }
    // Not finite: read, for the callers to refuse.
    for (const char* text : {"inf", "-Infinity", "nan"}) {
        EXPECT_FALSE(std::isfinite(*ReadDouble(text))) << text;
        EXPECT_FALSE(std::isfinite(*FloatTextFallback::ReadDouble(text))) << text;
    }
}

struct WriteCase {
    double value;
    std::string text;
};

const WriteCase kWriteCases[] = {
    {0.0, "0"},
    {-0.0, "-0"},
    {0.1, "0.1"},
    {-2.5, "-2.5"},
    {1e-7, "0.0000001"},
    {123.456, "123.456"},
    {1.0 / 60.0, "0.016666666666666666"},
    {9007199254740992.0, "9007199254740992"},
    {1e21, "1000000000000000000000"},
    {1e23, "99999999999999991611392"},             // past 2^53: the exact integer, not the shortest digits
    {5e-324, "0." + std::string(323, '0') + "5"},  // the least double, all its digits
};

TEST(FloatText, WritesTheShortestFixedTextThatReadsBack) {
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteShortestFixed(c.value), c.text);
        EXPECT_EQ(FloatTextFallback::WriteShortestFixed(c.value), c.text);
    }
    EXPECT_EQ(FloatTextFallback::WriteShortestFixed(0.1f), "0.1");
    EXPECT_EQ(FloatTextFallback::WriteShortestFixed(16777216.0f), "16777216");
    EXPECT_EQ(FloatTextFallback::WriteShortestFixed(3.4028235e38f), "340282346638528859811704183484516925440");
    EXPECT_EQ(FloatTextFallback::WriteShortestFixed(1e-45f), "0.000000000000000000000000000000000000000000001");
}

// (std::bit_cast is not in every standard library the tests build with.)
template <class To, class From>
To BitCast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Random bit patterns cover every exponent; where the library has both, the fallback must write the
// same text, and every text must read back as the value it was written from.
template <class T, class Bits>
void ExpectRandomValuesAgree(int count) {
    std::mt19937_64 random(7);
    int checked = 0;
    while (checked < count) {
        const T value = BitCast<T>(static_cast<Bits>(random()));
        if (!std::isfinite(value)) continue;
        ++checked;
        const std::string text = FloatTextFallback::WriteShortestFixed(value);
        EXPECT_EQ(text, WriteShortestFixed(value)) << "bits " << BitCast<Bits>(value);
        const std::optional<T> back = [&] {
            if constexpr (std::is_same_v<T, float>)
                return FloatTextFallback::ReadFloat(text);
            else
                return FloatTextFallback::ReadDouble(text);
        }();
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(BitCast<Bits>(*back), BitCast<Bits>(value)) << text;
    }
}

TEST(FloatText, RandomValuesOfEveryMagnitudeRoundTripAsCharconvWritesThem) {
    ExpectRandomValuesAgree<double, std::uint64_t>(5000);
    ExpectRandomValuesAgree<float, std::uint32_t>(5000);
    // Powers of two, where the gap below is half the one above and the nearest digits may not read back.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double value = std::ldexp(1.0, exponent);
        EXPECT_EQ(FloatTextFallback::WriteShortestFixed(value), WriteShortestFixed(value)) << "2^" << exponent;
    }
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float value = std::ldexp(1.0f, exponent);
        EXPECT_EQ(FloatTextFallback::WriteShortestFixed(value), WriteShortestFixed(value)) << "2^" << exponent;
    }
    // Values a game writes: times and amounts near 1.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> near(-1000.0, 1000.0);
    for (int i = 0; i < 5000; ++i) {
        const double value = near(random);
        EXPECT_EQ(FloatTextFallback::WriteShortestFixed(value), WriteShortestFixed(value));
        EXPECT_EQ(FloatTextFallback::WriteShortestFixed(static_cast<float>(value)),
                  WriteShortestFixed(static_cast<float>(value)));
    }
}

}  // namespace
