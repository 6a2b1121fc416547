// The attribution SDK as the game uses it: start-up calls and "rich" events with text values.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

class AttributionSdk {
public:
    using Values = std::map<std::string, std::string>;
    virtual ~AttributionSdk() = default;

    // The key is a secret: an implementation keeps it to itself and never logs or writes it.
    virtual void SetDeveloperKey(std::string_view key) = 0;
    virtual std::string DeviceId() = 0;
    virtual void SetAppId(std::string_view appId) = 0;
    virtual void Init(std::string_view deviceId, std::string_view callbackObject) = 0;
    // Handed over without waiting; delivery failures are the SDK's business.
    virtual void SendRichEvent(std::string_view name, const Values& values) = 0;
};

} // namespace platform
