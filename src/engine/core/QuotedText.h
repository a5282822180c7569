#pragma once
// Text from outside (an option's value, a word of a script, a name in a level file) as an error line
// quotes it. Such text can be any length; a line that repeats 100 KB of it is no longer readable, so
// the text is cut after kQuotedTextLimit characters and "…" marks the cut. Characters are UTF-8 code
// points: a cut never splits one.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

inline constexpr std::size_t kQuotedTextLimit = 60;

// `text` itself when it holds at most kQuotedTextLimit characters, else its first kQuotedTextLimit and "…".
std::string Shortened(std::string_view text);
// Shortened(text) between two `mark`s: 'text' or "text".
std::string Quoted(std::string_view text, char mark = '\'');

}  // namespace Engine
