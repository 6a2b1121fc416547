// Keeps the store in the page's localStorage under one key, the previous value kept under a second key as
// a backup, as the file backend keeps its .bak. Storage that is full, refused (private windows, blocked
// site data) or missing fails the write with an error line; the game plays on with what it holds.
#pragma once

#include <string>

#include "platform/storage/StoreBackend.h"

namespace platform {

class LocalStorageBackend : public StoreBackend {
public:
    static constexpr const char* DEFAULT_KEY = "quillfen.prefs";

    explicit LocalStorageBackend(std::string key = DEFAULT_KEY);

    // The value, else its backup, else nothing. An unreadable value is moved aside under
    // "<key>.unreadable-<unix time>" with an error line, never overwritten later, and the backup is tried.
    StoreContents Load() override;
    bool Write(const StoreContents& contents) override;

    const std::string& key() const { return m_key; }
    std::string backupKey() const { return m_key + ".bak"; }

private:
    bool ReadInto(const std::string& key, StoreContents& out, bool moveAsideWhenUnreadable);

    std::string m_key;
    // The failure already reported (0: the last save worked) and how many saves failed since.
    int m_lastFailure = 0;
    int m_failedWrites = 0;
};

} // namespace platform
