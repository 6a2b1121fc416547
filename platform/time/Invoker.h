// Delayed calls by name, in scaled time: Invoke(owner, "Name", seconds, action) and CancelInvoke(owner,
// "Name").
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/InplaceFunction.h"

namespace platform {

class Clock;

class Invoker {
public:
    using Action = InplaceFunction<void()>;
    static constexpr int DEFAULT_CAPACITY = 256;
    static constexpr int MAX_NAME = 47;

    explicit Invoker(const Clock& clock, int capacity = DEFAULT_CAPACITY);

    // Runs once after `seconds` of game time, whether or not the owner's node is active.
    // A delay of 0 runs on the next frame. Returns false when the table is full.
    bool Invoke(const void* owner, const char* name, float seconds, Action action);
    // Drops every pending call of that name on that owner.
    void CancelInvoke(const void* owner, const char* name);
    // Drops every pending call of the owner.
    void CancelAll(const void* owner);
    bool IsInvoking(const void* owner, const char* name) const;

    // The frame's delayed-calls stage: after Update and the routines, before LateUpdate.
    void RunDue();
    int PendingCount() const { return m_pending; }

private:
    struct Entry {
        const void* owner = nullptr;
        char name[MAX_NAME + 1] = {};
        double due = 0.0;
        std::uint64_t frame = 0;
        std::uint64_t order = 0;
        Action action;
        bool used = false;
    };
    static bool SameName(const Entry& e, const char* name);

    const Clock& m_clock;
    std::vector<Entry> m_entries;
    int m_pending = 0;
    std::uint64_t m_nextOrder = 0;
};

} // namespace platform
