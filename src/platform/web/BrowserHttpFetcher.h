#pragma once

#include "services/HttpFetcher.h"

#include <map>
#include <memory>

struct emscripten_fetch_t;

namespace cv {

// HTTP GET through the browser (emscripten_fetch), with the desktop fetcher's limits: http and
// https only, a total time limit, and a body over MAX_BODY_BYTES refused rather than cut short.
// The browser follows redirects itself, and the other host must allow the page's origin (CORS).
// Answers arrive on the main thread from the page's event loop; requests still open when the
// fetcher goes are dropped unanswered.
class BrowserHttpFetcher final : public HttpFetcher {
public:
    static constexpr unsigned TIMEOUT_MS = 5000;
    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;

    BrowserHttpFetcher() = default;
    ~BrowserHttpFetcher() override;
    BrowserHttpFetcher(const BrowserHttpFetcher&) = delete;
    BrowserHttpFetcher& operator=(const BrowserHttpFetcher&) = delete;

    void get(const std::string& p_url, Done p_done) override;

private:
    struct Request {
        BrowserHttpFetcher* owner;
        unsigned id;
    };
    static void onSuccess(emscripten_fetch_t* p_fetch);
    static void onError(emscripten_fetch_t* p_fetch);
    static void onProgress(emscripten_fetch_t* p_fetch);
    void finish(emscripten_fetch_t* p_fetch, const HttpResult& p_result);

    struct Open {
        std::unique_ptr<Request> request;
        emscripten_fetch_t* fetch = nullptr;
        Done done;
    };
    std::map<unsigned, Open> m_open;
    unsigned m_nextId = 1;
};

} // namespace cv
