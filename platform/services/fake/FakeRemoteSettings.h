// Remote settings for tests: the test sets the values and decides when "updated" is raised.
#pragma once

#include <utility>

#include "platform/services/RemoteSettings.h"

namespace platform {

class FakeRemoteSettings : public RemoteSettings {
public:
    int fetchCalls = 0;
    void Fetch() override { ++fetchCalls; }

    // Replaces the remote values (a JSON object) and raises "updated".
    void Deliver(OrderedJson values) { Publish(std::move(values)); }
    // "updated" with no values, as a failed fetch gives.
    void DeliverNothing() { Publish(OrderedJson::object()); }
};

} // namespace platform
