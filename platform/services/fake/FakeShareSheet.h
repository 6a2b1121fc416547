// A share sheet for tests: remembers what it was asked to present.
#pragma once

#include <vector>

#include "platform/services/ShareSheet.h"

namespace platform {

class FakeShareSheet : public ShareSheet {
public:
    std::vector<Request> presented;

protected:
    bool Present(const Request& request) override {
        presented.push_back(request);
        return true;
    }
};

} // namespace platform
