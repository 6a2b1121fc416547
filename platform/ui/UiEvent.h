// A small listener list for widget events (clicks, presses, toggles), raised without allocating.
#pragma once

#include <array>

#include "platform/base/InplaceFunction.h"
#include "platform/log/Log.h"

namespace platform {

// Rules while raising: a listener added during a raise waits for the next one; a listener removed
// during a raise is not called again. Copying a widget (a template copy) copies no listeners.
template <class... Args> class UiEvent {
public:
    static constexpr int CAPACITY = 8;
    using Listener = InplaceFunction<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) = delete;

    // Returns the listener's id (never 0), or 0 with a log line when the list is full or `fn` is empty.
    int AddListener(Listener fn) {
        if (!fn) {
            LogWarning("UiEvent: an empty listener was ignored");
            return 0;
        }
        if (m_count == CAPACITY) Compact();
        if (m_count == CAPACITY) {
            LogError("UiEvent: more than %d listeners; this one was dropped", CAPACITY);
            return 0;
        }
        Slot& slot = m_slots[static_cast<std::size_t>(m_count++)];
        slot.fn = std::move(fn);
        slot.id = ++m_lastId;
        return slot.id;
    }

    bool RemoveListener(int id) {
        for (int i = 0; i < m_count; ++i) {
            Slot& slot = m_slots[static_cast<std::size_t>(i)];
            if (id != 0 && slot.id == id) {
                slot.id = 0;
                Compact();
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (int i = 0; i < m_count; ++i)
            m_slots[static_cast<std::size_t>(i)].id = 0;
        Compact();
    }

    void Invoke(Args... args) {
        const int count = m_count;
        ++m_depth;
        for (int i = 0; i < count; ++i) {
            Slot& slot = m_slots[static_cast<std::size_t>(i)];
            if (slot.id != 0) slot.fn(args...);
        }
        --m_depth;
        Compact();
    }

    int listenerCount() const {
        int live = 0;
        for (int i = 0; i < m_count; ++i)
            live += m_slots[static_cast<std::size_t>(i)].id != 0 ? 1 : 0;
        return live;
    }

private:
    struct Slot {
        Listener fn;
        int id = 0;
    };

    // Removed slots are released only outside a raise, so a listener may remove itself safely.
    void Compact() {
        if (m_depth > 0) return;
        int kept = 0;
        for (int i = 0; i < m_count; ++i) {
            Slot& slot = m_slots[static_cast<std::size_t>(i)];
            if (slot.id == 0) {
                slot.fn.Reset();
                continue;
            }
            if (kept != i) {
                m_slots[static_cast<std::size_t>(kept)].fn = std::move(slot.fn);
                m_slots[static_cast<std::size_t>(kept)].id = slot.id;
                slot.id = 0;
            }
            ++kept;
        }
        m_count = kept;
    }

    std::array<Slot, CAPACITY> m_slots{};
    int m_count = 0;
    int m_lastId = 0;
    int m_depth = 0;
};

} // namespace platform
