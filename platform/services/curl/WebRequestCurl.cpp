// A GET per worker thread with libcurl's easy interface; only http and https, redirects included. libcurl is
// opened with the first web address asked for.
#include "platform/services/curl/WebRequestCurl.h"

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/services/curl/CurlLibrary.h"
#include "platform/time/Dispatcher.h"

namespace platform {

// Shared by the request object, its workers and the answers waiting in the dispatcher, so whichever goes
// last frees it. `callbacks` and `alive` are touched on the main thread only.
struct WebRequestCurl::Core {
    explicit Core(Dispatcher& d) : dispatcher(d) {}
    Dispatcher& dispatcher;
    // Set by the destructor; Progress reads it to abort a running transfer, and a worker reads it
    // before queueing its answer.
    std::atomic<bool> stopping{false};
    // Workers that have ended but are not yet joined, so JoinFinished can return without a scan
    // when it is 0.
    std::atomic<int> finishedWorkers{0};
    bool alive = true;
    // An id is here as long as its answer is still wanted; Deliver and Cancel remove it.
    std::map<RequestId, Callback> callbacks;
};

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

// Checks the size before appending, so the body never grows past maxBytes. With a limit of 100 and
// 60 bytes held, a chunk of 40 still fits and one of 41 ends the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl give up with CURLE_ABORTED_BY_CALLBACK, so closing the game need
// not wait for the time-outs.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// Blocks until the transfer ends, so it belongs on a worker. Failures come back in `error` with
// `ok` left false.
WebRequest::Response Perform(const CurlLibrary& lib, const std::string& url,
                             const WebRequestCurl::Options& options, const std::atomic<bool>& stopping) {
    WebRequest::Response response;
    CURL* curl = lib.easyInit();
    if (!curl) {
        response.error = "libcurl could not start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.maxBytes = options.maxBytes;
    transfer.stopping = &stopping;
    char errorText[CURL_ERROR_SIZE] = {};
    lib.easySetopt(curl, CURLOPT_URL, url.c_str());
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    // Signals cannot be used for time-outs from a worker thread.
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    lib.easySetopt(curl, CURLOPT_USERAGENT, "Quillfen");
    lib.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl has progress off by default and would then never call Progress.
    lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    lib.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = lib.easyPerform(curl);
    long status = 0;
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib.easyCleanup(curl);

    response.status = static_cast<int>(status);
    // Tested first, because the refused write would otherwise show up only as curl's general write
    // error. The body is handed over on a 2xx status alone: 204 succeeds, while 304 or 404 gives
    // an error and no body.
    if (transfer.tooLarge) {
        response.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "stopped";
    } else if (code != CURLE_OK) {
        response.error = errorText[0] ? errorText : lib.easyStrerror(code);
    } else if (status < 200 || status > 299) {
        response.error = "HTTP status " + std::to_string(status);
    } else {
        response.ok = true;
        response.body = std::move(transfer.body);
    }
    return response;
}

// Runs on the main thread: hands the answer to its callback unless the request was cancelled or the
// request object is gone.
void Deliver(WebRequestCurl::Core& core, WebRequest::RequestId id, const WebRequest::Response& response) {
    if (!core.alive) return;
    const auto it = core.callbacks.find(id);
    if (it == core.callbacks.end()) return;
    // Taken out of the map before the call, so the callback may itself call Get or Cancel, or
    // destroy the request object, without upsetting this function.
    WebRequest::Callback done = std::move(it->second);
    core.callbacks.erase(it);
    if (done) done(response);
}

void Enqueue(const std::shared_ptr<WebRequestCurl::Core>& core, WebRequest::RequestId id,
             WebRequest::Response response) {
    auto answer = std::make_unique<WebRequest::Response>(std::move(response));
    core->dispatcher.Enqueue([core, id, answer = std::move(answer)]() { Deliver(*core, id, *answer); });
}

} // namespace

WebRequestCurl::WebRequestCurl(Dispatcher& dispatcher) : WebRequestCurl(dispatcher, Options{}) {}

WebRequestCurl::WebRequestCurl(Dispatcher& dispatcher, Options options)
    : m_core(std::make_shared<Core>(dispatcher)), m_options(options) {}

// Main thread. Answers already queued find `alive` false and are dropped. `stopping` must be set
// before the joins, or each would wait for its transfer to run its full course. The joins cannot
// be left out: destroying a joinable std::thread ends the process.
WebRequestCurl::~WebRequestCurl() {
    m_core->alive = false;
    m_core->callbacks.clear();
    m_core->stopping = true;
    for (Worker& worker : m_workers)
        worker.thread.join();
}

WebRequest::RequestId WebRequestCurl::Get(std::string_view url, Callback done) {
    JoinFinished();
    const RequestId id = m_nextId++;
    // Registered before the checks below, because Deliver drops an answer whose id is not in the
    // map; refusals take the same route as real answers.
    m_core->callbacks.emplace(id, std::move(done));
    if (!IsHttpUrl(url)) {
        Response refused;
        refused.error = "only http and https addresses are fetched";
        Enqueue(m_core, id, std::move(refused));
        return id;
    }
    // Here, on the main thread, before any worker: libcurl's global set-up is not thread-safe.
    std::string why;
    const CurlLibrary* lib = CurlLibrary::Load(why);
    if (!lib) {
        Response unavailable;
        unavailable.error = why;
        Enqueue(m_core, id, std::move(unavailable));
        return id;
    }
    // Shared by the worker and its entry in m_workers, so the flag stays put when the vector moves
    // its entries.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The address and options are copied, since the caller's view may be gone before the thread
    // reads it.
    std::thread thread([lib, core = m_core, id, address = std::string(url), options = m_options, finished]() {
        Response response = Perform(*lib, address, options, core->stopping);
        if (!core->stopping) Enqueue(core, id, std::move(response));
        *finished = true;
        // Counted after the flag is set, so a JoinFinished that sees the count finds a worker to
        // join.
        core->finishedWorkers.fetch_add(1);
    });
    m_workers.push_back({std::move(thread), std::move(finished)});
    return id;
}

// Only forgets the callback: the transfer runs on, and Deliver drops its answer. An unknown id
// does nothing.
void WebRequestCurl::Cancel(RequestId id) {
    m_core->callbacks.erase(id);
}

// Counts callbacks, not threads: a refused address counts until its answer is delivered, a
// cancelled transfer no longer does.
int WebRequestCurl::InFlight() const {
    return static_cast<int>(m_core->callbacks.size());
}

// Called from Get, so ended threads do not pile up over a long session.
void WebRequestCurl::JoinFinished() {
    if (m_core->finishedWorkers.load() == 0) return;
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (*it->finished) {
            it->thread.join();
            it = m_workers.erase(it);
            // Lowered only after the join, when the worker has surely added its 1, so the count
            // cannot fall below zero.
            m_core->finishedWorkers.fetch_sub(1);
        } else {
            ++it;
        }
    }
}

} // namespace platform
