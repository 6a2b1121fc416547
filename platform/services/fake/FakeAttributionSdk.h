// Attribution for tests: remembers the start-up calls in order and the events sent.
#pragma once

#include <string>
#include <vector>

#include "platform/services/AttributionSdk.h"

namespace platform {

class FakeAttributionSdk : public AttributionSdk {
public:
    struct Event {
        std::string name;
        Values values;
    };
    // "SetDeveloperKey", "DeviceId", "SetAppId <id>", "Init <device> <callbacks>".
    std::vector<std::string> calls;
    std::vector<Event> events;
    std::string developerKey;

    void SetDeveloperKey(std::string_view key) override {
        developerKey.assign(key);
        calls.emplace_back("SetDeveloperKey");
    }
    std::string DeviceId() override {
        calls.emplace_back("DeviceId");
        return "device-7";
    }
    void SetAppId(std::string_view appId) override { calls.push_back("SetAppId " + std::string(appId)); }
    void Init(std::string_view deviceId, std::string_view callbackObject) override {
        calls.push_back("Init " + std::string(deviceId) + " " + std::string(callbackObject));
    }
    void SendRichEvent(std::string_view name, const Values& values) override {
        events.push_back({std::string(name), values});
    }
};

} // namespace platform
