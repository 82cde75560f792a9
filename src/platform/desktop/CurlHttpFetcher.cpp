/*
 * Fetches small web answers in the background. get() queues a request, the worker thread takes one
 * at a time and stores its result, and deliver() runs the callback on its caller's thread. The
 * queues and the count are shared under m_mutex, which is let go during a transfer and during
 * callbacks, so neither holds up get().
 */
#include "platform/desktop/CurlHttpFetcher.h"

#include "core/Format.h"

#include <curl/curl.h>

#include <memory>

namespace cv {

namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* p_data, size_t p_size, size_t p_count, void* p_transfer) {
    auto& l_transfer = *static_cast<Transfer*>(p_transfer);
    size_t l_bytes = p_size * p_count;
    // Tested before appending, so the body never passes the limit: with 60000 bytes held, 6000
    // more would make 66000, over 65536. This also covers answers whose size is not announced
    // beforehand.
    if (l_transfer.body.size() + l_bytes > CurlHttpFetcher::MAX_BODY_BYTES) {
        l_transfer.tooLarge = true;
        return 0; // ends the transfer
    }
    l_transfer.body.append(p_data, l_bytes);
    return l_bytes;
}

// A result other than 0 makes curl abort. Curl also calls this while no data arrives, so shutdown
// need not wait for the full time limit.
int onProgress(void* p_transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& l_transfer = *static_cast<Transfer*>(p_transfer);
    return *l_transfer.stopping ? 1 : 0;
}

bool isWebAddress(const std::string& p_url) { return p_url.starts_with("http://") || p_url.starts_with("https://"); }

} // namespace

CurlHttpFetcher::CurlHttpFetcher(long p_timeoutMs) : m_timeoutMs(p_timeoutMs) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Started last, once curl is set up and the members the worker reads are built.
    m_worker = std::thread([this] { work(); });
}

CurlHttpFetcher::~CurlHttpFetcher() {
    {
        // Without the lock, the flag could change between the worker's test and its sleep, and the
        // wake-up would be lost.
        std::lock_guard l_lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
    curl_global_cleanup();
}

void CurlHttpFetcher::get(const std::string& p_url, Done p_done) {
    std::lock_guard l_lock(m_mutex);
    ++m_inFlight;
    if (!isWebAddress(p_url)) {
        // A refused address is still answered through deliver(), not from inside get().
        m_answers.emplace_back(std::move(p_done), HttpResult{false, "not an http or https address", false});
        return;
    }
    m_requests.push_back({p_url, std::move(p_done)});
    m_wake.notify_one();
}

void CurlHttpFetcher::deliver() {
    std::vector<std::pair<Done, HttpResult>> l_answers;
    {
        std::lock_guard l_lock(m_mutex);
        // Callbacks run on this private list without the lock, so they may call get() themselves.
        l_answers.swap(m_answers);
        m_inFlight -= l_answers.size();
    }
    for (auto& [l_done, l_result] : l_answers)
        if (l_done) l_done(l_result);
}

size_t CurlHttpFetcher::pending() const {
    std::lock_guard l_lock(m_mutex);
    return m_inFlight;
}

void CurlHttpFetcher::work() {
    std::unique_lock l_lock(m_mutex);
    while (true) {
        m_wake.wait(l_lock, [this] { return m_stopping || !m_requests.empty(); });
        // Stopping comes before queued requests, which are dropped without a callback.
        if (m_stopping) return;
        Request l_request = std::move(m_requests.front());
        m_requests.pop_front();
        l_lock.unlock();
        HttpResult l_result = fetch(l_request.url);
        l_lock.lock();
        m_answers.emplace_back(std::move(l_request.done), std::move(l_result));
    }
}

HttpResult CurlHttpFetcher::fetch(const std::string& p_url) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> l_curl(curl_easy_init(), curl_easy_cleanup);
    if (!l_curl) return {false, "the HTTP client could not start", false};
    Transfer l_transfer;
    l_transfer.stopping = &m_stopping;
    CURL* l_handle = l_curl.get();
    curl_easy_setopt(l_handle, CURLOPT_URL, p_url.c_str());
    curl_easy_setopt(l_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(l_handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(l_handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(l_handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(l_handle, CURLOPT_TIMEOUT_MS, m_timeoutMs);
    curl_easy_setopt(l_handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(l_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // No signals from a worker thread; the time limit still holds.
    curl_easy_setopt(l_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(l_handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
    curl_easy_setopt(l_handle, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(l_handle, CURLOPT_WRITEDATA, &l_transfer);
    curl_easy_setopt(l_handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(l_handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(l_handle, CURLOPT_XFERINFODATA, &l_transfer);
    CURLcode l_code = curl_easy_perform(l_handle);
    // Stays 0 when no response came, which tells an unreachable server from one that answered with
    // an error.
    long l_status = 0;
    curl_easy_getinfo(l_handle, CURLINFO_RESPONSE_CODE, &l_status);
    const bool l_reached = l_status != 0;
    // Checked before the general error, because a block refused by onBody otherwise reads as a
    // write failure.
    if (l_transfer.tooLarge || l_code == CURLE_FILESIZE_EXCEEDED)
        return {false, format("the answer is larger than {0} bytes", static_cast<int>(MAX_BODY_BYTES)), l_reached};
    if (l_code != CURLE_OK) return {false, curl_easy_strerror(l_code), l_reached};
    if (l_status >= 400) return {false, format("HTTP status {0}", static_cast<int>(l_status)), true};
    return {true, std::move(l_transfer.body), true};
}

} // namespace cv
