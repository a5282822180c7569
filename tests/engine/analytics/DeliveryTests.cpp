// Delivery to a real HTTP server on this machine: nothing is lost across an outage, a 500, a 429 and a
// restart of the game, nothing counts twice, and no frame waits for the network.
#include "engine/analytics/AnalyticsTesting.h"
#include "engine/analytics/CollectorServer.h"
#include "SqliteFile.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

namespace Engine::Analytics {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Testing::CollectorServer;
using Testing::FastOptions;
using Testing::InFrame;
using Testing::InstalledFileStore;
using json = CollectorServer::json;

// One run of the game: the file store installed, the client initialised, then shut down at the end.
struct GameRun {
    InstalledFileStore store;
    Client client;
    GameRun(const std::filesystem::path& file, const std::string& endpoint) : store(file), client(FastOptions(endpoint)) {
        client.Initialize();
    }
    ~GameRun() { client.Shutdown(); }
};

void LogNumbered(Client& client, int from, int to) {
    for (int n = from; n < to; ++n) InFrame([&] { client.LogEvent("numbered", {{"n", n}}); });
}

// The "n" of every accepted "numbered" event, in arrival order.
std::multiset<int> NumbersOf(const std::vector<json>& events) {
    std::multiset<int> numbers;
    for (const json& event : events)
        if (event["event_type"] == "numbered") numbers.insert(event["event_properties"]["n"].get<int>());
    return numbers;
}

std::multiset<int> Range(int from, int to) {
    std::multiset<int> numbers;
    for (int n = from; n < to; ++n) numbers.insert(n);
    return numbers;
}

TEST(AnalyticsDeliveryTest, EveryEventArrivesOnceAcrossAnOutageErrorsAndRestartsAndNoFrameWaits) {
    Engine::Testing::TempDirectory directory;
    const std::filesystem::path file = directory / "prefs.sqlite3";
    CollectorServer server;
    server.Start();
    const int port = server.Port();
    const std::string url = server.Url();
    server.Stop();  // the outage: the port refuses connections

    {  // First run, offline all along: everything waits in the outbox.
        GameRun run(file, url);
        InFrame([&] { run.client.SetUserProperty("session_count", 1); });
        LogNumbered(run.client, 0, 10);
        std::this_thread::sleep_for(300ms);  // several failed attempts
    }
    EXPECT_EQ(Engine::Testing::SqliteFile(file).Query("SELECT count(*) FROM outbox")[0][0], "11");

    // The service comes back, but fails the first batch and then asks for a second's patience.
    server.Start(port);
    server.Plan({500});
    server.Plan({429, "1"});
    {  // Second run: sends what the first left, and what it logs itself.
        GameRun run(file, url);
        LogNumbered(run.client, 10, 20);
        ASSERT_TRUE(server.WaitUntil([&] { return NumbersOf(server.Events()).size() >= 20; }))
            << server.Events().size() << " events arrived";

        // Now the server takes 5 s over the next batch, and the game plays on meanwhile.
        server.Plan({200, {}, {}, 5000ms});
        const std::size_t requestsBefore = server.Requests().size();
        InFrame([&] { run.client.LogEvent("numbered", {{"n", 20}}); });
        ASSERT_TRUE(server.WaitUntil([&] { return server.Requests().size() > requestsBefore; }));
        const Clock::time_point stallStart = Clock::now();
        Clock::duration slowestFrame{};
        for (int n = 21; n < 30; ++n) {
            const Clock::time_point start = Clock::now();
            InFrame([&] { run.client.LogEvent("numbered", {{"n", n}}); });
            slowestFrame = std::max(slowestFrame, Clock::now() - start);
            std::this_thread::sleep_for(20ms);
        }
        const Clock::time_point shutdownStart = Clock::now();
        const auto callerTimeBefore = run.client.CallerTime();
        run.client.Shutdown();  // while the batch is still on its way
        const auto shutdown = Clock::now() - shutdownStart;
        // The client's own account of the game thread's time (what --frame-times reports) has the wait
        // for the batch on its way in it: all of the grace, since the answer is seconds away.
        const auto callerTimeInShutdown = run.client.CallerTime() - callerTimeBefore;
        EXPECT_GE(callerTimeInShutdown, FastOptions().shutdownGrace);
        EXPECT_LE(callerTimeInShutdown, shutdown);
        const auto stalled = Clock::now() - stallStart;

        using std::chrono::duration_cast;
        using std::chrono::microseconds;
        std::printf("slowest frame with a log call while the server stalled: %lld us; shutdown: %lld us\n",
                    static_cast<long long>(duration_cast<microseconds>(slowestFrame).count()),
                    static_cast<long long>(duration_cast<microseconds>(shutdown).count()));
        RecordProperty("slowest_frame_us", std::to_string(duration_cast<microseconds>(slowestFrame).count()));
        // Generous bounds: the point is that neither waits for the 5 s answer.
        EXPECT_LT(slowestFrame, 1s);
        EXPECT_LT(shutdown, 2s);
        EXPECT_LT(stalled, 4s) << "the stall ended before the frames were measured";
    }

    {  // Third run: sends what the interrupted one left, no more events of its own.
        GameRun run(file, url);
        ASSERT_TRUE(server.WaitUntil([&] { return NumbersOf(server.Events()).size() >= 30; }))
            << NumbersOf(server.Events()).size() << " numbered events arrived";
    }

    const std::vector<json> events = server.Events();
    // One insert id per event logged: each arrived, none under two ids.
    EXPECT_EQ(NumbersOf(events), Range(0, 30));
    ASSERT_EQ(events.size(), 31u);
    EXPECT_EQ(events[0]["event_type"], "$identify");
    EXPECT_EQ(events[0]["user_properties"], (json{{"$set", {{"session_count", 1}}}}));
    std::set<std::string> devices;
    for (const json& event : events) {
        devices.insert(event["device_id"].get<std::string>());
        EXPECT_GT(event["time"].get<std::int64_t>(), 1'600'000'000'000) << event.dump();
    }
    ASSERT_EQ(devices.size(), 1u) << "the device id is kept across runs";
    EXPECT_GE(devices.begin()->size(), 5u);
    for (const std::string& key : server.ApiKeys()) EXPECT_EQ(key, Testing::ValidKey);

    // The 500 and the 429 were answered, and the Retry-After of one second was waited out.
    const std::vector<CollectorServer::Request> requests = server.Requests();
    const auto tooMany = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.status == 429; });
    ASSERT_NE(tooMany, requests.end());
    ASSERT_NE(tooMany, requests.begin());
    EXPECT_EQ((tooMany - 1)->status, 500);
    ASSERT_NE(tooMany + 1, requests.end());
    EXPECT_GE((tooMany + 1)->at - tooMany->at, 950ms);

    // Everything delivered has left the file.
    EXPECT_EQ(Engine::Testing::SqliteFile(file).Query("SELECT count(*) FROM outbox")[0][0], "0");
}

// Refusals of malformed batches, with the in-memory outbox: a batch too large is split, an event the
// server names as bad is dropped (and said once) while the others go through.
TEST(AnalyticsDeliveryTest, TooLargeBatchesAreSplitAndNamedBadEventsDroppedOnce) {
    CollectorServer server;
    server.SetJudge([](const json& batch) -> CollectorServer::Answer {
        const json& events = batch["events"];
        if (events.size() > 3) return {413};
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i]["event_properties"].value("bad", false))
                return {400, {}, json{{"refused_events", {i}}}.dump()};
        return {200};
    });
    server.Start();

    ::testing::internal::CaptureStderr();
    {
        Client client(FastOptions(server.Url()));
        for (int n = 0; n < 10; ++n) client.LogEvent("numbered", {{"n", n}, {"bad", n == 4 || n == 7}});
        client.Initialize();
        ASSERT_TRUE(server.WaitUntil([&] { return client.GetStats().sent + client.GetStats().droppedRefused >= 10; }))
            << client.GetStats().sent << " sent";
        EXPECT_EQ(client.GetStats().droppedRefused, 2u);
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(NumbersOf(server.Events()), (std::multiset<int>{0, 1, 2, 3, 5, 6, 8, 9}));
    for (const CollectorServer::Request& request : server.Requests()) {
        if (request.status == 200) {
            EXPECT_LE(request.events, 3u);
        }
    }
    std::size_t said = 0;
    for (std::size_t at = errors.find("refused events as malformed"); at != std::string::npos;
         at = errors.find("refused events as malformed", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << errors;
}

// The body of a 2xx answer is not read: however long it is, or if it never ends, the batch counts as
// delivered once the status has arrived, the rest is not downloaded, and the batch is not sent again.
TEST(AnalyticsDeliveryTest, ABatchIsDeliveredOnceItsTwoHundredArrivesWhateverItsBodyDoes) {
    struct Case {
        const char* name;
        std::uint64_t body;
    } cases[] = {{"300 MB", std::uint64_t{300} << 20}, {"endless", CollectorServer::EndlessBody}};
    for (const Case& c : cases) {
        CollectorServer server;
        server.Plan({200, {}, {}, {}, c.body});
        server.Start();
        ClientOptions options = FastOptions(server.Url());
        options.timeouts.total = 3s;  // what an endless body would run into
        Client client(options);
        client.LogEvent("numbered", {{"n", 1}});
        client.Initialize();
        ASSERT_TRUE(server.WaitUntil([&] { return client.GetStats().sent >= 1; }, 10s)) << c.name;
        std::this_thread::sleep_for(200ms);  // time for a second send, were there one
        EXPECT_EQ(server.Requests().size(), 1u) << c.name;
        EXPECT_EQ(client.GetStats().sent, 1u) << c.name;
        // What the socket buffers took before the client hung up; far from the whole body.
        EXPECT_LT(server.MadeUpBytesSent(), std::uint64_t{64} << 20) << c.name;
        client.Shutdown();
    }
}

}  // namespace
}  // namespace Engine::Analytics
