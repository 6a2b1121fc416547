// localStorage through small JavaScript helpers; every access is guarded, since the getter itself throws
// where the browser refuses site data.
#include "platform/storage/web/LocalStorageBackend.h"

#include <cstdlib>
#include <ctime>

#include <emscripten/emscripten.h>

#include "platform/log/Log.h"
#include "platform/storage/StoreContentsJson.h"

namespace platform {
namespace {

// The stored text, or null when there is none or the storage cannot be read (the reason goes to the
// console). The caller frees the text.
// clang-format off
EM_JS(char*, qf_storage_get, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        console.warn("localStorage cannot be read: " + e);
        return 0;
    }
});
// clang-format on

// 0 when written; else 1 full, 2 refused or missing, 3 other, with the browser's message in the console.
// clang-format off
EM_JS(int, qf_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        console.warn("localStorage refused the write: " + e);
        if (e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" || e.code === 22))
            return 1;
        if (e && (e.name === "SecurityError" || e instanceof TypeError)) return 2;
        return 3;
    }
});
// clang-format on

// clang-format off
EM_JS(void, qf_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

bool GetItem(const std::string& key, std::string& out) {
    char* text = qf_storage_get(key.c_str());
    if (!text) return false;
    out = text;
    std::free(text);
    return true;
}

const char* WriteFailure(int code) {
    switch (code) {
    case 1:
        return "the storage is full";
    case 2:
        return "the browser refuses site storage";
    default:
        break;
    }
    return "the browser would not store it";
}

} // namespace

LocalStorageBackend::LocalStorageBackend(std::string key) : m_key(std::move(key)) {}

bool LocalStorageBackend::ReadInto(const std::string& key, StoreContents& out, bool moveAsideWhenUnreadable) {
    std::string text;
    if (!GetItem(key, text)) return false;
    std::string reason;
    if (StoreContentsFromText(text, out, &reason)) return true;
    if (!moveAsideWhenUnreadable) {
        LogError("LocalStorageBackend: the backup '%s' cannot be read (%s)", key.c_str(), reason.c_str());
        return false;
    }
    const std::string aside =
        key + ".unreadable-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    if (qf_storage_set(aside.c_str(), text.c_str()) == 0) {
        qf_storage_remove(key.c_str());
        LogError("LocalStorageBackend: '%s' cannot be read (%s); kept aside as '%s'", key.c_str(),
                 reason.c_str(), aside.c_str());
    } else {
        LogError("LocalStorageBackend: '%s' cannot be read (%s) nor kept aside; it is left as it is",
                 key.c_str(), reason.c_str());
    }
    return false;
}

StoreContents LocalStorageBackend::Load() {
    StoreContents contents;
    if (ReadInto(m_key, contents, true)) return contents;
    StoreContents backup;
    if (ReadInto(backupKey(), backup, false)) {
        LogWarning("LocalStorageBackend: using the backup '%s'", backupKey().c_str());
        return backup;
    }
    return {};
}

bool LocalStorageBackend::Write(const StoreContents& contents) {
    const std::string text = StoreContentsToText(contents);
    std::string previous;
    if (GetItem(m_key, previous) && previous != text) {
        // A backup that does not fit is no reason to lose the new value: it is only logged.
        if (const int code = qf_storage_set(backupKey().c_str(), previous.c_str()); code != 0)
            LogWarning("LocalStorageBackend: no backup of the previous save: %s", WriteFailure(code));
    }
    if (const int code = qf_storage_set(m_key.c_str(), text.c_str()); code != 0) {
        ++m_failedWrites;
        // The same failure again is only counted: a full storage stays full for the whole session.
        if (code != m_lastFailure)
            LogError("LocalStorageBackend: the save is not kept: %s; the game plays on with its progress in "
                     "memory",
                     WriteFailure(code));
        m_lastFailure = code;
        return false;
    }
    if (m_failedWrites > 0) Log("LocalStorageBackend: saved again after %d failed saves", m_failedWrites);
    m_failedWrites = 0;
    m_lastFailure = 0;
    return true;
}

} // namespace platform
