#pragma once

#include "core/SceneObject.h"
#include "services/HttpFetcher.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace cv {

// HTTP GET on libcurl for the desktop. Requests run one after another on a worker thread, so the
// frame loop never waits; answers are handed out by deliver() on the thread that calls it (the
// main thread, once a frame). Only http and https, TLS verified, at most MAX_REDIRECTS redirects,
// a total time limit, and a body over MAX_BODY_BYTES is refused rather than cut short.
class CurlHttpFetcher final : public HttpFetcher {
public:
    static constexpr long TIMEOUT_MS = 5000;
    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;
    static constexpr long MAX_REDIRECTS = 3;

    explicit CurlHttpFetcher(long p_timeoutMs = TIMEOUT_MS);
    // Stops a transfer under way and waits for the worker; undelivered answers are dropped.
    ~CurlHttpFetcher() override;
    CurlHttpFetcher(const CurlHttpFetcher&) = delete;
    CurlHttpFetcher& operator=(const CurlHttpFetcher&) = delete;

    void get(const std::string& p_url, Done p_done) override;
    // Runs the callbacks of the answers that have come in since the last call.
    void deliver();
    // Requests not yet delivered.
    size_t pending() const;

private:
    struct Request {
        std::string url;
        Done done;
    };
    void work();
    HttpResult fetch(const std::string& p_url);

    const long m_timeoutMs;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_requests;
    std::vector<std::pair<Done, HttpResult>> m_answers;
    size_t m_inFlight = 0;
    std::atomic<bool> m_stopping = false;
    std::thread m_worker;
};

// Hands the fetcher's answers to the game once a display frame.
class HttpDelivery final : public Component {
public:
    explicit HttpDelivery(CurlHttpFetcher& p_fetcher) : m_fetcher(p_fetcher) {}
    void frameUpdate() override { m_fetcher.deliver(); }

private:
    CurlHttpFetcher& m_fetcher;
};

} // namespace cv
