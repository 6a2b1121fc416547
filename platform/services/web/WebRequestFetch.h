// Web requests through emscripten_fetch: the browser transfers in the background and the answer reaches
// the callback through the engine's dispatcher, a later frame, as on the other hosts. A time-out and a size
// limit bound every transfer.
#pragma once

#include <cstddef>
#include <map>
#include <string_view>

#include "platform/services/WebRequest.h"

struct emscripten_fetch_t;

namespace platform {

class Dispatcher;

class WebRequestFetch : public WebRequest {
public:
    struct Options {
        unsigned long timeoutMs = 10000;
        std::size_t maxBytes = 1u << 20;
    };

    // `dispatcher` must outlive this object.
    explicit WebRequestFetch(Dispatcher& dispatcher);
    WebRequestFetch(Dispatcher& dispatcher, Options options);
    // Transfers still running are closed; their answers are dropped.
    ~WebRequestFetch() override;
    WebRequestFetch(const WebRequestFetch&) = delete;
    WebRequestFetch& operator=(const WebRequestFetch&) = delete;

    RequestId Get(std::string_view url, Callback done) override;
    void Cancel(RequestId id) override;
    int InFlight() const { return static_cast<int>(m_pending.size()); }

    // From the fetch callbacks (public for them only).
    void Finished(emscripten_fetch_t* fetch, bool transferred);

private:
    struct Pending {
        Callback done;
        emscripten_fetch_t* fetch = nullptr;
    };
    void Deliver(RequestId id, const Response& response);

    Dispatcher& m_dispatcher;
    Options m_options;
    std::map<RequestId, Pending> m_pending;
    RequestId m_nextId = 1;
};

} // namespace platform
