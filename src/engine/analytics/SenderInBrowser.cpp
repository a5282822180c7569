// The sender in a page: the same batches, insert ids, back-off and answers as the thread's (Sender.cpp),
// each batch one fetch of the browser's, each wait one of the page's timers, all on the game's thread
// between frames. The collector must allow the page's origin (CORS) and expose Retry-After (docs/web.md).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdint>
#include <cstdlib>
#include <map>

#include "base/Log.h"
#include "engine/analytics/Backoff.h"
#include "engine/analytics/Sender.h"
#include "engine/analytics/Settings.h"

// kind: 0 an answer, 1 no answer (refused, unreachable, timed out, not allowed by CORS). The strings
// are made with _malloc and freed by the game.
// clang-format off
EM_JS(void, cradlewick_fetch_post, (int id, const char* url, const char* body, int timeoutMs), {
    const fetches = Module.cradlewickFetches = Module.cradlewickFetches || {};
    const controller = new AbortController();
    fetches[id] = controller;
    const timer = setTimeout(
        function() { controller.abort(); }, timeoutMs);
    const text = function(value) {
        const size = lengthBytesUTF8(value) + 1;
        const pointer = _malloc(size);
        stringToUTF8(value, pointer, size);
        return pointer;
    };
    const done = function(kind, status, retryAfter, answer) {
        clearTimeout(timer);
        if (fetches[id] !== controller) return;  // stopped meanwhile: nobody to tell
        delete fetches[id];
        Module._cradlewick_fetch_answered(id, kind, status, text(retryAfter), text(answer));
    };
    fetch(UTF8ToString(url), {
        method : "POST",
        headers : {"Content-Type" : "application/json"},
        body : UTF8ToString(body),
        signal : controller.signal,
    })
        .then(
            function(response) {
                const retryAfter = response.headers.get("Retry-After") || "";
                return response.text().then(
                    function(answer) { done(0, response.status, retryAfter, answer.slice(0, 65536)); },
                    function() { done(0, response.status, retryAfter, ""); });
            },
            function(error) { done(1, 0, "", String(error)); });
});
EM_JS(int, cradlewick_fetch_present, (),
      { return typeof fetch === "function" && typeof AbortController === "function" ? 1 : 0; });
EM_JS(void, cradlewick_fetch_abort, (int id), {
    const fetches = Module.cradlewickFetches || {};
    const controller = fetches[id];
    delete fetches[id];
    if (controller) controller.abort();
});

// clang-format on

namespace Engine::Analytics {

// The live senders by id: a fetch's answer or a timer that comes after its sender went finds none.
struct SenderInBrowser {
    static std::map<int, Sender*>& Live() {
        static std::map<int, Sender*> live;
        return live;
    }
    static void OnTimer(void* id) {
        const auto found = Live().find(static_cast<int>(reinterpret_cast<std::intptr_t>(id)));
        if (found == Live().end()) return;
        Sender& sender = *found->second;
        sender._timer = 0;
        sender._backingOff = false;
        sender.Pump();
    }
    static void Answered(int id, const HttpResult& result) {
        const auto found = Live().find(id);
        if (found != Live().end()) found->second->Answered(result);
    }
};

bool Sender::CanSendHere() { return cradlewick_fetch_present() != 0; }

void Sender::Start() {
    static int lastId = 0;
    _id = ++lastId;
    SenderInBrowser::Live()[_id] = this;
    if (_diagnostics.logging)
        LogFormat(LogLevel::Info, "analytics: sending events to %s", EndpointOrigin(_options.endpoint).c_str());
    SetTimer(std::chrono::milliseconds(0), false);
}

Sender::~Sender() { Stop(std::chrono::milliseconds(0)); }

// After the frame that queued the rows, whose commit puts the file's rows where the reader sees them.
void Sender::Wake() {
    if (!_stopped && !_fetching && !_backingOff) SetTimer(std::chrono::milliseconds(0), false);
}

// A page cannot wait: a batch on its way is called off at once and stays queued.
void Sender::Stop(std::chrono::milliseconds) {
    if (_stopped) return;
    _stopped = true;
    SenderInBrowser::Live().erase(_id);
    if (_timer) emscripten_clear_timeout(_timer);
    _timer = 0;
    if (_fetching) cradlewick_fetch_abort(_id);
    _fetching = false;
}

void Sender::SetTimer(std::chrono::milliseconds delay, bool backingOff) {
    if (_timer) emscripten_clear_timeout(_timer);
    _backingOff = backingOff;
    _timer = emscripten_set_timeout(&SenderInBrowser::OnTimer, static_cast<double>(delay.count()),
                                    reinterpret_cast<void*>(static_cast<std::intptr_t>(_id)));
}

void Sender::Pump() {
    if (_stopped || _fetching || !_sending) return;
    Batch batch;
    bool found;
    while ((found = TakeBatch(batch)) && batch.count == 0) {
    }
    if (!found) {
        // Rows appended in a frame reach the file at its end; look again a while later.
        SetTimer(_options.idlePoll, false);
        return;
    }
    _inFlight = std::move(batch);
    _fetching = true;
    cradlewick_fetch_post(_id, _options.endpoint.c_str(), _inFlight.body.c_str(),
                          static_cast<int>(_options.timeouts.total.count()));
}

void Sender::Answered(const HttpResult& result) {
    _fetching = false;
    const std::chrono::milliseconds wait = Answer(_inFlight, result);
    _inFlight = Batch{};
    if (wait.count() > 0)
        SetTimer(wait, true);
    else
        Pump();
}

}  // namespace Engine::Analytics

extern "C" EMSCRIPTEN_KEEPALIVE void cradlewick_fetch_answered(int id, int kind, int status, char* retryAfter,
                                                               char* answer) {
    using namespace Engine::Analytics;
    Engine::Analytics::HttpResult result;
    if (kind == 0) {
        result.kind = HttpResult::Kind::Response;
        result.status = status;
        result.body = answer;
        if (*retryAfter) result.retryAfter = ParseRetryAfter(retryAfter, std::chrono::system_clock::now());
    } else {
        result.kind = HttpResult::Kind::NetworkError;
        result.error = answer;
    }
    std::free(retryAfter);
    std::free(answer);
    SenderInBrowser::Answered(id, result);
}

#endif  // __EMSCRIPTEN__
