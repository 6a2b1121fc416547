// A web request for tests: remembers each request; the test answers it, and the answer runs at once as the
// main-thread delivery would.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/WebRequest.h"

namespace platform {

class FakeWebRequest : public WebRequest {
public:
    struct Request {
        RequestId id = 0;
        std::string url;
        Callback done;
        bool cancelled = false;
        bool answered = false;
    };
    std::vector<Request> requests;

    RequestId Get(std::string_view url, Callback done) override {
        requests.push_back({m_nextId, std::string(url), std::move(done)});
        return m_nextId++;
    }
    void Cancel(RequestId id) override {
        for (Request& request : requests)
            if (request.id == id) request.cancelled = true;
    }

    // Requests neither answered nor cancelled.
    int Pending() const {
        int count = 0;
        for (const Request& request : requests)
            count += !request.answered && !request.cancelled;
        return count;
    }
    // Answers the oldest pending request; false when there is none.
    bool Succeed(std::string body, int status = 200) {
        Response response;
        response.ok = true;
        response.status = status;
        response.body = std::move(body);
        return Answer(response);
    }
    bool Fail(std::string error, int status = 0) {
        Response response;
        response.status = status;
        response.error = std::move(error);
        return Answer(response);
    }

private:
    bool Answer(const Response& response) {
        for (Request& request : requests) {
            if (request.answered || request.cancelled) continue;
            request.answered = true;
            Callback done = std::move(request.done);
            if (done) done(response);
            return true;
        }
        return false;
    }

    RequestId m_nextId = 1;
};

} // namespace platform
