#pragma once
// The product-analytics client the game talks to: user properties and events, fire-and-forget. Nothing it
// does can fail the game or make a frame wait: events are queued durably and sent by a thread of its own.
//
//   Client& analytics = Client::Default();              // the session's client
//   analytics.SetLogging(true);
//   analytics.Initialize(apiKey);                         // or Initialize() for the key from the settings
//   analytics.SetUserPropertyOnce("reg_day", "23/12/26");
//   analytics.SetUserProperty("session_count", 3);
//   analytics.LogEvent("game_start", {{"count", 3}});
//
// Where events wait. When the preference store (Engine::Preferences()) is an SqlitePreferenceStore, each
// event is a row of the outbox table in the same file, appended in the same transaction as the frame's
// preference sets: it survives going offline, a restart and a kill, and goes with the frame when the frame
// is abandoned. Otherwise (the in-memory store of tests, a run that saves nothing) it waits in memory for
// as long as the process runs, and an abandoned frame does not take it back. Which one is fixed by
// Initialize: the file store installed then, if any. Either way at most `outboxLimit` events wait, at
// every moment: the append that passes the bound drops the oldest (in the file, in the same transaction),
// counted and said once.
//
// Where they go. With a valid endpoint and API key (Settings.h), the sender posts them in batches; without,
// they only gather, so the game works with no settings at all. Each event carries an insert id and its
// time, so a resend is harmless (docs/analytics.md).
//
// Threads: every call on the game's thread (the one that runs the frames and owns the preference store).
#include "base/Event.h"
#include "base/Installation.h"
#include "engine/analytics/HttpPoster.h"
#include "engine/analytics/MemoryOutbox.h"
#include "engine/analytics/Sender.h"
#include "engine/analytics/Settings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class SqlitePreferenceStore;
}

namespace Engine::Analytics {

struct ClientOptions {
    std::string endpoint;  // see Settings
    std::string endpointVariable;  // named by the notice that no endpoint is set; empty: none
    std::string apiKey;    // used when Initialize is given none
    std::size_t outboxLimit = 10000;
    std::size_t maxBatchEvents = 500;         // the services take up to about 2000
    std::size_t maxBatchBytes = 512 * 1024;   // and up to about 1 MB a request
    std::chrono::milliseconds backoffBase{1000};
    std::chrono::milliseconds backoffMax{std::chrono::minutes(5)};
    std::chrono::milliseconds retryAfterCap{std::chrono::hours(1)};  // a longer Retry-After is cut to this
    std::chrono::milliseconds idlePoll{1000};
    std::chrono::milliseconds shutdownGrace{500};  // how long Shutdown lets a batch on its way finish
    HttpPoster::Timeouts timeouts;

    static ClientOptions From(const Settings& settings);
};

class Client {
public:
    // The client of the running game session (InstalledClient), else one for code that runs without a
    // session (tests, tools): made on first use with the options of LoadSettings(), shut down at exit,
    // before the preference store goes.
    static Client& Default();

    explicit Client(ClientOptions options = {});
    // Shutdown().
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The client's own notices on stderr (where it sends, losing and finding the server). Notices about
    // lost events and bad settings are printed either way.
    void SetLogging(bool enabled);
    // Checks the settings and starts sending. `apiKey` empty: the key from the settings. A key that is not
    // 32 lowercase hexadecimal characters is refused (said once, never printed): events are then kept,
    // not sent. Later calls do nothing (a reloaded scene initialises the same client again).
    void Initialize(std::string_view apiKey = {});

    // Queued as "$identify" updates: set once keeps the first value the service sees.
    void SetUserPropertyOnce(std::string_view name, std::string_view value);
    void SetUserProperty(std::string_view name, int value);
    // `properties` must be an object (of integers and strings, as the game sends); throws
    // ArgumentOutOfRangeError("properties") otherwise.
    void LogEvent(std::string_view name,
                  const nlohmann::ordered_json& properties = nlohmann::ordered_json::object());

    // Lets a batch on its way finish for at most shutdownGrace, stops the sender and hands the store the
    // last rows done with. Events not sent stay in the outbox (in memory: are lost). Then the client only
    // queues. Safe to call twice.
    void Shutdown();

    struct Stats {
        std::uint64_t sent = 0;             // events the server accepted (resends counted again)
        std::uint64_t droppedOverflow = 0;  // oldest events dropped past the outbox limit
        std::uint64_t droppedRefused = 0;   // events given up as malformed
    };
    Stats GetStats() const;
    // Wall time spent in this client's calls so far, on the caller's (the game's) thread: building and
    // queueing rows, handing rows back to the store, waking, starting and stopping the sender. A runner
    // reads it around each frame to show that no frame waits on the network.
    std::chrono::nanoseconds CallerTime() const { return _callerTime; }
    // Raised on the game's thread with each row as it is queued (docs/analytics.md shows the rows; the
    // device id is added at sending): lets tests and tools see what the game reports.
    Observable<const nlohmann::ordered_json&>& Queued() { return _queued; }
    bool IsInitialized() const { return _initialized; }
    bool IsSending() const { return _sending; }

private:
    void Queue(const nlohmann::ordered_json& row);
    // The file store whose outbox is in use now, or null for the memory outbox.
    SqlitePreferenceStore* CurrentFileStore() const;
    void ReleaseDone();

    const ClientOptions _options;
    // Shared with the file store, which counts the events its bound drops after the client may be gone.
    const std::shared_ptr<Diagnostics> _diagnostics = std::make_shared<Diagnostics>();
    MemoryOutbox _memory;
    std::filesystem::path _outboxFile;  // fixed by Initialize; empty: the memory outbox
    std::int64_t _released = 0;
    bool _initialized = false, _sending = false;
    std::chrono::nanoseconds _callerTime{0};
    Event<const nlohmann::ordered_json&> _queued;
    std::unique_ptr<Sender> _sender;  // last: it refers to the members above
};

// Makes a client its owner keeps (a game session) the one Client::Default() returns for the scope of this
// object; at its end the newest client still installed is returned again (Installation.h: scopes may also
// end out of order). Main thread only.
class InstalledClient {
public:
    explicit InstalledClient(Client& client);
    InstalledClient(const InstalledClient&) = delete;
    InstalledClient& operator=(const InstalledClient&) = delete;

private:
    Installation<Client> _installation;
};

}  // namespace Engine::Analytics
