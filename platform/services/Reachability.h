// Whether the device can reach the internet right now.
#pragma once

namespace platform {

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsConnected() const = 0;
};

} // namespace platform
