/*
 * Turns events and user properties into rows, keeps each in an outbox and has a sender deliver
 * them. A row goes to the preference store's file if CurrentFileStore accepts it, otherwise to the
 * memory outbox. The sender reports how far it has finished with the file, and ReleaseDone passes
 * that mark to the store at the next queued row or at shutdown. Rows can be queued before
 * Initialize, which settles whether to send and which file to read.
 */
#include "engine/analytics/Client.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "base/PreferenceStore.h"
#include "engine/analytics/EventRow.h"
#include "engine/analytics/SqliteOutboxReader.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <stdexcept>
#include <utility>

namespace Engine::Analytics {

ClientOptions ClientOptions::From(const Settings& settings) {
    ClientOptions options;
    options.endpoint = settings.endpoint;
    options.apiKey = settings.apiKey;
    options.endpointVariable = settings.endpointVariable;
    return options;
}

namespace {

// Handed out as a reference to the pointer, so that an Installation can change it; while it is
// null, Default uses its own client.
Installation<Client>*& Installed() {
    static Installation<Client>* top = nullptr;
    return top;
}

// Adds the wall time of one public call of the client to its total (calls do not nest).
class CallTimer {
public:
    explicit CallTimer(std::chrono::nanoseconds& total) : _total(total), _start(std::chrono::steady_clock::now()) {}
    // Adding in the destructor also counts calls that return early or throw.
    ~CallTimer() { _total += std::chrono::steady_clock::now() - _start; }
    CallTimer(const CallTimer&) = delete;
    CallTimer& operator=(const CallTimer&) = delete;

private:
    std::chrono::nanoseconds& _total;
    const std::chrono::steady_clock::time_point _start;
};

}  // namespace

Client& Client::Default() {
    if (const Installation<Client>* installed = Installed()) return installed->Value();
    // The store is made first so that it is destroyed after the client, which hands it its last releases.
    Preferences();
    static Client client(ClientOptions::From(LoadSettings()));
    return client;
}

InstalledClient::InstalledClient(Client& client) : _installation(Installed(), client) {}

// The limit is read from _options because the parameter has been moved from; _options must
// therefore stay declared before _memory.
Client::Client(ClientOptions options) : _options(std::move(options)), _memory(_options.outboxLimit) {}

Client::~Client() { Shutdown(); }

void Client::SetLogging(bool enabled) { _diagnostics->logging = enabled; }

void Client::Initialize(std::string_view apiKey) {
    const CallTimer timed(_callerTime);
    // Only the first call counts: a later one with another key changes nothing, even if the first
    // ended without sending.
    if (_initialized) return;
    _initialized = true;
    // A key passed by the caller takes precedence over the one in the options.
    const std::string key(apiKey.empty() ? std::string_view(_options.apiKey) : apiKey);

    // The checks run in order and report only the first obstacle; only the last branch can turn
    // sending on.
    if (_options.endpoint.empty()) {
        if (_diagnostics->logging && _options.endpointVariable.empty())
            Log(LogLevel::Info, "analytics: no endpoint set; events are only kept");
        else if (_diagnostics->logging)
            LogFormat(LogLevel::Info, "analytics: no endpoint set (%s); events are only kept",
                      _options.endpointVariable.c_str());
    } else if (!IsValidEndpoint(_options.endpoint)) {
        Log(LogLevel::Warning, "the analytics endpoint is not an http:// or https:// URL; events are only kept");
    } else if (!IsValidApiKey(key)) {
        // Never the key itself, not even a part of it.
        LogFormat(LogLevel::Warning,
                  "the analytics API key is %s, not 32 lowercase hexadecimal characters; events are "
                  "only kept",
                  key.empty() ? "missing" : "malformed");
    } else {
        // A build under node has neither libcurl nor the browser's fetch: events wait in the outbox there.
        _sending = Sender::CanSendHere();
        if (!_sending) Log(LogLevel::Info, "analytics: this build does not send here; events are only kept");
    }

    SqlitePreferenceStore* store = dynamic_cast<SqlitePreferenceStore*>(&Preferences());
    // Fixes the file for this run. With no file outbox the path is left alone, and an empty path
    // later means there is nothing to release.
    if (store && store->HasOutbox()) _outboxFile = store->Path();
    if (!_sending) return;  // the outboxes keep their bound themselves

    SenderOptions sender;
    sender.endpoint = _options.endpoint;
    sender.apiKey = key;
    // Without a file the device id is random and made afresh for this client.
    sender.deviceId = _outboxFile.empty() ? RandomHexId() : LoadOrCreateDeviceId(_outboxFile);
    sender.maxBatchEvents = _options.maxBatchEvents;
    sender.maxBatchBytes = _options.maxBatchBytes;
    sender.backoffBase = _options.backoffBase;
    sender.backoffMax = _options.backoffMax;
    sender.retryAfterCap = _options.retryAfterCap;
    sender.idlePoll = _options.idlePoll;
    sender.timeouts = _options.timeouts;
    _sender = std::make_unique<Sender>(std::move(sender), _memory, _outboxFile, *_diagnostics);
}

void Client::SetUserPropertyOnce(std::string_view name, std::string_view value) {
    const CallTimer timed(_callerTime);
    // The time and id are taken now, so a row delivered much later still carries the moment of the
    // call.
    Queue(IdentifyRow("$setOnce", name, value, EpochMilliseconds(), RandomHexId()));
}

void Client::SetUserProperty(std::string_view name, int value) {
    const CallTimer timed(_callerTime);
    Queue(IdentifyRow("$set", name, value, EpochMilliseconds(), RandomHexId()));
}

void Client::LogEvent(std::string_view name, const nlohmann::ordered_json& properties) {
    const CallTimer timed(_callerTime);
    // Null counts as no properties and becomes an empty object below; an array, string or number
    // throws before anything is queued.
    if (!properties.is_object() && !properties.is_null())
        throw Cradlewick::Model::ArgumentOutOfRangeError("properties");
    Queue(EventRow(name, properties.is_null() ? nlohmann::ordered_json::object() : properties, EpochMilliseconds(),
                   RandomHexId()));
}

void Client::Shutdown() {
    const CallTimer timed(_callerTime);
    // Makes a second call harmless, including the destructor's after an explicit Shutdown.
    if (!_sender) return;
    // Stopped before the release below, so that the mark read there includes what was finished
    // during the grace period.
    _sender->Stop(_options.shutdownGrace);
    // Again even if handed over before: the frame that carried it may have been abandoned.
    _released = 0;
    // Needs the sender still alive, since the mark comes from it; hence the reset follows.
    ReleaseDone();
    _sender.reset();
    _sending = false;
}

Client::Stats Client::GetStats() const {
    // The counters are loaded one after another, so they need not belong to a single instant while
    // sending goes on.
    return {_diagnostics->sent.load(), _diagnostics->droppedOverflow.load(), _diagnostics->droppedRefused.load()};
}

SqlitePreferenceStore* Client::CurrentFileStore() const {
    // The store is looked up on every call, and one of another kind gives null, which sends the
    // row to memory.
    auto* store = dynamic_cast<SqlitePreferenceStore*>(&Preferences());
    if (!store || !store->HasOutbox()) return nullptr;
    // Before Initialize any file keeps the events for a later run; after it, only the file this run reads.
    if (_initialized && store->Path() != _outboxFile) return nullptr;
    return store;
}

void Client::Queue(const nlohmann::ordered_json& row) {
    // Finished rows are handed back before the limit is applied and the new row added.
    ReleaseDone();
    if (SqlitePreferenceStore* store = CurrentFileStore()) {
        // The callback copies the diagnostics pointer and the limit instead of capturing `this`,
        // so it does not reach through the client when the store runs it.
        store->BoundOutbox(_options.outboxLimit, [diagnostics = _diagnostics, limit = _options.outboxLimit](
                                                     std::size_t dropped) { diagnostics->Overflowed(dropped, limit); });
        store->AppendToOutbox(DumpRow(row));
    } else if (const std::size_t dropped = _memory.Append(DumpRow(row))) {
        _diagnostics->Overflowed(dropped, _options.outboxLimit);
    }
    if (_sender) _sender->Wake();
    // Raised last, so a handler sees a row that has already been handed to an outbox.
    _queued.Raise(row);
}

void Client::ReleaseDone() {
    if (!_sender || _outboxFile.empty()) return;
    const std::int64_t done = _sender->FileDoneThrough();
    // The mark only moves forward: with _released at 40, a mark of 40 does nothing and 45 releases
    // everything through 45.
    if (done <= _released) return;
    SqlitePreferenceStore* store = CurrentFileStore();
    // If another store is current, _released stays as it is, so the same release is tried again on
    // a later call.
    if (!store) return;
    store->ReleaseOutboxThrough(done);
    _released = done;
}

}  // namespace Engine::Analytics
