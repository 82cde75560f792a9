/*
 * Runs GET requests through emscripten_fetch and answers each through its callback. get() files a
 * request in m_open under a fresh id and hangs a small Request on the fetch's userData, which
 * leads the static callbacks back to the fetcher and the entry. Success, error and an oversized
 * body all end in finish(), which removes the entry before it answers. A null userData marks a
 * fetch that is already settled or abandoned.
 */
#include "platform/web/BrowserHttpFetcher.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace cv {

namespace {

bool isWebAddress(const std::string& p_url) {
    return p_url.rfind("https://", 0) == 0 || p_url.rfind("http://", 0) == 0;
}

} // namespace

BrowserHttpFetcher::~BrowserHttpFetcher() {
    for (auto& l_entry : m_open) {
        // Closing an open fetch cancels it; its callbacks must not find this fetcher.
        l_entry.second.fetch->userData = nullptr;
        emscripten_fetch_close(l_entry.second.fetch);
    }
}

void BrowserHttpFetcher::get(const std::string& p_url, Done p_done) {
    if (!isWebAddress(p_url)) {
        // A refused address is answered at once, before get() returns, so the caller must be ready
        // for its callback during the call.
        p_done({false, "not a web address: " + p_url});
        return;
    }
    const unsigned l_id = m_nextId++;
    Open& l_open = m_open[l_id];
    // The Request lives on the heap and is owned by the map entry, so the raw pointer given to the
    // fetch holds until that entry is erased.
    l_open.request = std::make_unique<Request>(Request{this, l_id});
    l_open.done = std::move(p_done);

    emscripten_fetch_attr_t l_attr;
    emscripten_fetch_attr_init(&l_attr);
    std::strcpy(l_attr.requestMethod, "GET");
    l_attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    l_attr.timeoutMSecs = TIMEOUT_MS;
    l_attr.userData = l_open.request.get();
    l_attr.onsuccess = onSuccess;
    l_attr.onerror = onError;
    l_attr.onprogress = onProgress;
    // The handle is stored before any callback can run: they come from the page's event loop.
    l_open.fetch = emscripten_fetch(&l_attr, p_url.c_str());
}

void BrowserHttpFetcher::onSuccess(emscripten_fetch_t* p_fetch) {
    auto* l_request = static_cast<Request*>(p_fetch->userData);
    if (!l_request) return;
    HttpResult l_result;
    if (p_fetch->status != 200) {
        l_result.text = "HTTP status " + std::to_string(p_fetch->status);
    } else if (p_fetch->numBytes > MAX_BODY_BYTES) {
        l_result.text = "answer larger than " + std::to_string(MAX_BODY_BYTES) + " bytes";
    } else {
        l_result.ok = true;
        // The body is copied out here because finish() closes the fetch, which frees its data.
        l_result.text.assign(p_fetch->data, static_cast<size_t>(p_fetch->numBytes));
    }
    l_request->owner->finish(p_fetch, l_result);
}

void BrowserHttpFetcher::onError(emscripten_fetch_t* p_fetch) {
    auto* l_request = static_cast<Request*>(p_fetch->userData);
    if (!l_request) return;
    // Status 0 means that no HTTP answer came at all; any other status is the server's own.
    std::string l_reason = p_fetch->status == 0 ? std::string("no answer (network, timeout or refused by the page's origin)")
                                                : "HTTP status " + std::to_string(p_fetch->status);
    l_request->owner->finish(p_fetch, {false, l_reason});
}

void BrowserHttpFetcher::onProgress(emscripten_fetch_t* p_fetch) {
    auto* l_request = static_cast<Request*>(p_fetch->userData);
    if (!l_request) return;
    // Stop a runaway answer early rather than hold it all in memory.
    if (p_fetch->dataOffset + p_fetch->numBytes > MAX_BODY_BYTES || p_fetch->totalBytes > MAX_BODY_BYTES)
        l_request->owner->finish(p_fetch, {false, "answer larger than " + std::to_string(MAX_BODY_BYTES) + " bytes"});
}

void BrowserHttpFetcher::finish(emscripten_fetch_t* p_fetch, const HttpResult& p_result) {
    auto* l_request = static_cast<Request*>(p_fetch->userData);
    // The id finds the entry without searching for the fetch handle.
    auto l_it = m_open.find(l_request->id);
    if (l_it == m_open.end()) return;
    // The order matters: the callback is moved out before erase() destroys the entry and its
    // Request, and userData is cleared so that a callback raised by the close finds nothing. The
    // answer comes last, when no member is needed any more, so it may start another get().
    Done l_done = std::move(l_it->second.done);
    p_fetch->userData = nullptr;
    m_open.erase(l_it);
    emscripten_fetch_close(p_fetch);
    l_done(p_result);
}

} // namespace cv
