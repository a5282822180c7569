#pragma once
// One key of the preference store as the game reads and writes it, telling the game's own records from
// damaged ones. A value the game itself cannot have written there (another kind of value, a number out
// of the range the reader gives, a text its reader refuses) is damaged:
//   - it is reported once, in one logged line (Log.h) that names the key and quotes the stored value (cut);
//   - the reader plays on with its default, the value in play it hands over;
//   - the stored value is left alone: a write of that same value in play is skipped, and the first write
//     of another value (the player's own change) replaces the damaged record and ends the keeping.
// A record whose reader replaces a damaged value at once (a count of starts) gives the outcome its line
// says instead.
// A missing key is not damaged: it is the starting state.
#include <optional>
#include <string>
#include <string_view>

namespace Cradlewick::Model {

class SavedRecord {
public:
    explicit SavedRecord(std::string key);
    // `outcomeWhenDamaged`: what the report says the game does about a damaged value.
    SavedRecord(std::string key, std::string outcomeWhenDamaged);

    const std::string& Key() const { return _key; }
    // The stored value is damaged and kept until another value is written.
    bool IsKept() const { return _keptInPlay.has_value(); }

    // The int under the key when it is one from `min` to `max`. Nothing when the key is missing, or when
    // it is damaged: then `inPlay` is what the caller goes on with.
    std::optional<int> ReadInt(int min, int max, int inPlay);
    // The text under the key. Nothing when the key is missing, or when it holds another kind of value
    // (damaged, `inPlay` written as the game would write it goes on).
    std::optional<std::string> ReadText(std::string_view inPlay);
    // The text ReadText returned turned out damaged (`why`): reported and kept, `inPlay` goes on.
    void Damaged(std::string_view why, std::string_view inPlay);

    // Writes unless the stored value is kept and `value` is still the value in play.
    void WriteInt(int value);
    void WriteText(std::string_view text);

private:
    void Keep(std::string_view why, std::optional<std::string_view> stored, std::string_view inPlay);
    bool Skips(std::string_view written);

    std::string _key;
    std::string _outcome;
    // The stored value as read, quoted in a report.
    std::string _stored;
    // While the stored value is damaged: the value in play as the game writes it (a text, or an int in
    // decimal).
    std::optional<std::string> _keptInPlay;
};

// The one line of a stored value that does not read (`why`), with what the game does about it
// (`outcome`), logged (Log.h): `saved "<key>" <why> (stored: <value, cut to one short line>); <outcome>`.
// Without `stored` (a value of no kind the game reads) the parenthesis is left out.
void ReportStoredValue(std::string_view key, std::string_view why, std::optional<std::string_view> stored,
                       std::string_view outcome);

}  // namespace Cradlewick::Model
