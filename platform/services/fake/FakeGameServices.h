// Game services for tests: counts sign-in requests and completes them when the test decides.
#pragma once

#include "platform/services/GameServices.h"

namespace platform {

class FakeGameServices : public GameServices {
public:
    int authenticateCalls = 0;
    // When set, Authenticate answers at once with `answer`; otherwise the test calls Complete.
    bool answerAtOnce = false;
    bool answer = true;

    void Authenticate(AuthCallback done) override {
        ++authenticateCalls;
        m_pending = std::move(done);
        if (answerAtOnce) Complete(answer);
    }
    bool IsAuthenticated() const override { return m_authenticated; }

    void Complete(bool success) {
        m_authenticated = success;
        AuthCallback done = std::move(m_pending);
        if (done) done(success);
    }

private:
    AuthCallback m_pending;
    bool m_authenticated = false;
};

} // namespace platform
