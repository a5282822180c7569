// Where events wait before they are sent: in the preference file, in the frame's transaction, bounded.
#include "engine/analytics/AnalyticsTesting.h"
#include "ErrorExpectations.h"
#include "SqliteFile.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Analytics {
namespace {

using namespace std::chrono_literals;
using Engine::Testing::CountWalCommits;
using Engine::Testing::SqliteFile;
using Engine::Testing::TempDirectory;
using Testing::FastOptions;
using Testing::InFrame;
using Testing::InstalledFileStore;
using json = nlohmann::ordered_json;

class AnalyticsOutboxTest : public ::testing::Test {
protected:
    TempDirectory directory;
    const std::filesystem::path file = directory / "prefs.sqlite3";

    // The event types in the file's outbox, oldest first.
    std::vector<std::string> Outbox() {
        std::vector<std::string> types;
        for (const auto& row : SqliteFile(file).Query("SELECT body FROM outbox ORDER BY seq"))
            types.push_back(json::parse(row[0])["event_type"].get<std::string>());
        return types;
    }

    static std::size_t Occurrences(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }
};

TEST_F(AnalyticsOutboxTest, EventsAreKeptInTheFileAcrossARestartWithNoEndpoint) {
    {
        InstalledFileStore store(file);
        Client client(FastOptions());
        std::vector<std::string> queued;
        Subscription onQueued = client.Queued().Subscribe(
            [&](const json& row) { queued.push_back(row["event_type"].get<std::string>()); });
        client.Initialize();
        EXPECT_FALSE(client.IsSending());
        InFrame([&] {
            client.SetUserPropertyOnce("reg_day", "23/12/26");
            client.LogEvent("game_start", {{"count", 1}});
        });
        InFrame([&] { client.LogEvent("play_time", {{"elapsed_minutes", 1}}); });
        EXPECT_EQ(queued, (std::vector<std::string>{"$identify", "game_start", "play_time"}));
    }
    EXPECT_EQ(Outbox(), (std::vector<std::string>{"$identify", "game_start", "play_time"}));
    const json start = json::parse(SqliteFile(file).Query("SELECT body FROM outbox WHERE seq = 2")[0][0]);
    EXPECT_EQ(start["event_properties"], (json{{"count", 1}}));
    EXPECT_EQ(start["insert_id"].get<std::string>().size(), 32u);

    {  // The next run adds to them; nothing is lost or rewritten.
        InstalledFileStore store(file);
        Client client(FastOptions());
        client.Initialize();
        InFrame([&] { client.LogEvent("game_start", {{"count", 2}}); });
    }
    EXPECT_EQ(Outbox(), (std::vector<std::string>{"$identify", "game_start", "play_time", "game_start"}));
}

TEST_F(AnalyticsOutboxTest, AFrameWritesItsEventsWithItsSetsInOneTransactionAndAnAbandonedFrameDropsThem) {
    InstalledFileStore installed(file);
    Client client(FastOptions());
    client.Initialize();
    const int commitsBefore = CountWalCommits(file);
    InFrame([&] {
        Preferences().SetInt("SessionCount", 1);
        client.LogEvent("game_start", {{"count", 1}});
    });
    EXPECT_EQ(CountWalCommits(file), commitsBefore + 1);

    Preferences().BeginFrame();
    Preferences().SetInt("SessionCount", 2);
    client.LogEvent("lost_with_its_frame");
    Preferences().AbandonFrame();
    InFrame([&] { client.LogEvent("play_time", {{"elapsed_minutes", 1}}); });

    // The debug panel's wipe takes the preferences, not the events waiting to be sent.
    Preferences().DeleteAll();
    EXPECT_EQ(Outbox(), (std::vector<std::string>{"game_start", "play_time"}));
    EXPECT_EQ(SqliteFile(file).RowCount(), 0);
}

// Past the limit the oldest go, counted and said once, in the file and in memory alike.
TEST_F(AnalyticsOutboxTest, TheOutboxKeepsTheNewestEventsUpToItsLimitAndSaysSoOnce) {
    ::testing::internal::CaptureStderr();
    {
        InstalledFileStore installed(file);
        ClientOptions options = FastOptions();
        options.outboxLimit = 5;
        Client client(options);
        client.Initialize();
        for (int n = 0; n < 8; ++n) InFrame([&] { client.LogEvent("e" + std::to_string(n)); });
        for (int wait = 0; wait < 500 && client.GetStats().droppedOverflow < 3; ++wait) std::this_thread::sleep_for(10ms);
        EXPECT_EQ(client.GetStats().droppedOverflow, 3u);
        InFrame([&] { client.LogEvent("e8"); });
        for (int wait = 0; wait < 500 && client.GetStats().droppedOverflow < 4; ++wait) std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(Outbox(), (std::vector<std::string>{"e4", "e5", "e6", "e7", "e8"}));

    {  // In memory, with no file store installed.
        ClientOptions options = FastOptions();
        options.outboxLimit = 3;
        Client client(options);
        client.Initialize();
        for (int n = 0; n < 5; ++n) client.LogEvent("m" + std::to_string(n));
        EXPECT_EQ(client.GetStats().droppedOverflow, 2u);
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // Once per client: each is a run of its own.
    EXPECT_EQ(Occurrences(errors, "analytics outbox is full"), 2u) << errors;
}

// Not "soon after" but at every commit: the frame that passes the bound drops the oldest in its own
// transaction, and counts them then, so that nothing is over at any moment, exit included.
TEST_F(AnalyticsOutboxTest, TheFileHoldsNoMoreThanTheLimitAfterEveryFrame) {
    ::testing::internal::CaptureStderr();
    {
        InstalledFileStore installed(file);
        ClientOptions options = FastOptions();
        options.outboxLimit = 5;
        Client client(options);
        client.Initialize();
        for (int n = 0; n < 9; ++n) {
            InFrame([&] {
                client.LogEvent("e" + std::to_string(n));
                if (n == 7) client.LogEvent("e7b");  // two in one frame
            });
            const int queued = n + 1 + (n >= 7 ? 1 : 0);
            EXPECT_EQ(SqliteFile(file).Query("SELECT count(*) FROM outbox")[0][0], std::to_string(std::min(queued, 5)))
                << "after frame " << n;
            EXPECT_EQ(client.GetStats().droppedOverflow, std::uint64_t(std::max(queued - 5, 0))) << "after frame " << n;
        }
    }
    EXPECT_EQ(Outbox(), (std::vector<std::string>{"e5", "e6", "e7", "e7b", "e8"}));
    EXPECT_EQ(Occurrences(::testing::internal::GetCapturedStderr(), "analytics outbox is full"), 1u);
}

TEST_F(AnalyticsOutboxTest, PropertiesThatAreNotAnObjectAreRefused) {
    Client client(FastOptions());
    using Cradlewick::Model::Testing::ExpectArgumentOutOfRange;
    ExpectArgumentOutOfRange([&] { client.LogEvent("bad", json::array({1, 2})); }, "properties");
    ExpectArgumentOutOfRange([&] { client.LogEvent("bad", 3); }, "properties");
    EXPECT_NO_THROW(client.LogEvent("fine", nullptr));
}

}  // namespace
}  // namespace Engine::Analytics
