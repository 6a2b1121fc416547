// The libcurl web request against a one-connection HTTP server on 127.0.0.1 that the test runs itself:
// answers, failures, limits and redirects, each delivered on the main thread through the dispatcher.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/curl/CurlLibrary.h"
#include "platform/services/curl/WebRequestCurl.h"
#include "platform/time/Dispatcher.h"

namespace platform {
namespace {

// Serves one connection on an ephemeral loopback port, then stops. Every wait is bounded.
class OneShotServer {
public:
    // CloseAtOnce still reads the request before it closes without a reply; Stall keeps the
    // connection open and sends nothing.
    enum class Mode { Answer, CloseAtOnce, Stall };

    // Binds and listens before the thread starts, so a client may connect as soon as the
    // constructor returns. If any step fails, the port stays 0 and no thread runs, which is why a
    // test can check port() first.
    OneShotServer(Mode mode, std::string answer = {}) : m_mode(mode), m_answer(std::move(answer)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one; getsockname below reads back which it was.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        // The order matters: the flag ends the waits within about 20 ms, the join lets Serve
        // finish, and only then is the listener closed, so the thread never polls a closed
        // descriptor.
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listener >= 0) ::close(m_listener);
    }

    int port() const { return m_port; }
    std::string Url(const std::string& path = "/remote.json") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // The request line and headers, once the server has read them.
    std::string request() const {
        // The server thread writes this string while a test may be polling for it.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_request;
    }

private:
    // Waits for `fd` to be readable for at most `ms`, in short slices so a stop is seen.
    bool Readable(int fd, int ms) {
        // Counts slices, not clock time: 5000 ms is at most 250 polls of 20 ms, with the stop flag
        // checked before each.
        for (int waited = 0; waited < ms && !m_stop; waited += 20) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void Serve() {
        // If nobody connects, the thread ends here and request() stays empty.
        if (!Readable(m_listener, 5000)) return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0) return;
        std::string received;
        char buffer[1024];
        // A blank line ends the headers. It can be split between two reads, so the search covers
        // all the text received so far.
        while (received.find("\r\n\r\n") == std::string::npos && Readable(client, 2000)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        {
            // Stored before the reply is sent, so a client that has its answer can count on
            // request() being filled.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_request = received;
        }
        // MSG_NOSIGNAL turns a send to a client that has already left into an error instead of a
        // signal that would end the test program.
        if (m_mode == Mode::Answer) {
            ::send(client, m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
        } else if (m_mode == Mode::Stall) {
            // Until the client gives up (or the test ends): a closed connection reads as 0 bytes.
            while (Readable(client, 5000) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
        }
        ::close(client);
    }

    Mode m_mode;
    std::string m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    // Mutable so that the const request() can lock it.
    mutable std::mutex m_mutex;
    std::string m_request;
    // Declared last, so the members the thread uses are constructed before it can start.
    std::thread m_thread;
};

// Each extra header must bring its own "\r\n", because the blank line that ends the headers
// follows directly. The length is taken from the body, so the two cannot disagree.
std::string HttpAnswer(int status, const std::string& body, const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

class WebRequestCurlTest : public ::testing::Test {
protected:
    // Runs the main-thread queue until the answer is in, for at most five seconds.
    bool WaitForAnswer() {
        // The test's own thread plays the main thread: answers wait in the dispatcher's queue
        // until RunPending runs them here. The second check skips the sleep once the answer is in.
        for (int i = 0; i < 1000 && !answer; ++i) {
            dispatcher.RunPending();
            if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return answer.has_value();
    }
    // The callback writes into the fixture, and a later answer overwrites an earlier one, so a
    // test that waits more than once resets `answer` in between.
    WebRequest::Callback Keep() {
        return [this](const WebRequest::Response& response) {
            answer = response;
            answeredOnMainThread = dispatcher.IsMainThread();
        };
    }

    // Outlives the web objects made inside the tests, so work they queued can still be run after
    // they are gone.
    Dispatcher dispatcher;
    std::optional<WebRequest::Response> answer;
    bool answeredOnMainThread = false;
};

TEST_F(WebRequestCurlTest, AnswersAndFailuresComeBackOnTheMainThread) {
    struct Case {
        const char* what;
        OneShotServer::Mode mode;
        std::string reply;
        bool ok;
        int status;
        const char* body;  // when ok
        const char* error; // a fragment, when not ok
    };
    const std::string big(200, 'x');
    // A failed row still reports the status it received, even 200 for the body that is too long; 0
    // means no HTTP answer came. An empty error fragment matches any text, so those rows only ask
    // for some error. "imed out" leaves off the first letter to match either case.
    const Case cases[] = {
        {"an answer", OneShotServer::Mode::Answer, HttpAnswer(200, R"({"sub_bootup_count":3})"), true, 200,
         R"({"sub_bootup_count":3})", ""},
        {"a missing document", OneShotServer::Mode::Answer, HttpAnswer(404, "gone"), false, 404, "", "404"},
        {"a server error", OneShotServer::Mode::Answer, HttpAnswer(503, ""), false, 503, "", "503"},
        {"no answer at all", OneShotServer::Mode::CloseAtOnce, "", false, 0, "", ""},
        {"an answer over the size limit", OneShotServer::Mode::Answer, HttpAnswer(200, big), false, 200, "",
         "larger than"},
        {"a redirect to a file", OneShotServer::Mode::Answer,
         HttpAnswer(302, "", "Location: file:///etc/hostname\r\n"), false, 302, "", ""},
        {"a server that never answers", OneShotServer::Mode::Stall, "", false, 0, "", "imed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the previous row's answer would end the wait at once.
        answer.reset();
        OneShotServer server(c.mode, c.reply);
        ASSERT_NE(server.port(), 0);
        WebRequestCurl::Options options;
        // Lies between the bodies: the 200-byte one must be refused and the short JSON accepted.
        options.maxBytes = 100;
        // Must stay well under the 5 seconds that the stalled server and WaitForAnswer allow, so
        // that the client is the one that gives up.
        options.timeoutMs = 400;
        WebRequestCurl web(dispatcher, options);
        web.Get(server.Url(), Keep());
        EXPECT_FALSE(answer.has_value()) << "never answered synchronously";
        ASSERT_TRUE(WaitForAnswer());
        EXPECT_TRUE(answeredOnMainThread);
        EXPECT_EQ(answer->ok, c.ok);
        EXPECT_EQ(answer->status, c.status);
        if (c.ok) {
            EXPECT_EQ(answer->body, c.body);
            EXPECT_EQ(answer->error, "");
        } else {
            EXPECT_FALSE(answer->error.empty());
            EXPECT_NE(answer->error.find(c.error), std::string::npos) << answer->error;
            EXPECT_EQ(answer->body, "");
        }
        if (c.mode != OneShotServer::Mode::CloseAtOnce) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(server.request().rfind("GET /remote.json HTTP/1.1\r\n", 0), 0u) << server.request();
        }
    }
}

// Whether a file whose path holds `part` is mapped into this process.
bool Mapped(const char* part) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// A session with no web address never pays for libcurl and the TLS stack behind it. Run in a fresh process,
// as other tests here open the library.
TEST(WebRequestCurlLoading, LibcurlIsOpenedWithTheFirstWebAddressOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int code = 1;
            {
                Dispatcher dispatcher;
                WebRequestCurl web(dispatcher);
                web.Get("file:///etc/hostname", {});
                const bool before = CurlLibrary::Loaded() || Mapped("/libcurl");
                // Port 1 on loopback refuses at once.
                web.Get("http://127.0.0.1:1/settings.json", {});
                const bool after = CurlLibrary::Loaded() && Mapped("/libcurl");
                code = !before && after ? 0 : 1;
            }
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(WebRequestCurlTest, OnlyWebAddressesAreFetched) {
    WebRequestCurl web(dispatcher);
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "javascript:1", ""}) {
        SCOPED_TRACE(url);
        answer.reset();
        web.Get(url, Keep());
        // Even an address refused without any network traffic is answered through the queue, not
        // inside Get.
        EXPECT_FALSE(answer.has_value());
        ASSERT_TRUE(WaitForAnswer());
        EXPECT_FALSE(answer->ok);
        EXPECT_NE(answer->error.find("only http and https"), std::string::npos);
    }
}

TEST_F(WebRequestCurlTest, ARefusedConnectionIsAnError) {
    int port = 0;
    {
        // Borrows a free port number; leaving the block closes the listener, so a connection to
        // that port finds nobody there.
        OneShotServer closed(OneShotServer::Mode::CloseAtOnce);
        port = closed.port();
    }
    WebRequestCurl web(dispatcher);
    web.Get("http://127.0.0.1:" + std::to_string(port) + "/", Keep());
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->status, 0);
}

TEST_F(WebRequestCurlTest, ACancelledRequestIsNeverAnswered) {
    OneShotServer server(OneShotServer::Mode::Answer, HttpAnswer(200, "{}"));
    WebRequestCurl web(dispatcher);
    const WebRequest::RequestId id = web.Get(server.Url(), Keep());
    // The dispatcher has not run since Get, so even a transfer that has already finished cannot
    // have delivered its answer yet.
    web.Cancel(id);
    EXPECT_EQ(web.InFlight(), 0);
    // A second request on the same object shows when the first one's answer would have arrived.
    OneShotServer second(OneShotServer::Mode::Answer, HttpAnswer(200, "[2]"));
    web.Get(second.Url(), Keep());
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(answer->body, "[2]");
    // Runs the queue some more in case the first answer comes late; it would replace "[2]" with
    // "{}".
    for (int i = 0; i < 20; ++i)
        dispatcher.RunPending();
    EXPECT_EQ(answer->body, "[2]") << "the cancelled answer was dropped";
}

TEST_F(WebRequestCurlTest, GoingAwayStopsTransfersAndDropsTheirAnswers) {
    OneShotServer server(OneShotServer::Mode::Stall);
    {
        WebRequestCurl::Options patient;
        // The wait below lasts at most one second, so a 60-second limit cannot end the transfer
        // first and it is still open when the block closes.
        patient.timeoutMs = 60000;
        WebRequestCurl web(dispatcher, patient);
        web.Get(server.Url(), Keep());
        // Give the transfer time to connect, so it is stopped mid-way rather than before it starts.
        for (int i = 0; i < 100 && server.request().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The callback points at the fixture, which is still alive, so an answer left in the queue
    // would show up in `answer`.
    for (int i = 0; i < 20; ++i)
        dispatcher.RunPending();
    EXPECT_FALSE(answer.has_value());
}

} // namespace
} // namespace platform
