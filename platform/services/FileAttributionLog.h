// Attribution kept on this machine: each event is appended to a file as one JSON line (time, name, values).
#pragma once

#include <string>

#include "platform/services/AttributionSdk.h"

namespace platform {

class FileAttributionLog : public AttributionSdk {
public:
    explicit FileAttributionLog(std::string path) : m_path(std::move(path)) {}

    void SetDeveloperKey(std::string_view key) override { m_developerKey.assign(key); }
    // A fixed id for this machine's stand-in.
    std::string DeviceId() override { return "local-device"; }
    void SetAppId(std::string_view appId) override { m_appId.assign(appId); }
    void Init(std::string_view deviceId, std::string_view callbackObject) override;
    void SendRichEvent(std::string_view name, const Values& values) override;

    bool hasDeveloperKey() const { return !m_developerKey.empty(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::string m_developerKey;
    std::string m_appId;
    bool m_failed = false;
};

} // namespace platform
