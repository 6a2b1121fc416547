// What every pool shares: the cursor, the fixed size, the parent node of the copies and the over-use event.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "utilities/events/GameEvent.h"

namespace HandyUtilities::PoolSystem {

// The abstract pool. A pool never grows: when every copy is in use it reuses one or reports over-use.
class PoolBase {
public:
    virtual ~PoolBase() = default;
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;

    // Index of the next copy to hand out.
    int order() const { return m_order; }
    int size() const { return m_size; }
    // The "<template>_pool" node all copies hang under; null when the pool could not be built.
    platform::Node* parentNode() const { return m_parent; }
    // Raised when a search found no free copy.
    Events::GameEvent<>& onOverUse() { return m_onOverUse; }

    // Moves the cursor one copy on, wrapping to 0 after the last.
    void SkipNext() { m_order = m_order + 1 > m_size - 1 ? 0 : m_order + 1; }
    // Hands every copy back at once and rewinds the cursor.
    virtual void Reset() = 0;

    // Set to false by Reset; nothing in the game sets it.
    bool isEmpty = false;

protected:
    PoolBase() = default;

    // Missing templates (null, or a component on no node) are dropped with a log line; copies are then
    // made in rotation from the rest.
    template <class Source>
    static std::vector<Source*> UsableSources(std::span<Source* const> sources, const char* kind) {
        std::vector<Source*> usable;
        usable.reserve(sources.size());
        for (Source* s : sources)
            if (s && OnANode(s)) usable.push_back(s);
        if (usable.size() != sources.size())
            platform::LogError("%s: %zu of %zu templates are missing and were left out", kind,
                               sources.size() - usable.size(), sources.size());
        return usable;
    }

    static bool OnANode(const platform::Node*) { return true; }
    static bool OnANode(const platform::Component* c) { return c->nodePtr() != nullptr; }

    // Validates the size and makes the parent node; false leaves an empty pool (logged).
    bool BeginBuild(const platform::Node* firstTemplate, int size, const char* kind);
    // Copies a template under the parent node.
    platform::Node* CopyOf(const platform::Node& source);
    // The copy's counterpart of a component of the template (same place in the same node).
    template <class C> static C* CounterpartIn(const platform::Node& copy, const C& sourceComponent) {
        const auto& sourceComponents = sourceComponent.node().components();
        const auto& copyComponents = copy.components();
        for (std::size_t i = 0; i < sourceComponents.size() && i < copyComponents.size(); ++i)
            if (sourceComponents[i].get() == &sourceComponent)
                return dynamic_cast<C*>(copyComponents[i].get());
        return copy.GetComponent<C>();
    }
    // Called once the copies exist: a pool that made fewer copies than asked shrinks to them.
    void EndBuild(int made, const char* kind);

    // False (with a log line) for a pool without copies.
    bool CanPick(const char* what) const;
    int TakeAtCursor() {
        const int index = m_order;
        SkipNext();
        return index;
    }
    struct Found {
        int index;
        bool ready;
    };
    // From the cursor, takes copies (moving the cursor past each) until one is ready, at most a full
    // circle; then raises over-use and answers the last copy taken, with the cursor one past the start.
    template <class IsReady> Found TakeReady(IsReady&& isReady) {
        int index = TakeAtCursor();
        for (int steps = 0; steps < m_size; ++steps) {
            if (isReady(index)) return {index, true};
            index = TakeAtCursor();
        }
        m_onOverUse.RaiseEvent();
        return {index, false};
    }
    // Looks from the cursor for a ready copy and leaves the cursor on it; after a full circle raises
    // over-use and answers the copy at the cursor, which is back where it started.
    template <class IsReady> Found PeekReady(IsReady&& isReady) {
        for (int steps = 0; steps < m_size; ++steps) {
            if (isReady(m_order)) return {m_order, true};
            SkipNext();
        }
        m_onOverUse.RaiseEvent();
        return {m_order, false};
    }
    void RewindAfterReset() {
        isEmpty = false;
        m_order = 0;
    }

    int m_order = 0;
    int m_size = 0;

private:
    platform::Node* m_parent = nullptr;
    Events::GameEvent<> m_onOverUse;
};

} // namespace HandyUtilities::PoolSystem
