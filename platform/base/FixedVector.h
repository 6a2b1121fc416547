// A vector with capacity fixed at construction: storage reserved once, never reallocated on the frame path.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/log/Log.h"

namespace platform {

template <class T> class FixedVector {
public:
    explicit FixedVector(std::size_t capacity = 0) { m_items.reserve(capacity); }

    // Returns false (and logs once) instead of growing past the capacity.
    bool PushBack(const T& value) {
        if (m_items.size() >= m_items.capacity()) {
            if (!m_overflowLogged)
                LogError("FixedVector full (capacity %zu): item dropped", m_items.capacity());
            m_overflowLogged = true;
            return false;
        }
        m_items.push_back(value);
        return true;
    }
    void Clear() { m_items.clear(); }
    void EraseAt(std::size_t i) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i)); }
    std::size_t Size() const { return m_items.size(); }
    std::size_t Capacity() const { return m_items.capacity(); }
    bool Empty() const { return m_items.empty(); }
    T& operator[](std::size_t i) { return m_items[i]; }
    const T& operator[](std::size_t i) const { return m_items[i]; }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
    bool m_overflowLogged = false;
};

} // namespace platform
