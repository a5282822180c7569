// The browser build's HttpPoster: no libcurl there. The sender in a page posts through the browser's
// fetch instead (SenderInBrowser.cpp) and never calls this; a post that came anyway gets no answer and
// its events stay queued.
#ifdef __EMSCRIPTEN__
#include "engine/analytics/HttpPoster.h"

namespace Engine::Analytics {

HttpPoster::HttpPoster(Timeouts timeouts) : _timeouts(timeouts) {
    (void)_multi;  // libcurl's handles: none here
    (void)_easy;
}
HttpPoster::~HttpPoster() = default;

HttpResult HttpPoster::Post(const std::string&, const std::string&) {
    HttpResult result;
    result.kind = _aborted.load() ? HttpResult::Kind::Aborted : HttpResult::Kind::NetworkError;
    result.error = "no HTTP client in this build";
    return result;
}

void HttpPoster::Abort() { _aborted.store(true); }

}  // namespace Engine::Analytics
#endif
