#pragma once
// Text from outside (an option's value, a word of a script, a name in a level file) as an error line
// quotes it. Such text can be any length; a line that repeats 100 KB of it is no longer readable, so
// the text is cut after kQuotedTextLimit characters and "…" marks the cut. Characters are UTF-8 code
// points: a cut never splits one. Control characters (a NUL, a tab, an escape) would reach the terminal
// as they are, so each is written as \xNN, one character of the count.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

inline constexpr std::size_t kQuotedTextLimit = 60;

// `text`, its control characters escaped, when it holds at most kQuotedTextLimit characters, else its
// first kQuotedTextLimit and "…".
std::string Shortened(std::string_view text);
// Shortened(text) between two `mark`s: 'text' or "text".
std::string Quoted(std::string_view text, char mark = '\'');

}  // namespace Engine
