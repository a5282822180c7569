/*
 * Copies text byte by byte for an error line, counting a character at each byte that starts one
 * and escaping control bytes on the way.
 */
#include "engine/core/QuotedText.h"

#include <algorithm>

namespace Engine {
namespace {

bool ContinuesACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
// Without the cast, bytes from 0x80 up would be negative where char is signed, and so pass as
// control characters.
bool IsControl(char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; }

void Append(std::string& out, char byte) {
    if (!IsControl(byte)) {
        out += byte;
        return;
    }
    constexpr char kHex[] = "0123456789abcdef";
    const auto value = static_cast<unsigned char>(byte);
    out += "\\x";
    out += kHex[value >> 4];
    out += kHex[value & 0xF];
}

}  // namespace

std::string Shortened(std::string_view text) {
    std::string out;
    out.reserve(std::min(text.size(), kQuotedTextLimit * 4) + 3);
    std::size_t characters = 0;
    for (const char byte : text) {
        if (!ContinuesACharacter(byte)) {
            // Reached only when a 61st character starts, so the 60th keeps its continuation bytes
            // and a text of exactly 60 gets no mark.
            if (characters == kQuotedTextLimit) return out + "\u2026";
            ++characters;
        }
        Append(out, byte);
    }
    return out;
}

std::string Quoted(std::string_view text, char mark) { return mark + Shortened(text) + mark; }

}  // namespace Engine
