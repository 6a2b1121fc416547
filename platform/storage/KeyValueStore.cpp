// The key-value store's in-memory values and their hand-over to the backend.
#include "platform/storage/KeyValueStore.h"

namespace platform {

// The caller keeps ownership here; m_ownedBackend stays empty.
KeyValueStore::KeyValueStore(StoreBackend& backend) : m_backend(backend) {
    Load();
}

// m_ownedBackend must stay declared before m_backend, since the reference is bound to the object
// it already holds. The pointer must not be null.
KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend)
    : m_ownedBackend(std::move(backend)), m_backend(*m_ownedBackend) {
    Load();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = m_values.find(key);
    if (it != m_values.end())
        if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(defaultValue);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = m_values.find(key);
    if (it != m_values.end())
        if (const auto* number = std::get_if<int>(&it->second)) return *number;
    return defaultValue;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    // The string type is named explicitly because a string_view does not convert to std::string
    // implicitly.
    m_values.insert_or_assign(std::string(key), StoreValue(std::in_place_type<std::string>, value));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    m_values.insert_or_assign(std::string(key), StoreValue(value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = m_values.find(key);
    if (it != m_values.end()) m_values.erase(it);
}

// Clears memory only; the backend keeps its values until the next Save() writes the empty map.
void KeyValueStore::DeleteAll() {
    m_values.clear();
}

bool KeyValueStore::Save() {
    const bool saved = m_backend.Write(m_values);
    // Two failures and then a success give 1, 2, 0.
    m_failedSaves = saved ? 0 : m_failedSaves + 1;
    return saved;
}

void KeyValueStore::Load() {
    // Replaces the whole map, so a backend with nothing usable leaves the store empty. The
    // failed-save count is not reset.
    m_values = m_backend.Load();
}

} // namespace platform
