// Reachability for tests: connected until the test says otherwise.
#pragma once

#include "platform/services/Reachability.h"

namespace platform {

class FakeReachability : public Reachability {
public:
    bool connected = true;
    bool IsConnected() const override { return connected; }
};

} // namespace platform
