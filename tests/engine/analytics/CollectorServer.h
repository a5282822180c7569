#pragma once
// A stand-in analytics service on 127.0.0.1: takes batches as the real ones do, keeps every event it
// accepted by insert id (so a resend counts once), and answers as the test plans: an error, a 429 with
// Retry-After, a stall, a refusal, a body too long to read.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Analytics::Testing {

class CollectorServer {
public:
    using Clock = std::chrono::steady_clock;
    using json = nlohmann::ordered_json;

    // A made-up body that never ends (sent in chunks until the client hangs up).
    static constexpr std::uint64_t EndlessBody = UINT64_MAX;

    // How to answer one request. An answer with status 200 keeps the batch's events.
    struct Answer {
        Answer(int status = 200, std::string retryAfter = {}, std::string body = {},
               std::chrono::milliseconds stall = {}, std::uint64_t madeUpBody = 0)
            : status(status), retryAfter(std::move(retryAfter)), body(std::move(body)), stall(stall),
              madeUpBody(madeUpBody) {}
        int status;
        std::string retryAfter;  // header value, none when empty
        std::string body;
        std::chrono::milliseconds stall;  // wait this long before answering
        // When not 0, the body instead: this many bytes (Content-Length given) or EndlessBody, made as
        // they are sent, so that a 300 MB answer costs the test no memory.
        std::uint64_t madeUpBody;
    };
    // Decides the answer to a batch no planned answer covers (default: 200).
    using Judge = std::function<Answer(const json& batch)>;

    struct Request {
        Clock::time_point at;
        int status = 0;
        std::size_t events = 0;
    };

    CollectorServer() = default;
    ~CollectorServer() { Stop(); }
    CollectorServer(const CollectorServer&) = delete;
    CollectorServer& operator=(const CollectorServer&) = delete;

    // Listens on `port` (0: any free one) and returns once the server is running.
    void Start(int port = 0) {
        Stop();
        _server = std::make_unique<httplib::Server>();
        _server->Post("/batch", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });
        if (port == 0) {
            _port = _server->bind_to_any_port("127.0.0.1");
        } else {
            ASSERT_TRUE(_server->bind_to_port("127.0.0.1", port)) << "port " << port;
            _port = port;
        }
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server->listen_after_bind(); });
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!_server->is_running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(_server->is_running());
    }

    // Stops listening (the port then refuses connections) and ends any stall at once.
    void Stop() {
        if (!_server) return;
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        _server->stop();
        if (_thread.joinable()) _thread.join();
        _server.reset();
        std::lock_guard lock(_mutex);
        _stopping = false;
    }

    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/batch"; }

    void Plan(Answer answer) {
        std::lock_guard lock(_mutex);
        _planned.push_back(std::move(answer));
    }
    void SetJudge(Judge judge) {
        std::lock_guard lock(_mutex);
        _judge = std::move(judge);
    }

    // The accepted events, one per insert id, in the order they first arrived.
    std::vector<json> Events() const {
        std::lock_guard lock(_mutex);
        return _events;
    }
    std::size_t Deliveries(const std::string& insertId) const {
        std::lock_guard lock(_mutex);
        const auto found = _deliveries.find(insertId);
        return found == _deliveries.end() ? 0 : found->second;
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::vector<std::string> ApiKeys() const {
        std::lock_guard lock(_mutex);
        return _apiKeys;
    }
    // The bytes of made-up bodies the clients took.
    std::uint64_t MadeUpBytesSent() const { return _madeUpBytesSent.load(); }

    // Waits until `condition` (called under no lock) holds or `timeout` passes; returns whether it holds.
    template <class Condition>
    bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(15)) const {
        const auto deadline = Clock::now() + timeout;
        while (!condition()) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    bool WaitForEvents(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(15)) const {
        return WaitUntil([&] { return Events().size() >= count; }, timeout);
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        const json batch = json::parse(request.body, nullptr, false);
        std::unique_lock lock(_mutex);
        Answer answer;
        if (!_planned.empty()) {
            answer = std::move(_planned.front());
            _planned.pop_front();
        } else if (_judge && batch.is_object()) {
            const Judge judge = _judge;
            lock.unlock();
            answer = judge(batch);
            lock.lock();
        }
        if (!batch.is_object() || !batch.contains("events") || !batch["events"].is_array()) answer = Answer(400);
        _requests.push_back({Clock::now(), answer.status, batch.is_object() ? batch.value("events", json::array()).size() : 0});
        if (answer.stall.count() > 0) _changed.wait_for(lock, answer.stall, [&] { return _stopping; });
        if (answer.status == 200) {
            _apiKeys.push_back(batch.value("api_key", ""));
            for (const json& event : batch["events"]) {
                const std::string id = event.value("insert_id", "");
                if (_deliveries[id]++ == 0) _events.push_back(event);
            }
        }
        response.status = answer.status;
        if (!answer.retryAfter.empty()) response.set_header("Retry-After", answer.retryAfter);
        if (answer.madeUpBody == EndlessBody)
            response.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
                return SendMadeUp(sink, kMadeUpChunk);
            });
        else if (answer.madeUpBody > 0)
            response.set_content_provider(static_cast<std::size_t>(answer.madeUpBody), "application/json",
                                          [this](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                              return SendMadeUp(sink, std::min(length, kMadeUpChunk));
                                          });
        else
            response.set_content(answer.body.empty() ? "{}" : answer.body, "application/json");
    }

    // One chunk of a made-up body; false ends the answer (the client has gone, or the server stops).
    bool SendMadeUp(httplib::DataSink& sink, std::size_t bytes) {
        static const std::string chunk(kMadeUpChunk, ' ');
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return false;
        }
        if (!sink.is_writable() || !sink.write(chunk.data(), bytes)) return false;
        _madeUpBytesSent += bytes;
        return true;
    }
    static constexpr std::size_t kMadeUpChunk = 64 * 1024;

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _stopping = false;
    std::deque<Answer> _planned;
    Judge _judge;
    std::vector<json> _events;
    std::map<std::string, std::size_t> _deliveries;
    std::vector<Request> _requests;
    std::vector<std::string> _apiKeys;
    std::atomic<std::uint64_t> _madeUpBytesSent{0};
};

}  // namespace Engine::Analytics::Testing
