// A system browser for tests: remembers the links it was asked to open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/SystemBrowser.h"

namespace platform {

class FakeSystemBrowser : public SystemBrowser {
public:
    std::vector<std::string> opened;

protected:
    bool Open(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
};

} // namespace platform
