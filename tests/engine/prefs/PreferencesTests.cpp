// The game's store accessor and where the game keeps its file by default.
#include "base/MemoryPreferenceStore.h"
#include "base/PreferenceStore.h"
#include "engine/prefs/DefaultPreferencesPath.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include "SqliteFile.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Testing::SqliteFile;
using Testing::TempDirectory;

// Puts back whatever store was installed before the test.
class PreferencesTest : public ::testing::Test {
protected:
    // Taking the installed store out leaves a fresh memory store in its place, so a test starts
    // without keys from earlier ones.
    std::unique_ptr<PreferenceStore> previous = SetPreferences(nullptr);
    ~PreferencesTest() override { SetPreferences(std::move(previous)); }
};

TEST_F(PreferencesTest, InstallingReturnsThePreviousStoreFlushed) {
    TempDirectory directory;
    // The raw pointer is kept only for comparing and stays valid throughout: ownership goes to the
    // installed preferences and then to the returned pointer.
    auto* sqlite = new SqlitePreferenceStore(directory / "prefs.sqlite3");
    SetPreferences(std::unique_ptr<PreferenceStore>(sqlite));
    EXPECT_EQ(&Preferences(), sqlite);

    Preferences().BeginFrame();
    Preferences().SetInt("Tutorial", 1);
    // The frame is still open and the returned store still alive when the file is read below, so
    // neither EndFrame nor the destructor can have written the value; the exchange itself did.
    std::unique_ptr<PreferenceStore> returned = SetPreferences(std::make_unique<MemoryPreferenceStore>());
    EXPECT_EQ(returned.get(), sqlite);
    EXPECT_EQ(SqliteFile(directory / "prefs.sqlite3").Value("Tutorial"), (SqliteFile::Stored{"integer", "1"}));
    EXPECT_FALSE(Preferences().HasKey("Tutorial"));
}

TEST_F(PreferencesTest, InstallingNothingGivesAFreshMemoryStore) {
    Preferences().SetInt("Tutorial", 1);
    PreferenceStore* before = &Preferences();
    // Holding the old store keeps its address in use, so the pointer comparison is meaningful.
    std::unique_ptr<PreferenceStore> returned = SetPreferences(nullptr);
    EXPECT_EQ(returned.get(), before);
    EXPECT_FALSE(Preferences().HasKey("Tutorial"));
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&Preferences()), nullptr);
}

// A session's store stands in front of the set one while it is installed, scopes nest, and each end
// flushes its store and brings back exactly what was there.
TEST_F(PreferencesTest, AnInstalledStoreIsTheGamesForItsScopeAndIsFlushedAtItsEnd) {
    TempDirectory directory;
    Preferences().SetInt("Set", 1);
    PreferenceStore* set = &Preferences();
    SqlitePreferenceStore session(directory / "prefs.sqlite3");
    MemoryPreferenceStore inner;
    {
        InstalledPreferences outer(session);
        EXPECT_EQ(&Preferences(), &session);
        {
            InstalledPreferences nested(inner);
            EXPECT_EQ(&Preferences(), &inner);
        }
        EXPECT_EQ(&Preferences(), &session);
        // Setting a store for code without a session leaves the session's in front.
        std::unique_ptr<PreferenceStore> replaced = SetPreferences(std::make_unique<MemoryPreferenceStore>());
        EXPECT_EQ(replaced.get(), set);
        EXPECT_EQ(&Preferences(), &session);
        SetPreferences(std::move(replaced));
        Preferences().BeginFrame();
        Preferences().SetInt("Tutorial", 1);
    }
    EXPECT_EQ(SqliteFile(directory / "prefs.sqlite3").Value("Tutorial"), (SqliteFile::Stored{"integer", "1"}));
    EXPECT_EQ(&Preferences(), set);
    EXPECT_EQ(Preferences().GetInt("Set"), 1);
}

// Two sessions whose scopes end out of order: the one still open keeps its store, and once both have
// ended no store of theirs is handed out (before, the first to end put back what was there before it,
// and the second then put back the first's freed store).
TEST_F(PreferencesTest, ScopesEndingOutOfOrderNeverHandOutAStoreWhoseScopeEnded) {
    PreferenceStore* set = &Preferences();
    auto first = std::make_unique<MemoryPreferenceStore>();
    auto second = std::make_unique<MemoryPreferenceStore>();
    auto firstScope = std::make_unique<InstalledPreferences>(*first);
    auto secondScope = std::make_unique<InstalledPreferences>(*second);
    firstScope.reset();
    first.reset();
    EXPECT_EQ(&Preferences(), second.get());
    secondScope.reset();
    second.reset();
    EXPECT_EQ(&Preferences(), set);
    Preferences().SetInt("After", 1);  // a freed store here is a use-after-free under ASan
}

// Sets or clears environment variables for one test and restores them.
class Environment {
public:
    void Set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // unset variable is kept as nullopt, apart from an empty one.
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }
    ~Environment() {
        // Newest first, so a variable set twice ends at its first saved value: A changed to B and
        // then C goes back to B, then A.
        for (auto saved = _saved.rbegin(); saved != _saved.rend(); ++saved) Apply(saved->first, saved->second);
    }

private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // Names are kept as bare pointers and must outlive this object, as string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

struct PathCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::string expected;
};
// GoogleTest finds this by argument type and shows the case name as the parameter.
void PrintTo(const PathCase& value, std::ostream* out) { *out << value.name; }

class DefaultPreferencesPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPreferencesPathTest, FollowsTheXdgDataHome) {
    Environment environment;
    environment.Set("HOME", "/home/player");
    environment.Set("XDG_DATA_HOME", GetParam().xdgDataHome);
    EXPECT_EQ(DefaultPreferencesPath("cradlewick"), GetParam().expected);
}

// Only an absolute XDG_DATA_HOME is followed. Unset, empty and the relative "data" all give the
// path under HOME.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPreferencesPathTest,
    ::testing::Values(PathCase{"Set", "/data/xdg", "/data/xdg/cradlewick/prefs.sqlite3"},
                      PathCase{"Unset", std::nullopt, "/home/player/.local/share/cradlewick/prefs.sqlite3"},
                      PathCase{"Empty", "", "/home/player/.local/share/cradlewick/prefs.sqlite3"},
                      PathCase{"Relative", "data", "/home/player/.local/share/cradlewick/prefs.sqlite3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
