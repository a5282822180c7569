// One key of the store as the game reads and writes it: the game's own values, damaged ones (reported in
// one line, played as the default, kept until the value in play changes), and missing ones.
#include "model/SavedRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/CachedPreferenceStore.h"
#include "base/PreferenceStore.h"
#include "MemoryPreferencesScope.h"

namespace Cradlewick::Model {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Runs the call with stderr captured and returns what it printed, so an empty string means nothing
// was reported. GoogleTest allows one stderr capture at a time, so the call must not use this
// helper itself.
template <class Call>
std::string StderrOf(Call&& call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

// Counts line breaks rather than pieces of text, so a report counts as one line only through its
// closing break: "a\n" gives 1 and "a" gives 0.
int LinesIn(const std::string& text) {
    int lines = 0;
    for (char ch : text) lines += ch == '\n';
    return lines;
}

TEST(SavedRecordTest, TheGamesOwnValuesReadAndAMissingKeyIsNoDamage) {
    Testing::MemoryPreferencesScope preferences;
    SavedRecord level("Level");
    std::optional<int> read;
    EXPECT_EQ(StderrOf([&] { read = level.ReadInt(0, 3, 0); }), "");
    EXPECT_FALSE(read) << "no key: the starting state";
    EXPECT_FALSE(level.IsKept());

    // Both ends of the range belong to it, so 0 and 3 must come back as they were stored and
    // without a report.
    for (int stored : {0, 3}) {
        Engine::Preferences().SetInt("Level", stored);
        EXPECT_EQ(StderrOf([&] { read = level.ReadInt(0, 3, 0); }), "");
        EXPECT_EQ(read, stored);
    }
    Engine::Preferences().SetString("Text", "00:01:00");
    SavedRecord text("Text");
    EXPECT_EQ(text.ReadText("00:00:00"), "00:01:00");
    EXPECT_FALSE(text.IsKept());
}

TEST(SavedRecordTest, ADamagedValueIsOneLineNamingTheKeyAndTheStoredValue) {
    Testing::MemoryPreferencesScope preferences;
    Engine::Preferences().SetInt("PlayerSpeedRateGUID", 99);
    SavedRecord level("PlayerSpeedRateGUID");
    // Starts with a value in it, so that finding it empty below proves the read returned nothing,
    // not that it was never assigned.
    std::optional<int> read = 0;
    const std::string err = StderrOf([&] { read = level.ReadInt(0, 3, 0); });
    EXPECT_FALSE(read);
    EXPECT_EQ(err,
              "saved \"PlayerSpeedRateGUID\" is damaged: outside 0 to 3 (stored: 99); playing with the "
              "default; the stored value stays until the game's value changes\n");
    EXPECT_TRUE(level.IsKept());
}

TEST(SavedRecordTest, ALongOrMultiLineStoredValueIsCutToOneShortLine) {
    Testing::MemoryPreferencesScope preferences;
    // The break after the colon tests how a line break is printed, and the 500 letters test the
    // cut.
    Engine::Preferences().SetString("MoneyBalance", "{\"_value\":\n1}" + std::string(500, 'x'));
    SavedRecord record("MoneyBalance");
    const std::string err = StderrOf([&] {
        // The read itself succeeds, because the value is a text as expected. Only the code that
        // parses the text can tell that it is bad, and it reports that through Damaged, passing
        // the default again.
        ASSERT_TRUE(record.ReadText("{\"_value\":0}"));
        record.Damaged("not valid JSON", "{\"_value\":0}");
    });
    EXPECT_EQ(LinesIn(err), 1) << err;
    // The break is expected as a backslash and an n, two visible characters, which is what keeps
    // the report on one line.
    EXPECT_THAT(err, StartsWith("saved \"MoneyBalance\" is damaged: not valid JSON (stored: {\"_value\":\\n1}xxx"));
    // The 9 is the length of "(stored: ", so from is the first character of the shown value and to
    // is the first dot after it. Their difference is the shown length without the dots.
    const std::size_t from = err.find("(stored: ") + 9, to = err.find("...);");
    ASSERT_NE(to, std::string::npos) << err;
    EXPECT_LE(to - from, 60u) << "cut to a readable length";
}

// A value of the other kind, or of no kind the game reads (written by some other tool).
TEST(SavedRecordTest, AValueOfAnotherKindIsDamaged) {
    Testing::MemoryPreferencesScope preferences;
    // Each key gets the kind its reader does not expect: a text for the number, a number for the
    // text. The number 60 is a sound value in itself, so only its kind can make it damaged.
    Engine::Preferences().SetString("SessionCount", "many");
    Engine::Preferences().SetInt("AllPlayTime", 60);
    SavedRecord count("SessionCount");
    SavedRecord time("AllPlayTime");
    std::string err = StderrOf([&] {
        EXPECT_FALSE(count.ReadInt(1, 1000, 0));
        EXPECT_FALSE(time.ReadText("00:00:00"));
    });
    EXPECT_THAT(err, HasSubstr("saved \"SessionCount\" is damaged: a text where the game writes a whole number "
                               "(stored: many)"));
    EXPECT_THAT(err, HasSubstr("saved \"AllPlayTime\" is damaged: a number where the game writes a text (stored: 60)"));

    // Starts out with a key that exists but holds neither a number nor a text, a state the SetInt
    // and SetString calls used elsewhere do not produce.
    class ForeignStore final : public Engine::CachedPreferenceStore {
    public:
        ForeignStore() { LoadCached({{"Level", std::monostate{}}}); }

    private:
        std::optional<std::string> Persist(const Batch&) override { return std::nullopt; }
    };
    // The store that was in place is kept and put back at the end of the test, so the foreign one
    // does not stay installed for whatever runs next.
    auto previous = Engine::SetPreferences(std::make_unique<ForeignStore>());
    SavedRecord level("Level");
    err = StderrOf([&] { EXPECT_FALSE(level.ReadInt(0, 3, 0)); });
    // The report has no "(stored: ...)" part here, since an empty variant has nothing to show.
    EXPECT_EQ(err,
              "saved \"Level\" is damaged: a value of another kind where the game writes a whole number; "
              "playing with the default; the stored value stays until the game's value changes\n");
    EXPECT_TRUE(level.IsKept());
    Engine::SetPreferences(std::move(previous));
}

TEST(SavedRecordTest, ADamagedValueStaysUntilAnotherValueIsWritten) {
    Testing::MemoryPreferencesScope preferences;
    Engine::Preferences().SetInt("Level", -3);
    SavedRecord level("Level");
    // The read has to come before the writes: it finds the damage and is given the default 0 that
    // the first write is compared with. Its report is captured and dropped.
    StderrOf([&] { level.ReadInt(0, 3, 0); });

    level.WriteInt(0);  // the default in play, saved again: not the player's change
    EXPECT_EQ(Engine::Preferences().GetInt("Level"), -3);
    level.WriteInt(1);
    EXPECT_EQ(Engine::Preferences().GetInt("Level"), 1);
    EXPECT_FALSE(level.IsKept());
    level.WriteInt(0);  // from now on every write goes through
    EXPECT_EQ(Engine::Preferences().GetInt("Level"), 0);

    // The same rule across kinds: the number 7 under a text key survives a write of the default
    // text, and the first different text replaces it although the kind changes.
    Engine::Preferences().SetInt("Text", 7);
    SavedRecord text("Text");
    StderrOf([&] { text.ReadText("00:00:00"); });
    text.WriteText("00:00:00");
    EXPECT_EQ(Engine::Preferences().GetInt("Text"), 7);
    text.WriteText("00:00:01");
    EXPECT_EQ(Engine::Preferences().GetString("Text"), "00:00:01");
}

}  // namespace
}  // namespace Cradlewick::Model
