/*
 * Feeds strings to Shortened and Quoted and compares the exact text returned. The first test runs
 * a table of cases around a limit of sixty, counted in characters and not in bytes. The second
 * shows that Quoted cuts at the same limit, with the marks around the text not counting toward it.
 */
#include "engine/core/QuotedText.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

TEST(QuotedTextTest, TextBeyondSixtyCharactersIsCutWithAnEllipsis) {
    const std::string sixty(60, 'x');
    const std::string e = "\u00e9";  // two bytes, one character
    std::string sixtyAccents;
    for (int i = 0; i < 60; ++i) sixtyAccents += e;
    struct Case {
        const char* name;
        std::string text;
        std::string shortened;
    } cases[] = {
        {"empty", "", ""},
        {"short", "1.5x", "1.5x"},
        {"sixty", sixty, sixty},
        {"sixty-one", sixty + "y", sixty + "\u2026"},
        {"100 KB", std::string(100'000, '7'), std::string(60, '7') + "\u2026"},
        {"sixty two-byte characters", sixtyAccents, sixtyAccents},
        {"a character is never split", sixtyAccents + e, sixtyAccents + "\u2026"},
        {"control characters escaped", std::string("0\0\t\x1b[2J\x7f", 8), "0\\x00\\x09\\x1b[2J\\x7f"},
        {"an escape counts as one character", std::string(59, 'x') + "\n" + "z", std::string(59, 'x') + "\\x0a\u2026"},
        {"a four-byte character at the cut", std::string(59, 'x') + "\U0001F476" + "z",
         std::string(59, 'x') + "\U0001F476\u2026"},
    };
    // Escapes can make the result longer than the limit: 59 letters and a newline are sixty
    // characters but give 63 bytes before the ellipsis.
    for (const Case& c : cases) EXPECT_EQ(Shortened(c.text), c.shortened) << c.name;
}

TEST(QuotedTextTest, QuotesBetweenTheMarkGiven) {
    EXPECT_EQ(Quoted("jump"), "'jump'");
    EXPECT_EQ(Quoted("ward", '"'), "\"ward\"");
    EXPECT_EQ(Quoted(std::string(61, 'a')), "'" + std::string(60, 'a') + "\u2026'");
}

}  // namespace
}  // namespace Engine
