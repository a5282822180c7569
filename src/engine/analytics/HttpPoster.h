#pragma once
// One HTTP(S) POST at a time over libcurl, abortable from another thread at once (a shutdown must not wait
// for a slow server). Owned and used by the sender's thread; Abort() may be called from any thread.
//
// A 2xx answer is a Response as soon as its status and headers are in, however the transfer ends after
// them: its body is never needed, so one that is long, has no length or never ends is cut off there.
//
// Nothing sent or received is ever logged: the body carries the API key.
#include <atomic>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace Engine::Analytics {

struct HttpResult {
    enum class Kind {
        Response,      // the server answered; see status
        NetworkError,  // no answer: refused, unreachable, timed out, TLS failure...
        Aborted,       // Abort() was called
    };
    Kind kind = Kind::NetworkError;
    long status = 0;
    std::string body;  // the first bytes of the answer (for the names of refused events); after a 2xx, maybe none
    std::optional<std::chrono::milliseconds> retryAfter;
    std::string error;  // for a network error: libcurl's description, without the request
};

class HttpPoster {
public:
    struct Timeouts {
        std::chrono::milliseconds connect{5000};
        std::chrono::milliseconds total{15000};
    };

    explicit HttpPoster(Timeouts timeouts);
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    // Sends `body` as application/json and waits for the answer, the timeout or Abort().
    HttpResult Post(const std::string& url, const std::string& body);
    // Ends the current Post (and every later one) with Kind::Aborted. Thread-safe.
    void Abort();

private:
    Timeouts _timeouts;
    void* _multi = nullptr;  // CURLM*, kept out of the header
    void* _easy = nullptr;   // CURL*, reused so that the connection stays open between batches
    std::atomic<bool> _aborted{false};
};

#ifndef __EMSCRIPTEN__
// libcurl's reading of a date in any format HTTP has had (curl_getdate); -1 when it cannot be read, or
// libcurl cannot be loaded.
std::time_t CurlGetDate(const char* text);
#endif

}  // namespace Engine::Analytics
