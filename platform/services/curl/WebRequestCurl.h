// Web requests through libcurl: one worker thread per transfer, bounded by time-outs and a size limit, the
// answer handed to the main thread through the engine's dispatcher.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/services/WebRequest.h"

namespace platform {

class Dispatcher;

class WebRequestCurl : public WebRequest {
public:
    struct Options {
        long connectTimeoutMs = 5000;
        // The whole transfer, redirects included.
        long timeoutMs = 10000;
        std::size_t maxBytes = 1u << 20;
        long maxRedirects = 3;
    };

    // Main thread. `dispatcher` must outlive this object.
    explicit WebRequestCurl(Dispatcher& dispatcher);
    WebRequestCurl(Dispatcher& dispatcher, Options options);
    // Stops the transfers still running (they end within a few milliseconds) and waits for their threads;
    // their answers are dropped.
    ~WebRequestCurl() override;
    WebRequestCurl(const WebRequestCurl&) = delete;
    WebRequestCurl& operator=(const WebRequestCurl&) = delete;

    RequestId Get(std::string_view url, Callback done) override;
    void Cancel(RequestId id) override;
    // Transfers whose answer has not yet reached the main thread.
    int InFlight() const;

    struct Core;

private:
    void JoinFinished();

    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::shared_ptr<Core> m_core;
    std::vector<Worker> m_workers;
    Options m_options;
    RequestId m_nextId = 1;
};

} // namespace platform
