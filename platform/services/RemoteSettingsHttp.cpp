// Where the remote values come from: an address, a file, or nowhere.
#include "platform/services/RemoteSettingsHttp.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

// Loads remote settings from one source string and hands them to Publish as a JSON object. Fetch
// picks the route: an http(s) request that is answered later in OnResponse, or a file read on the
// spot. Both routes meet in Apply, which parses the text and checks its shape. Failures go through
// Fail, which logs and publishes an empty object. A non-zero m_request marks a request under way,
// and the destructor cancels it.
RemoteSettingsHttp::RemoteSettingsHttp(std::string source, WebRequest* web)
    : m_source(std::move(source)), m_web(web) {}

RemoteSettingsHttp::~RemoteSettingsHttp() {
    if (m_request != 0 && m_web) m_web->Cancel(m_request);
}

void RemoteSettingsHttp::Fetch() {
    if (m_request != 0) return;
    if (m_source.empty()) {
        Log("remote settings: no source given; the configured values stand");
        Publish(OrderedJson::object());
        return;
    }
    if (WebRequest::IsHttpUrl(m_source)) {
        if (!m_web) {
            Fail("this host has no web requests");
            return;
        }
        // The callback holds a bare this, which the destructor's Cancel keeps from being used too
        // late. Get never answers synchronously, so the id is stored before OnResponse sets it
        // back to 0.
        m_request =
            m_web->Get(m_source, [this](const WebRequest::Response& response) { OnResponse(response); });
        return;
    }
    const std::string_view filePrefix = "file://";
    if (m_source.rfind(filePrefix, 0) == 0) {
        ReadFile(m_source.substr(filePrefix.size()));
        return;
    }
    if (m_source.find("://") != std::string::npos) {
        Fail("only http, https and file sources are read");
        return;
    }
    ReadFile(m_source);
}

void RemoteSettingsHttp::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail("the file cannot be opened");
        return;
    }
    std::string text;
    char buffer[4096];
    // A short last read fails but still delivers bytes, so gcount keeps them: 5000 bytes arrive as
    // 4096 and then 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > MAX_DOCUMENT_BYTES) {
            Fail("the file is larger than 1 MiB");
            return;
        }
    }
    if (in.bad()) {
        Fail("the file cannot be read");
        return;
    }
    Apply(text);
}

void RemoteSettingsHttp::OnResponse(const WebRequest::Response& response) {
    // Cleared before anything is published, so a Fetch made from then on is not turned away.
    m_request = 0;
    if (!response.ok) {
        const std::string why = "the request failed: " + response.error;
        Fail(why.c_str());
        return;
    }
    if (response.body.size() > MAX_DOCUMENT_BYTES) {
        Fail("the document is larger than 1 MiB");
        return;
    }
    Apply(response.body);
}

void RemoteSettingsHttp::Apply(std::string_view text) {
    OrderedJson values;
    std::string error;
    if (!ParseJsonText(text, values, &error)) {
        const std::string why = "the document is not JSON (" + error + ")";
        Fail(why.c_str());
        return;
    }
    if (!values.is_object()) {
        const std::string why =
            std::string("the document is ") + JsonTypeName(values) + ", not an object of key to value";
        Fail(why.c_str());
        return;
    }
    Log("remote settings: %zu values from %s", values.size(), m_source.c_str());
    Publish(std::move(values));
}

void RemoteSettingsHttp::Fail(const char* why) {
    LogError("remote settings: %s (%s); the configured values stand", why, m_source.c_str());
    Publish(OrderedJson::object());
}

} // namespace platform
