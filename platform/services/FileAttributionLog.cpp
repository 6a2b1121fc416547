// The attribution log: appends JSON lines; the developer key never leaves memory.
#include "platform/services/FileAttributionLog.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace platform {

void FileAttributionLog::Init(std::string_view deviceId, std::string_view callbackObject) {
    // Only whether a key is present is said, never the key.
    Log("attribution: app %s, device %.*s, callbacks to %.*s, developer key %s; events go to %s",
        m_appId.c_str(), static_cast<int>(deviceId.size()), deviceId.data(),
        static_cast<int>(callbackObject.size()), callbackObject.data(), hasDeveloperKey() ? "set" : "missing",
        m_path.c_str());
}

void FileAttributionLog::SendRichEvent(std::string_view name, const Values& values) {
    if (m_path.empty()) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    nlohmann::json line;
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    line["name"] = std::string(name);
    line["values"] = nlohmann::json::object();
    for (const auto& [key, value] : values)
        line["values"][key] = value;
    std::ofstream out(m_path, std::ios::app);
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out && !m_failed) {
        // Said once: a full disk would otherwise repeat it at every event.
        m_failed = true;
        LogWarning("attribution: cannot append to %s; events are dropped", m_path.c_str());
    }
}

} // namespace platform
