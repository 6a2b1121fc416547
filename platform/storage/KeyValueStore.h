// The persistent key-value store of strings and integers: changes apply in memory at once, Save() writes
// them.
#pragma once

#include "platform/storage/StoreBackend.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class KeyValueStore {
public:
    // Loads at once. The backend must outlive the store.
    explicit KeyValueStore(StoreBackend& backend);
    explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key of the other kind answers the default, as a missing one does.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Setting a key of the other kind replaces it.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value through the backend. On false the values stay in memory for the next try.
    bool Save();
    // Saves that failed in a row since the last one that worked: 0 while saving works.
    int failedSaves() const { return m_failedSaves; }
    // Re-reads the backend, dropping unsaved changes.
    void Load();

    const StoreContents& Contents() const { return m_values; }
    // True when the stored values could not be read (see StoreBackend::IsReadOnly): every Save fails and
    // progress is not kept past this session.
    bool IsReadOnly() const { return m_backend.IsReadOnly(); }

private:
    std::unique_ptr<StoreBackend> m_ownedBackend;
    StoreBackend& m_backend;
    StoreContents m_values;
    int m_failedSaves = 0;
};

} // namespace platform
