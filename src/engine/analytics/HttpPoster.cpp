// libcurl's poster (libcurl loaded at run time); the browser build has none (HttpPosterUnavailable.cpp).
#ifndef __EMSCRIPTEN__
#include "engine/analytics/HttpPoster.h"

#include "engine/analytics/Backoff.h"
#include "engine/analytics/CollectorAnswer.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace Engine::Analytics {
namespace {

constexpr std::size_t MaxKeptAnswer = 64 * 1024;
// How long one wait inside a transfer may last before the abort flag is looked at again (a wake-up cuts it short).
constexpr int PollMs = 200;

// libcurl, loaded by the first poster: a game without analytics settings (which never makes one) never
// maps it, nor the TLS, Kerberos and LDAP libraries it brings, most of what a start would otherwise load.
struct CurlLibrary {
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_getdate) getdate = nullptr;
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    bool loaded = false;
};

template <class Function>
bool Find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// Loaded and initialised once, for the process; never unloaded (its global state lives until exit).
const CurlLibrary& Curl() {
    static const CurlLibrary curl = [] {
        CurlLibrary library;
        void* handle = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!handle) return library;
        library.loaded = Find(handle, "curl_getdate", library.getdate) &&
                         Find(handle, "curl_easy_cleanup", library.easy_cleanup) &&
                         Find(handle, "curl_easy_getinfo", library.easy_getinfo) &&
                         Find(handle, "curl_easy_init", library.easy_init) &&
                         Find(handle, "curl_easy_reset", library.easy_reset) &&
                         Find(handle, "curl_easy_setopt", library.easy_setopt) &&
                         Find(handle, "curl_easy_strerror", library.easy_strerror) &&
                         Find(handle, "curl_global_init", library.global_init) &&
                         Find(handle, "curl_multi_add_handle", library.multi_add_handle) &&
                         Find(handle, "curl_multi_cleanup", library.multi_cleanup) &&
                         Find(handle, "curl_multi_info_read", library.multi_info_read) &&
                         Find(handle, "curl_multi_init", library.multi_init) &&
                         Find(handle, "curl_multi_perform", library.multi_perform) &&
                         Find(handle, "curl_multi_poll", library.multi_poll) &&
                         Find(handle, "curl_multi_remove_handle", library.multi_remove_handle) &&
                         Find(handle, "curl_multi_wakeup", library.multi_wakeup) &&
                         Find(handle, "curl_slist_append", library.slist_append) &&
                         Find(handle, "curl_slist_free_all", library.slist_free_all);
        if (library.loaded) library.global_init(CURL_GLOBAL_DEFAULT);
        return library;
    }();
    return curl;
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }
CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }

// Keeps at most MaxKeptAnswer bytes but reports all of them as taken, because libcurl fails a
// transfer whose callback returns a smaller count. With 65000 bytes held and 1000 arriving, 536
// are appended and 1000 returned.
size_t KeepAnswer(char* data, size_t size, size_t count, void* user) {
    auto* answer = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    answer->append(data, std::min(bytes, MaxKeptAnswer - std::min(MaxKeptAnswer, answer->size())));
    return bytes;
}

// What the header callback of one transfer works on.
struct AnswerHeaders {
    CURL* easy;
    std::optional<std::chrono::milliseconds>* retryAfter;
    bool delivered = false;  // a 2xx status and its headers have arrived
};

bool EndsTheHeaders(std::string_view line) { return line == "\r\n" || line == "\n"; }

// Once a 2xx answer's headers are in, the batch is delivered whatever the body (never read) does: a
// body known to be short is read to its end, which keeps the connection for the next batch; any other
// (no length, or long) is cut off at once, so a huge or endless one costs nothing and never runs into
// the timeout.
size_t KeepHeader(char* data, size_t size, size_t count, void* user) {
    auto& answer = *static_cast<AnswerHeaders*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (EndsTheHeaders(line)) {
        long status = 0;
        Curl().easy_getinfo(answer.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status >= 300) return bytes;  // an interim 1xx, or an answer whose body is read
        answer.delivered = true;
        curl_off_t length = -1;
        Curl().easy_getinfo(answer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        const bool shortBody = length >= 0 && static_cast<std::uint64_t>(length) <= MaxKeptAnswer;
        return shortBody ? bytes : 0;  // 0 ends the transfer (as a write error)
    }
    if (const std::optional<std::string_view> value = RetryAfterValue(line))
        *answer.retryAfter = ParseRetryAfter(*value, std::chrono::system_clock::now());
    return bytes;
}

bool IsLoopbackUrl(std::string_view url) {
    const std::size_t start = url.find("://");
    if (start == std::string_view::npos) return false;
    std::string_view host = url.substr(start + 3);
    // The path and query go before the user part is looked for, so that an @ in them is not taken
    // for its end.
    host = host.substr(0, host.find_first_of("/?#"));
    host = host.substr(host.rfind('@') == std::string_view::npos ? 0 : host.rfind('@') + 1);
    return host.starts_with("127.0.0.1") || host.starts_with("localhost") || host.starts_with("[::1]");
}

}  // namespace

std::time_t CurlGetDate(const char* text) { return Curl().loaded ? Curl().getdate(text, nullptr) : -1; }

HttpPoster::HttpPoster(Timeouts timeouts) : _timeouts(timeouts) {
    if (!Curl().loaded) return;
    _multi = Curl().multi_init();
    _easy = Curl().easy_init();
}

HttpPoster::~HttpPoster() {
    if (_easy) Curl().easy_cleanup(Easy(_easy));
    if (_multi) Curl().multi_cleanup(Multi(_multi));
}

void HttpPoster::Abort() {
    _aborted.store(true);
    if (_multi) Curl().multi_wakeup(Multi(_multi));
}

HttpResult HttpPoster::Post(const std::string& url, const std::string& body) {
    HttpResult result;
    if (!_multi || !_easy) {
        result.error = Curl().loaded ? "libcurl could not be initialised" : "libcurl could not be loaded";
        return result;
    }
    if (_aborted.load()) {
        result.kind = HttpResult::Kind::Aborted;
        return result;
    }
    CURL* easy = Easy(_easy);
    Curl().easy_reset(easy);
    curl_slist* headers = nullptr;
    headers = Curl().slist_append(headers, "Content-Type: application/json");
    headers = Curl().slist_append(headers, "Accept: application/json");
    headers = Curl().slist_append(headers, "Expect:");  // no 100-continue round trip for larger batches
    Curl().easy_setopt(easy, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    Curl().easy_setopt(easy, CURLOPT_POST, 1L);
    Curl().easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_timeouts.connect.count()));
    Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeouts.total.count()));
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepAnswer);
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &result.body);
    AnswerHeaders answer{easy, &result.retryAfter};
    Curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, KeepHeader);
    Curl().easy_setopt(easy, CURLOPT_HEADERDATA, &answer);
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A proxy from the environment is honoured, but never for a server on this machine.
    if (IsLoopbackUrl(url)) Curl().easy_setopt(easy, CURLOPT_NOPROXY, "*");

    Curl().multi_add_handle(Multi(_multi), easy);
    int running = 1;
    bool aborted = false;
    while (true) {
        if (Curl().multi_perform(Multi(_multi), &running) != CURLM_OK || running == 0) break;
        if ((aborted = _aborted.load())) break;
        Curl().multi_poll(Multi(_multi), nullptr, 0, PollMs, nullptr);
        if ((aborted = _aborted.load())) break;
    }
    CURLcode code = CURLE_OK;
    bool finished = false;
    int queued = 0;
    while (CURLMsg* message = Curl().multi_info_read(Multi(_multi), &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
            code = message->data.result;
            finished = true;
        }
    }
    Curl().multi_remove_handle(Multi(_multi), easy);
    Curl().slist_free_all(headers);

    if (answer.delivered) {
        // However the transfer ended after a 2xx (cut off on purpose, a stall in the body, an abort).
        result.kind = HttpResult::Kind::Response;
        Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    } else if (aborted && !finished) {
        result.kind = HttpResult::Kind::Aborted;
    } else if (!finished || code != CURLE_OK) {
        result.kind = HttpResult::Kind::NetworkError;
        result.error = finished ? Curl().easy_strerror(code) : "the transfer did not finish";
    } else {
        result.kind = HttpResult::Kind::Response;
        Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    }
    return result;
}

}  // namespace Engine::Analytics

#endif  // __EMSCRIPTEN__
