/*
 * Reads and writes one preference key while preserving a stored value that turns out damaged. A
 * read first finds the kind of value under the key; a mismatch goes to Keep, which logs it and
 * remembers the value in play in written form. Later writes ask Skips, which compares against that
 * remembered text before the store is touched. For texts the caller judges the content, so Damaged
 * belongs after the ReadText whose result it rejects.
 */
#include "model/SavedRecord.h"

#include <cstdio>
#include <utility>

#include "base/Log.h"
#include "base/PreferenceStore.h"

namespace Cradlewick::Model {
namespace {

constexpr const char* kKeptOutcome = "playing with the default; the stored value stays until the game's value changes";

// The kind of value under a key. The store reads a key of the other kind as the default it is given, so a
// key that answers two different defaults with those defaults does not hold that kind.
enum class Kind { Missing, Int, Text, Other };

Kind KindOf(const Engine::PreferenceStore& store, std::string_view key) {
    if (!store.HasKey(key)) return Kind::Missing;
    // A stored 7 answers 7 to both calls, while a text answers 0 and then 1 and so falls through
    // to the next test.
    if (store.GetInt(key, 0) == store.GetInt(key, 1)) return Kind::Int;
    if (store.GetString(key, "a") == store.GetString(key, "b")) return Kind::Text;
    return Kind::Other;
}

// A stored value short enough for one line, with control characters escaped.
std::string Quoted(std::string_view stored) {
    // Checked before each byte is taken, so an escape may run past it: 59 characters plus a
    // four-character escape give 63, before the dots.
    constexpr std::size_t kMost = 60;
    std::string out;
    std::size_t taken = 0;
    for (; taken < stored.size() && out.size() < kMost; ++taken) {
        const auto ch = static_cast<unsigned char>(stored[taken]);
        if (ch == '\n') {
            out += "\\n";
        } else if (ch < 0x20 || ch == 0x7f) {
            // Room for a backslash, an x, two hex digits and the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", ch);
            out += escaped;
        } else {
            out += static_cast<char>(ch);
        }
    }
    if (taken < stored.size()) {
        // Not in the middle of a UTF-8 sequence.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        // The loop above removed only continuation bytes, so their lead byte has to go too, or the
        // line would end in a broken character.
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out += "...";
    }
    return out;
}

}  // namespace

SavedRecord::SavedRecord(std::string key) : SavedRecord(std::move(key), kKeptOutcome) {}

SavedRecord::SavedRecord(std::string key, std::string outcomeWhenDamaged)
    : _key(std::move(key)), _outcome(std::move(outcomeWhenDamaged)) {}

std::optional<int> SavedRecord::ReadInt(int min, int max, int inPlay) {
    const Engine::PreferenceStore& store = Engine::Preferences();
    switch (KindOf(store, _key)) {
        case Kind::Missing:
            return std::nullopt;
        case Kind::Text:
            Keep("is damaged: a text where the game writes a whole number", store.GetString(_key), std::to_string(inPlay));
            return std::nullopt;
        case Kind::Other:
            Keep("is damaged: a value of another kind where the game writes a whole number", std::nullopt,
                 std::to_string(inPlay));
            return std::nullopt;
        case Kind::Int:
            break;
    }
    const int stored = store.GetInt(_key);
    // Both bounds are allowed: for a track of four levels the range is 0 to 3, so 3 is returned
    // and 4 is kept as damaged.
    if (stored < min || stored > max) {
        Keep("is damaged: outside " + std::to_string(min) + " to " + std::to_string(max), std::to_string(stored),
             std::to_string(inPlay));
        return std::nullopt;
    }
    return stored;
}

std::optional<std::string> SavedRecord::ReadText(std::string_view inPlay) {
    const Engine::PreferenceStore& store = Engine::Preferences();
    switch (KindOf(store, _key)) {
        case Kind::Missing:
            return std::nullopt;
        case Kind::Int:
            Keep("is damaged: a number where the game writes a text", std::to_string(store.GetInt(_key)), inPlay);
            return std::nullopt;
        case Kind::Other:
            Keep("is damaged: a value of another kind where the game writes a text", std::nullopt, inPlay);
            return std::nullopt;
        case Kind::Text:
            break;
    }
    // Remembered so that Damaged can quote the text after the caller has tried to read it.
    _stored = store.GetString(_key);
    return _stored;
}

void SavedRecord::Damaged(std::string_view why, std::string_view inPlay) {
    Keep(std::string("is damaged: ").append(why), _stored, inPlay);
}

void SavedRecord::WriteInt(int value) {
    if (!Skips(std::to_string(value))) Engine::Preferences().SetInt(_key, value);
}

void SavedRecord::WriteText(std::string_view text) {
    if (!Skips(text)) Engine::Preferences().SetString(_key, text);
}

// Ints arrive here in decimal, so one text comparison in Skips serves both kinds of write.
void SavedRecord::Keep(std::string_view why, std::optional<std::string_view> stored, std::string_view inPlay) {
    ReportStoredValue(_key, why, stored, _outcome);
    _keptInPlay = std::string(inPlay);
}

// Not a pure test: the first differing value ends the keeping. With 0 in play over a damaged
// level, writing 0 is skipped, writing 1 goes through, and a later 0 is written as well.
bool SavedRecord::Skips(std::string_view written) {
    if (_keptInPlay && *_keptInPlay == written) return true;
    _keptInPlay.reset();
    return false;
}

void ReportStoredValue(std::string_view key, std::string_view why, std::optional<std::string_view> stored,
                       std::string_view outcome) {
    std::string line = "saved \"";
    line.append(key).append("\" ").append(why);
    // An empty stored text is put into words, since quoting it would leave nothing to see after
    // the colon.
    if (stored) line.append(" (stored: ").append(stored->empty() ? "an empty text" : Quoted(*stored)).append(")");
    line.append("; ");
    line.append(outcome);
    Engine::Log(Engine::LogLevel::Warning, line);
}

}  // namespace Cradlewick::Model
