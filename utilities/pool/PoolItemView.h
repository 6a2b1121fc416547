// A non-allocating view over a pool's copies, optionally only the free ones or only the ones in use.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>

namespace HandyUtilities::PoolSystem {

// Walks a span of stored pointers and yields, through Access, those the filter lets pass. An
// iterator rests on an accepted item or on the end, because construction and each increment skip
// rejected ones. Readiness is asked during the walk and not remembered, so an item changed inside
// a loop can alter what later steps find. The view borrows the pointer array, which must outlive
// it and must not be reallocated meanwhile.
enum class PoolItemFilter { All, ReadyOnly, InUseOnly };

// Access describes the pool's storage:
//   using Stored = ...; using Yield = ...;
//   static Yield Object(Stored*); static bool IsReady(const Stored*);
template <class Access> class PoolItemView {
public:
    using Stored = typename Access::Stored;
    using Yield = typename Access::Yield;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Yield;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Yield;

        Iterator() = default;
        // Skips at once, so begin() already stands on the first match, or equals end() when
        // nothing matches.
        Iterator(Stored* const* at, Stored* const* end, PoolItemFilter filter)
            : m_at(at), m_end(end), m_filter(filter) {
            SkipRejected();
        }

        Yield operator*() const { return Access::Object(*m_at); }
        // Must not be called at the end: m_at would pass m_end, and the skip loop, which tests for
        // equality, would not stop there.
        Iterator& operator++() {
            ++m_at;
            SkipRejected();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        bool Accepts(const Stored* item) const {
            if (m_filter == PoolItemFilter::All) return true;
            // For InUseOnly the right side is false, so an item passes when IsReady answers false.
            return Access::IsReady(item) == (m_filter == PoolItemFilter::ReadyOnly);
        }
        void SkipRejected() {
            while (m_at != m_end && !Accepts(*m_at))
                ++m_at;
        }

        Stored* const* m_at = nullptr;
        Stored* const* m_end = nullptr;
        PoolItemFilter m_filter = PoolItemFilter::All;
    };

    PoolItemView(std::span<Stored* const> items, PoolItemFilter filter) : m_items(items), m_filter(filter) {}

    Iterator begin() const { return Iterator(m_items.data(), m_items.data() + m_items.size(), m_filter); }
    Iterator end() const {
        Stored* const* last = m_items.data() + m_items.size();
        return Iterator(last, last, m_filter);
    }
    // Counts by walking the copies (O(size)).
    int Count() const {
        int n = 0;
        for (auto it = begin(); it != end(); ++it)
            ++n;
        return n;
    }
    // Stops at the first accepted copy, so it is cheaper than comparing Count() with 0.
    bool Empty() const { return begin() == end(); }

private:
    std::span<Stored* const> m_items;
    PoolItemFilter m_filter;
};

} // namespace HandyUtilities::PoolSystem
