// The in-memory store backend's write, with its induced failure.
#include "platform/storage/MemoryStoreBackend.h"

#include "platform/log/Log.h"

namespace platform {

bool MemoryStoreBackend::Write(const StoreContents& contents) {
    if (m_failNextWrite) {
        m_failNextWrite = false;
        LogError("storage: memory backend refused a write of %zu values", contents.size());
        return false;
    }
    m_stored = contents;
    ++m_writeCount;
    return true;
}

} // namespace platform
