/*
 * Runs the real CurlHttpFetcher against a small server on the loopback address and checks what
 * AdsManager makes of each answer. The server works on its own thread, while answers reach the
 * manager on the test's thread, during engine frames. That is why the fixture keeps running frames
 * until nothing is pending. The last test does without engine and manager and calls deliver()
 * itself.
 */
#include "core/Engine.h"
#include "core/Log.h"
#include "core/StoredSettings.h"
#include "platform/desktop/CurlHttpFetcher.h"
#include "services/AdProvider.h"
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cv {

namespace {

// Both numbers have to differ from those of a default AdsPolicy, or the test of the good file
// could pass without reading it.
const std::string GOOD_XML = "<ads><config><frequency>7</frequency><start>5</start></config></ads>";

// A small HTTP server on 127.0.0.1 and a port of its own, answering each path its own way:
// /good and /bad with XML, /big and /bigstream with 1 MB (with and without its length), /missing with 404, /loop by redirecting to itself,
// /silent never.
class LocalServer {
public:
    LocalServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in l_address{};
        l_address.sin_family = AF_INET;
        l_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so parallel runs don't collide; getsockname()
        // below reads back which one it was.
        l_address.sin_port = 0;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&l_address), sizeof l_address);
        ::listen(m_listener, 8);
        socklen_t l_length = sizeof l_address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&l_address), &l_length);
        m_port = ntohs(l_address.sin_port);
        // Started last, because serve() uses the listening socket at once. A client may connect
        // even before the thread runs: the connection waits in the listen queue.
        m_thread = std::thread([this] { serve(); });
    }
    ~LocalServer() {
        // The order matters: the thread sees the flag within one poll timeout, and only after the
        // join may its sockets be closed and m_held be read without a lock.
        m_stopping = true;
        m_thread.join();
        for (int l_socket : m_held) ::close(l_socket);
        ::close(m_listener);
    }
    std::string url(const std::string& p_path) const { return "http://127.0.0.1:" + std::to_string(m_port) + p_path; }
    int requests() const { return m_requests; }

private:
    void serve() {
        while (!m_stopping) {
            pollfd l_poll{m_listener, POLLIN, 0};
            // The 20 ms limit brings the loop back to m_stopping even when no client comes. A
            // timeout and an error both just go round again.
            if (::poll(&l_poll, 1, 20) <= 0) continue;
            int l_client = ::accept(m_listener, nullptr, nullptr);
            if (l_client < 0) continue;
            answer(l_client);
        }
    }
    void answer(int p_client) {
        std::string l_request;
        char l_buffer[2048];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers, or until the client closes or fails.
        while (l_request.find("\r\n\r\n") == std::string::npos) {
            ssize_t l_read = ::recv(p_client, l_buffer, sizeof l_buffer, 0);
            if (l_read <= 0) break;
            l_request.append(l_buffer, static_cast<size_t>(l_read));
        }
        // Counts each request read, so every hop of /loop and each /silent request adds one.
        ++m_requests;
        // Skips the four characters of "GET " and stops at the next space. In "GET /good HTTP/1.1"
        // that space is at 9, so 9 - 4 = 5 characters remain: "/good". The next line cuts off a
        // query, and keeps the whole path when there is none.
        std::string l_path = l_request.substr(4, l_request.find(' ', 4) - 4);
        l_path = l_path.substr(0, l_path.find('?'));
        if (l_path == "/silent") {
            // The socket stays open without a reply, so the client has to run into its own time
            // limit. Closing it here would end the transfer early with a different error.
            m_held.push_back(p_client);
            return;
        }
        // Each reply announces that the connection closes, and for /bigstream the close is the
        // only mark of the end. A client may hang up in the middle of a big body; MSG_NOSIGNAL
        // makes that a failed send instead of a signal that ends the test program.
        std::string l_reply;
        if (l_path == "/good") l_reply = ok(GOOD_XML);
        else if (l_path == "/bad") l_reply = ok("<ads><config><frequency>7</frequ");
        else if (l_path == "/big") l_reply = ok(std::string(1024 * 1024, 'x'));
        // No length told in advance: the client has to count.
        else if (l_path == "/bigstream") l_reply = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1024 * 1024, 'x');
        else if (l_path == "/loop") l_reply = "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        else l_reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(p_client, l_reply.data(), l_reply.size(), MSG_NOSIGNAL);
        ::close(p_client);
    }
    static std::string ok(const std::string& p_body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(p_body.size()) +
               "\r\nConnection: close\r\n\r\n" + p_body;
    }

    int m_listener = -1;
    int m_port = 0;
    // Atomic, like the request count, because the test's thread and the server's thread both use
    // it.
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_requests = 0;
    std::vector<int> m_held;
    std::thread m_thread;
};

// The ad policy fetching through the real client from the local server, as the game starts it.
class RemoteAdPolicy : public ::testing::Test {
protected:
    // Runs frames, as the game would, until the answer has been handed over.
    void startAndWait(const std::string& p_path) {
        m_manager->setAdsConfigURL(m_server.url(p_path));
        m_manager->start();
        // A guard against hanging, far above the fetcher's limit of 600, so a fetch that times out
        // still delivers its answer before this runs out.
        auto l_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_fetcher.pending() > 0 && std::chrono::steady_clock::now() < l_deadline) {
            // The engine is told a thirtieth of a second has passed, but the transfer needs real
            // time, hence the short sleep after each frame.
            m_engine.frame(1.0 / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(m_fetcher.pending(), 0u) << "the answer never came";
    }
    void SetUp() override {
        SceneObject& l_app = m_engine.createRoot("app");
        l_app.addComponent<HttpDelivery>(m_fetcher);
        m_manager = &l_app.addComponent<AdsManager>(m_settings, m_provider, m_fetcher);
    }

    // Members are destroyed in reverse order: the engine with its components goes before the
    // settings, provider and fetcher they were given, the fetcher before the server, and the log
    // capture last.
    LogCapture m_log;
    LocalServer m_server;
    // Short for the server that never answers; the game's own limit is TIMEOUT_MS.
    CurlHttpFetcher m_fetcher{600};
    MemorySettings m_settings;
    NoAdsProvider m_provider;
    Engine m_engine{"."};
    AdsManager* m_manager = nullptr;
};

} // namespace

TEST_F(RemoteAdPolicy, AGoodFileSetsThePolicyAndTheServerCountsAsReached) {
    startAndWait("/good");
    EXPECT_EQ(m_manager->policy().frequency, 7);
    EXPECT_EQ(m_manager->policy().startThreshold, 5);
    EXPECT_TRUE(m_manager->reachedServer());
    EXPECT_TRUE(m_log.warnings().empty());
}

TEST_F(RemoteAdPolicy, EveryBadAnswerLeavesTheBuiltInPolicy) {
    struct Case {
        const char* path;
        bool reached;
        const char* warning;
    };
    // Any answer from the server counts as reached, even a 404 or one that is refused; only
    // silence does not. The big bodies hold 1048576 bytes, sixteen times the limit. "imeout"
    // leaves out the first letter so that either case matches.
    const Case l_cases[] = {
        {"/bad", true, "not readable XML"},
        {"/big", true, "larger than 65536 bytes"},
        {"/bigstream", true, "larger than 65536 bytes"},
        {"/missing", true, "HTTP status 404"},
        {"/loop", true, "redirect"},
        {"/silent", false, "imeout"},
    };
    for (const Case& l_case : l_cases) {
        SCOPED_TRACE(l_case.path);
        // A capture of its own for each case, so the count of one warning below is not mixed with
        // those of earlier cases.
        LogCapture l_log;
        m_engine.createRoot("app2");
        SceneObject& l_app = *m_engine.findRoot("app2");
        // A new manager starts from the built-in policy, so nothing carries over between cases.
        // The HttpDelivery added in SetUp() still hands over the answers, as the fetcher is
        // shared.
        m_manager = &l_app.addComponent<AdsManager>(m_settings, m_provider, m_fetcher);
        startAndWait(l_case.path);
        EXPECT_EQ(m_manager->policy(), AdsPolicy{});
        EXPECT_EQ(m_manager->reachedServer(), l_case.reached);
        ASSERT_EQ(l_log.warnings().size(), 1u);
        EXPECT_NE(l_log.warnings()[0].find(l_case.warning), std::string::npos) << l_log.warnings()[0];
        // The next case uses the name app2 again, so this object is destroyed and a frame run
        // first.
        l_app.destroy();
        m_engine.frame(1.0 / 30);
    }
}

TEST_F(RemoteAdPolicy, WithoutAnAddressNothingIsFetchedAndNothingWarns) {
    m_manager->start();
    m_engine.frame(1.0 / 30);
    EXPECT_EQ(m_fetcher.pending(), 0u);
    EXPECT_EQ(m_server.requests(), 0);
    EXPECT_TRUE(m_log.warnings().empty());
    // True although nothing was asked: false is kept for a fetch that was tried and got no answer.
    EXPECT_TRUE(m_manager->reachedServer());
}

TEST(CurlHttpFetcher, RefusesWhatIsNotHttpAndDropsAnswersNobodyCollected) {
    LogCapture l_log;
    // Declared outside the inner block, because the callbacks write to it by reference and it is
    // checked after the fetcher is gone.
    std::vector<HttpResult> l_results;
    LocalServer l_server;
    {
        CurlHttpFetcher l_fetcher;
        l_fetcher.get("file:///etc/passwd", [&](const HttpResult& p_result) { l_results.push_back(p_result); });
        l_fetcher.get("ftp://127.0.0.1/x", [&](const HttpResult& p_result) { l_results.push_back(p_result); });
        // Refused addresses still get their callback, with ok and reached both false, so a caller
        // is not left waiting.
        l_fetcher.deliver();
        ASSERT_EQ(l_results.size(), 2u);
        for (const HttpResult& l_result : l_results) {
            EXPECT_FALSE(l_result.ok);
            EXPECT_FALSE(l_result.reached);
        }
        l_fetcher.get(l_server.url("/silent"), [&](const HttpResult& p_result) { l_results.push_back(p_result); });
        // Goes out of scope with the transfer under way: stops it at once, no callback afterwards.
    }
    EXPECT_EQ(l_results.size(), 2u);
}

} // namespace cv
