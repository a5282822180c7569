/*
 * Checks which number texts a JSON record accepts for a field of a given type, and what a refused
 * text leaves behind. ExpectRange puts one value of the tested type into a one-field record,
 * builds a JSON object around each case's text and reads it. An accepted text has to come back
 * unchanged through std::to_string and through Serialize. A refused one has to leave the earlier
 * value in the field and name the field's path in the error.
 */
#include "base/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <typeinfo>

namespace {

template <class T>
struct One {
    T _value{};
    // The name given here is the JSON key, so it has to match the "_value" that the tests write
    // into their texts and look for in the error path.
    static constexpr auto RecordFields() { return std::make_tuple(Engine::Json::Field("_value", &One::_value)); }
};

struct Case {
    const char* text;
    bool accepted;
};

// Each accepted number is read exactly; a rejected one fails the read and leaves the field as it was.
template <class T>
void ExpectRange(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(typeid(T).name()) + " " + c.text);
        One<T> record;
        // 7 fits each tested type and appears in no case, so a field that was zeroed or partly
        // written by a failed read can be told from one left alone.
        record._value = T{7};
        std::string error;
        const bool read = Engine::Json::Deserialize(std::string(R"({"_value":)") + c.text + "}", record, error);
        EXPECT_EQ(read, c.accepted) << error;
        if (c.accepted) {
            // Compared as text, so a case has to be spelled as to_string prints it, without a plus
            // sign or leading zeros. The 8-bit types are promoted to int here and print as
            // numbers, not as characters.
            EXPECT_EQ(std::to_string(record._value), c.text);
            EXPECT_EQ(Engine::Json::Serialize(record), std::string(R"({"_value":)") + c.text + "}");
        } else {
            EXPECT_EQ(record._value, T{7});
            EXPECT_NE(error.find("$._value"), std::string::npos) << error;
        }
    }
}

TEST(JsonRecordTest, IntegralFieldsTakeExactlyTheValuesOfTheirType) {
    ExpectRange<std::int8_t>({{"-128", true}, {"127", true}, {"-129", false}, {"128", false}});
    ExpectRange<std::uint8_t>({{"0", true}, {"255", true}, {"-1", false}, {"256", false}});
    ExpectRange<std::int16_t>({{"-32768", true}, {"32767", true}, {"-32769", false}, {"32768", false}});
    ExpectRange<std::uint16_t>({{"0", true}, {"65535", true}, {"-1", false}, {"65536", false}});
    ExpectRange<std::int32_t>(
        {{"-2147483648", true}, {"2147483647", true}, {"-2147483649", false}, {"2147483648", false}});
    ExpectRange<std::uint32_t>({{"0", true}, {"4294967295", true}, {"-1", false}, {"4294967296", false}});
    ExpectRange<std::int64_t>({{"-9223372036854775808", true},
                               {"9223372036854775807", true},
                               {"-9223372036854775809", false},
                               {"9223372036854775808", false}});
    ExpectRange<std::uint64_t>({{"0", true},
                                {"1", true},
                                {"9223372036854775807", true},
                                {"9223372036854775808", true},
                                {"18446744073709551615", true},
                                {"-1", false},
                                {"18446744073709551616", false}});
}

TEST(JsonRecordTest, ANonIntegerIsNotTakenForAnIntegralField) {
    ExpectRange<std::int32_t>({{"1.5", false}, {"\"1\"", false}, {"true", false}});
    // 1.0 is refused although its value is whole: the way the number is written decides, not its
    // value.
    ExpectRange<std::uint64_t>({{"1.0", false}, {"null", false}});
}

// A number no double holds is still JSON: the read fails as a number out of range, not as broken text.
TEST(JsonRecordTest, ANumberBeyondAnyDoubleIsOutOfRangeAndBrokenTextIsNotJson) {
    struct Text {
        const char* text;
        const char* error;
    };
    // The first two texts are well-formed and only their size is refused; the third lacks its
    // closing brace and the last is empty.
    for (const Text& c : {Text{R"({"_value":-5e999})", "a number is out of range"},
                          Text{R"({"_value":1e400})", "a number is out of range"},
                          Text{R"({"_value":1)", "not valid JSON"}, Text{"", "not valid JSON"}}) {
        SCOPED_TRACE(c.text);
        One<double> record;
        record._value = 7;
        std::string error;
        EXPECT_FALSE(Engine::Json::Deserialize(c.text, record, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(record._value, 7);
    }
}

}  // namespace
