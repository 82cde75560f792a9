#pragma once

#include <functional>
#include <string>

namespace cv {

struct HttpResult {
    bool ok = false;
    // The body when ok, otherwise a short reason for the log.
    std::string text;
    // The server answered at all (a 404 did; a refused connection or a timeout did not).
    bool reached = false;
};

// A plain HTTP GET. The answer comes later, on the main thread, once per request.
class HttpFetcher {
public:
    using Done = std::function<void(const HttpResult&)>;
    virtual ~HttpFetcher() = default;
    virtual void get(const std::string& p_url, Done p_done) = 0;
};

// For builds without network access: every request fails at once.
class OfflineHttpFetcher final : public HttpFetcher {
public:
    void get(const std::string&, Done p_done) override { p_done({false, "no network access in this build"}); }
};

} // namespace cv
