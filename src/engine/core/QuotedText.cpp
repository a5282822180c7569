#include "engine/core/QuotedText.h"

namespace Engine {
namespace {

bool ContinuesACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string Shortened(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (ContinuesACharacter(text[at])) continue;
        if (characters == kQuotedTextLimit) return std::string(text.substr(0, at)) + "\u2026";
        ++characters;
    }
    return std::string(text);
}

std::string Quoted(std::string_view text, char mark) { return mark + Shortened(text) + mark; }

}  // namespace Engine
