// What every backend must do alike: the in-memory store stands in for the file in the other tests, so it
// must not behave differently.
#include "base/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {
namespace {

using Testing::TempDirectory;

// The fixture uses each backend as a plain type with Open and Reopen and no common base class, so
// another backend needs both, with these signatures.
struct MemoryBackend {
    std::unique_ptr<PreferenceStore> Open() { return std::make_unique<MemoryPreferenceStore>(); }
    // Memory has no storage to come back from: the same store goes on.
    void Reopen(std::unique_ptr<PreferenceStore>&) {}
};

struct SqliteBackend {
    // Kept in the backend, not in the store, so the path stays the same across Reopen and the
    // second store opens the file that the first one wrote.
    TempDirectory directory;
    std::unique_ptr<PreferenceStore> Open() {
        return std::make_unique<SqlitePreferenceStore>(directory / "prefs.sqlite3");
    }
    void Reopen(std::unique_ptr<PreferenceStore>& store) {
        // Assigning Open() directly would build the new store before destroying the old one,
        // leaving two stores on one file for a moment. Resetting first ends the old one, so what
        // is read afterwards comes from the file.
        store.reset();
        store = Open();
    }
};

template <class Backend>
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Must stay above `store`: members are initialized in this order, and Open() needs the
    // backend. They are destroyed in reverse, so the store is gone before the directory it writes
    // to.
    Backend backend;
    std::unique_ptr<PreferenceStore> store = backend.Open();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) {
        // Every type other than MemoryBackend is named "Sqlite", so a third backend needs a case
        // of its own here.
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PreferenceStoreTest, Backends, BackendNames);

TYPED_TEST(PreferenceStoreTest, MissingKeyReadsAsTheDefault) {
    PreferenceStore& store = *this->store;
    EXPECT_FALSE(store.HasKey("MoneyBalance"));
    EXPECT_EQ(store.GetInt("MoneyBalance"), 0);
    EXPECT_EQ(store.GetInt("MoneyBalance", 7), 7);
    EXPECT_EQ(store.GetString("MoneyBalance"), "");
    EXPECT_EQ(store.GetString("MoneyBalance", "none"), "none");
}

TYPED_TEST(PreferenceStoreTest, SetValuesAreReadBackAtOnceAndAfterReopening) {
    PreferenceStore& before = *this->store;
    before.SetString("MoneyBalance", R"({"_value":350})");
    before.SetInt("MotherSpeedRateGUID", 2);
    before.SetString("RegDay", "");
    before.SetInt("SessionCount", 1);
    before.SetInt("SessionCount", 2);
    // The first pass reads the values just set. The Reopen at its end makes the second pass read
    // what came back from storage.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "at once" : "after reopening");
        // Fetched anew in each pass, because Reopen may destroy the store that an earlier
        // reference, such as `before`, points to.
        PreferenceStore& store = *this->store;
        EXPECT_EQ(store.GetString("MoneyBalance"), R"({"_value":350})");
        EXPECT_EQ(store.GetInt("MotherSpeedRateGUID"), 2);
        EXPECT_EQ(store.GetInt("SessionCount"), 2);
        // An empty text is a value: the key exists.
        EXPECT_TRUE(store.HasKey("RegDay"));
        // The default differs from the stored text, so a store that took empty for missing would
        // return "unset" and fail.
        EXPECT_EQ(store.GetString("RegDay", "unset"), "");
        this->backend.Reopen(this->store);
    }
}

TYPED_TEST(PreferenceStoreTest, AKeyOfTheOtherKindReadsAsTheDefault) {
    PreferenceStore& store = *this->store;
    store.SetString("Text", "5");
    store.SetInt("Number", 5);
    // The text "5" is not converted to a number: the caller gets its default, -1.
    EXPECT_EQ(store.GetInt("Text", -1), -1);
    EXPECT_EQ(store.GetString("Number", "default"), "default");
    EXPECT_TRUE(store.HasKey("Text"));
    EXPECT_TRUE(store.HasKey("Number"));

    // A set replaces the kind as well as the value.
    store.SetInt("Text", 9);
    store.SetString("Number", "nine");
    this->backend.Reopen(this->store);
    EXPECT_EQ(this->store->GetInt("Text"), 9);
    EXPECT_EQ(this->store->GetString("Number"), "nine");
    // The 9 set above has replaced the text "5", so reading a string finds none and gives the
    // default.
    EXPECT_EQ(this->store->GetString("Text", "default"), "default");
}

TYPED_TEST(PreferenceStoreTest, DeleteAllRemovesEveryKeyAndLaterSetsStay) {
    PreferenceStore& store = *this->store;
    store.SetInt("Tutorial", 1);
    store.SetString("MoneyBalance", R"({"_value":10})");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Tutorial"));
    EXPECT_FALSE(store.HasKey("MoneyBalance"));

    store.BeginFrame();
    // Order inside a frame counts: DeleteAll drops this earlier set, while the Tutorial set that
    // follows it must survive the reopening.
    store.SetInt("SessionCount", 4);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("SessionCount"));
    store.SetInt("Tutorial", 1);
    store.EndFrame();
    this->backend.Reopen(this->store);
    EXPECT_FALSE(this->store->HasKey("SessionCount"));
    EXPECT_FALSE(this->store->HasKey("MoneyBalance"));
    EXPECT_EQ(this->store->GetInt("Tutorial"), 1);
}

TYPED_TEST(PreferenceStoreTest, InsideAFrameEveryReadSeesTheSetsAtOnce) {
    PreferenceStore& store = *this->store;
    store.BeginFrame();
    store.SetInt("PlayerSpeedRateGUID", 1);
    EXPECT_TRUE(store.HasKey("PlayerSpeedRateGUID"));
    EXPECT_EQ(store.GetInt("PlayerSpeedRateGUID"), 1);
    store.SetInt("PlayerSpeedRateGUID", 2);
    EXPECT_EQ(store.GetInt("PlayerSpeedRateGUID"), 2);
    store.EndFrame();
    EXPECT_EQ(store.GetInt("PlayerSpeedRateGUID"), 2);
}

// Keys and values go to storage as they are: nothing is quoted, cut or reinterpreted on the way.
TYPED_TEST(PreferenceStoreTest, UnusualKeysAndValuesComeBackUnchanged) {
    // The length is given because construction from a bare literal would stop at the zero byte and
    // keep only "a".
    const std::string nul("a\0b", 3);
    const std::string texts[] = {
        "it's", "'); DROP TABLE prefs; --", "\"quoted\"", "zone-\xC3\xA9\xE2\x82\xAC", nul, "",
        std::string(100000, 'x'),
    };
    const int numbers[] = {INT_MIN, -1, 0, INT_MAX};
    PreferenceStore& store = *this->store;
    store.BeginFrame();
    for (const std::string& text : texts) store.SetString("key " + text, "value " + text);
    for (const int number : numbers) store.SetInt(std::to_string(number), number);
    store.EndFrame();

    this->backend.Reopen(this->store);
    for (const std::string& text : texts) EXPECT_EQ(this->store->GetString("key " + text), "value " + text);
    // 42 is not among the numbers, so a lost key cannot pass for a stored value, not even for 0,
    // which GetInt gives by default.
    for (const int number : numbers) EXPECT_EQ(this->store->GetInt(std::to_string(number), 42), number);
}

}  // namespace
}  // namespace Engine
