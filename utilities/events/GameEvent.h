// A minimal event with zero to three arguments: a fixed list of removable listeners, raised without
// allocating.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/base/InplaceFunction.h"
#include "platform/log/Log.h"

namespace HandyUtilities::Events {

// Handle of a free listener; 0 means "not added".
using ListenerId = std::uint32_t;

// Listeners per event. Storage is inline, so adding and raising during play never touch the heap.
inline constexpr int GAME_EVENT_CAPACITY = 16;

// Rules while an event is being raised (listeners may add and remove listeners, themselves included):
// - a listener added during a raise is first called by the next raise;
// - a listener removed during a raise is not called again, not even later in the same raise;
// - removed listeners are released only once the outermost raise has returned, so a listener may
//   remove itself and keep using its captures.
// Listeners run in the order they were added.
template <class... Args> class GameEvent {
public:
    using Action = platform::InplaceFunction<void(Args...)>;

    GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    // A free callable; keep the id to remove it. Returns 0 (with a log line) when empty or full.
    ListenerId AddListener(Action action) {
        if (!action) {
            platform::LogWarning("GameEvent: an empty listener was ignored");
            return 0;
        }
        return Add(std::move(action), nullptr, MethodKey{});
    }

    // A member function bound to an object; removed again with the same object and method. The object
    // may be of a class derived from the method's.
    template <class T> ListenerId AddListener(std::type_identity_t<T>* object, void (T::*method)(Args...)) {
        if (!CheckObject(object)) return 0;
        return Add([object, method](Args... args) { (object->*method)(args...); }, object, KeyOf(method));
    }
    template <class T>
    ListenerId AddListener(const std::type_identity_t<T>* object, void (T::*method)(Args...) const) {
        if (!CheckObject(object)) return 0;
        return Add([object, method](Args... args) { (object->*method)(args...); }, object, KeyOf(method));
    }

    bool RemoveListener(ListenerId id) {
        if (id == 0) return false;
        for (int i = 0; i < m_count; ++i)
            if (m_slots[i].id == id) return Kill(i);
        return false;
    }
    // Removes the most recently added match, so adding twice needs removing twice.
    template <class T> bool RemoveListener(std::type_identity_t<T>* object, void (T::*method)(Args...)) {
        return RemoveMember(object, KeyOf(method));
    }
    template <class T>
    bool RemoveListener(const std::type_identity_t<T>* object, void (T::*method)(Args...) const) {
        return RemoveMember(object, KeyOf(method));
    }

    void RemoveAllListeners() {
        for (int i = 0; i < m_count; ++i)
            m_slots[i].id = 0;
        m_hasRemoved = m_count > 0;
        CompactIfIdle();
    }
    // Clears every listener; the argument is ignored.
    template <class Ignored> void RemoveAllListeners(const Ignored&) { RemoveAllListeners(); }

    // True when a listener heard it, so a raiser whose event must be acted on can say when none did.
    bool RaiseEvent(Args... args) {
        if (m_count == 0) return false;
        const int count = m_count; // listeners added from here on wait for the next raise
        bool heard = false;
        ++m_raiseDepth;
        for (int i = 0; i < count; ++i) {
            if (m_slots[i].id == 0) continue;
            heard = true;
            m_slots[i].action(args...);
        }
        --m_raiseDepth;
        CompactIfIdle();
        return heard;
    }

    int listenerCount() const {
        int live = 0;
        for (int i = 0; i < m_count; ++i)
            live += m_slots[i].id != 0 ? 1 : 0;
        return live;
    }
    bool HasListener(ListenerId id) const {
        for (int i = 0; i < m_count; ++i)
            if (id != 0 && m_slots[i].id == id) return true;
        return false;
    }

private:
    // The bytes of a member-function pointer: comparable whatever the class.
    struct MethodKey {
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const MethodKey&) const = default;
    };
    struct Slot {
        Action action;
        ListenerId id = 0; // 0: free or removed
        const void* object = nullptr;
        MethodKey method;
    };

    template <class M> static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "member-function pointer larger than expected");
        MethodKey key;
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }

    static bool CheckObject(const void* object) {
        if (object) return true;
        platform::LogError("GameEvent: a member listener needs an object; listener not added");
        return false;
    }

    ListenerId Add(Action action, const void* object, const MethodKey& method) {
        CompactIfIdle();
        if (m_count >= GAME_EVENT_CAPACITY) {
            platform::LogError("GameEvent: all %d listener slots are taken; listener not added",
                               GAME_EVENT_CAPACITY);
            return 0;
        }
        if (++m_nextId == 0) m_nextId = 1;
        Slot& slot = m_slots[m_count++];
        slot.action = std::move(action);
        slot.id = m_nextId;
        slot.object = object;
        slot.method = method;
        return slot.id;
    }

    bool RemoveMember(const void* object, const MethodKey& method) {
        if (!object) return false;
        for (int i = m_count - 1; i >= 0; --i)
            if (m_slots[i].id != 0 && m_slots[i].object == object && m_slots[i].method == method)
                return Kill(i);
        return false;
    }

    bool Kill(int index) {
        m_slots[index].id = 0;
        m_hasRemoved = true;
        CompactIfIdle();
        return true;
    }

    // Drops removed slots, keeping the order; never while a raise might still be running one of them.
    void CompactIfIdle() {
        if (m_raiseDepth > 0 || !m_hasRemoved) return;
        int write = 0;
        for (int read = 0; read < m_count; ++read) {
            if (m_slots[read].id == 0) continue;
            if (write != read) {
                m_slots[write].action = std::move(m_slots[read].action);
                m_slots[write].id = m_slots[read].id;
                m_slots[write].object = m_slots[read].object;
                m_slots[write].method = m_slots[read].method;
            }
            ++write;
        }
        for (int i = write; i < m_count; ++i)
            m_slots[i] = Slot{};
        m_count = write;
        m_hasRemoved = false;
    }

    std::array<Slot, GAME_EVENT_CAPACITY> m_slots{};
    int m_count = 0;
    int m_raiseDepth = 0;
    bool m_hasRemoved = false;
    ListenerId m_nextId = 0;
};

} // namespace HandyUtilities::Events
