// emscripten_fetch GETs into memory; the outcome is read once and handed on through the dispatcher.
#include "platform/services/web/WebRequestFetch.h"

#include <cstring>
#include <memory>
#include <string>

#include <emscripten/fetch.h>

#include "platform/log/Log.h"
#include "platform/time/Dispatcher.h"

namespace platform {
namespace {

// Runs each GET as a browser fetch and brings its outcome back through the dispatcher. Get files
// the callback in m_pending under a new id and starts a fetch whose tag carries that id; Finished
// turns the ended fetch into a Response and queues Deliver, which runs the callback. An entry
// stays in m_pending until Deliver or Cancel removes it, so a queued answer whose entry is gone is
// dropped.
struct FetchTag {
    WebRequestFetch* owner;
    WebRequest::RequestId id;
};

// A closed (cancelled) transfer has no tag left and is not heard.
void OnSuccess(emscripten_fetch_t* fetch) {
    if (fetch->userData) static_cast<FetchTag*>(fetch->userData)->owner->Finished(fetch, true);
}

void OnError(emscripten_fetch_t* fetch) {
    if (fetch->userData) static_cast<FetchTag*>(fetch->userData)->owner->Finished(fetch, false);
}

// Frees the tag and clears userData before closing, because closing an unfinished fetch can itself
// call OnError, which then finds null and does nothing.
void Close(emscripten_fetch_t* fetch) {
    delete static_cast<FetchTag*>(fetch->userData);
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
}

} // namespace

WebRequestFetch::WebRequestFetch(Dispatcher& dispatcher) : WebRequestFetch(dispatcher, Options{}) {}

WebRequestFetch::WebRequestFetch(Dispatcher& dispatcher, Options options)
    : m_dispatcher(dispatcher), m_options(options) {}

WebRequestFetch::~WebRequestFetch() {
    for (auto& [id, pending] : m_pending) {
        if (pending.fetch) Close(pending.fetch);
    }
}

WebRequest::RequestId WebRequestFetch::Get(std::string_view url, Callback done) {
    const RequestId id = m_nextId++;
    Pending& pending = m_pending[id];
    pending.done = std::move(done);
    if (!IsHttpUrl(url)) {
        Response refused;
        refused.error = "only http and https addresses are fetched";
        // Queued rather than called here, so the caller has the id before its callback runs.
        m_dispatcher.Enqueue([this, id, refused]() { Deliver(id, refused); });
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = m_options.timeoutMs;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.userData = new FetchTag{this, id};
    // A string_view need not end in a zero byte, which the C call requires.
    const std::string address(url);
    pending.fetch = emscripten_fetch(&attr, address.c_str());
    if (!pending.fetch) {
        delete static_cast<FetchTag*>(attr.userData);
        Response failed;
        failed.error = "the browser would not start the request";
        m_dispatcher.Enqueue([this, id, failed]() { Deliver(id, failed); });
    }
    return id;
}

void WebRequestFetch::Finished(emscripten_fetch_t* fetch, bool transferred) {
    auto* tag = static_cast<FetchTag*>(fetch->userData);
    const RequestId id = tag->id;
    delete tag;
    fetch->userData = nullptr;
    Response response;
    response.status = fetch->status;
    if (!transferred) {
        response.error = fetch->status != 0 ? "HTTP status " + std::to_string(fetch->status)
                                            : std::string("no answer (offline, refused or timed out)");
    } else if (fetch->status < 200 || fetch->status > 299) {
        response.error = "HTTP status " + std::to_string(fetch->status);
    } else if (fetch->numBytes > m_options.maxBytes) {
        response.error = "the answer is larger than " + std::to_string(m_options.maxBytes) + " bytes";
    } else {
        response.ok = true;
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    // Closing frees the fetch's data, so the body has to be copied and the status read before
    // this.
    emscripten_fetch_close(fetch);
    const auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    // The fetch is closed now; null keeps Cancel and the destructor from closing it again while
    // the answer waits in the queue.
    it->second.fetch = nullptr;
    auto answer = std::make_shared<Response>(std::move(response));
    m_dispatcher.Enqueue([this, id, answer]() { Deliver(id, *answer); });
}

void WebRequestFetch::Deliver(RequestId id, const Response& response) {
    const auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    // The callback is moved out and its entry erased before the call, so it may itself call Get or
    // Cancel, and InFlight no longer counts this request.
    Callback done = std::move(it->second.done);
    m_pending.erase(it);
    if (done) done(response);
}

void WebRequestFetch::Cancel(RequestId id) {
    const auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    if (it->second.fetch) Close(it->second.fetch);
    m_pending.erase(it);
}

} // namespace platform
