// Remote settings read from an http(s) address (through a web request) or from a file, as a JSON object
// of key to value. With no source, or on any failure, "updated" comes with no values, so every default
// stands; each failure is logged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/services/RemoteSettings.h"
#include "platform/services/WebRequest.h"

namespace platform {

class RemoteSettingsHttp : public RemoteSettings {
public:
    static constexpr std::size_t MAX_DOCUMENT_BYTES = 1u << 20;

    // `source`: "http://..." or "https://..." (fetched through `web`, which must outlive this), a file path
    // (or "file://" and a path) read directly, or empty for none.
    RemoteSettingsHttp(std::string source, WebRequest* web);
    ~RemoteSettingsHttp() override;

    // A fetch already under way is not started again.
    void Fetch() override;
    bool fetching() const { return m_request != 0; }
    const std::string& source() const { return m_source; }

private:
    void ReadFile(const std::string& path);
    void OnResponse(const WebRequest::Response& response);
    // Parses and publishes; anything unusable publishes no values.
    void Apply(std::string_view text);
    void Fail(const char* why);

    std::string m_source;
    WebRequest* m_web;
    WebRequest::RequestId m_request = 0;
};

} // namespace platform
