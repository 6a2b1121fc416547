// A web request by address with its text result: the transfer runs off the main thread and the answer
// comes back on it, through the engine's dispatcher.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/InplaceFunction.h"

namespace platform {

class WebRequest {
public:
    struct Response {
        // A 2xx answer that arrived whole.
        bool ok = false;
        // The HTTP status; 0 when no answer arrived.
        int status = 0;
        std::string body;
        // Why the request failed; empty when ok.
        std::string error;
    };
    using Callback = InplaceFunction<void(const Response&), 64>;
    using RequestId = std::uint32_t;

    virtual ~WebRequest() = default;

    // Starts a GET of `url`; `done` runs once on the main thread, a later frame, with the outcome. Only
    // http and https addresses are fetched; others fail (never synchronously).
    virtual RequestId Get(std::string_view url, Callback done) = 0;
    // The request's `done` will not run. Unknown and finished ids are ignored.
    virtual void Cancel(RequestId id) = 0;

    static bool IsHttpUrl(std::string_view url);
};

} // namespace platform
