// A store backend kept in memory, for tests and hosts without storage; it can be told to fail.
#pragma once

#include "platform/storage/StoreBackend.h"

namespace platform {

class MemoryStoreBackend : public StoreBackend {
public:
    MemoryStoreBackend() = default;
    explicit MemoryStoreBackend(StoreContents stored) : m_stored(std::move(stored)) {}

    StoreContents Load() override { return m_stored; }
    bool Write(const StoreContents& contents) override;

    // The next Write fails (and is logged) as a full disk would; the one after succeeds again.
    void FailNextWrite() { m_failNextWrite = true; }
    // Successful writes only.
    int WriteCount() const { return m_writeCount; }
    const StoreContents& Stored() const { return m_stored; }

private:
    StoreContents m_stored;
    int m_writeCount = 0;
    bool m_failNextWrite = false;
};

} // namespace platform
