// Delayed calls: a fixed table scanned once a frame; due calls run in the order they were queued.
#include "platform/time/Invoker.h"

#include <cstring>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace platform {

// Holds delayed calls in a table sized once at construction and reads time from a clock that must
// outlive it. Invoke fills a free entry and stamps it with due time, current frame and a running
// order number; the cancel calls free entries by owner, and RunDue runs the ripe ones. m_pending
// has to match the number of used entries, because RunDue returns early when it is zero.
Invoker::Invoker(const Clock& clock, int capacity)
    : m_clock(clock), m_entries(static_cast<std::size_t>(capacity)) {}

// Compares at most MAX_NAME characters, the same cut Invoke makes when storing, so two names that
// share their first 47 characters count as one.
bool Invoker::SameName(const Entry& e, const char* name) {
    return std::strncmp(e.name, name, MAX_NAME) == 0;
}

bool Invoker::Invoke(const void* owner, const char* name, float seconds, Action action) {
    for (auto& e : m_entries) {
        if (e.used) continue;
        e.used = true;
        e.owner = owner;
        std::strncpy(e.name, name, MAX_NAME);
        e.name[MAX_NAME] = '\0';
        e.due = m_clock.time() + (seconds > 0.0f ? seconds : 0.0f);
        e.frame = m_clock.frameCount();
        // Freed entries are reused, so table position says nothing about age; this number does.
        e.order = m_nextOrder++;
        e.action = std::move(action);
        ++m_pending;
        return true;
    }
    LogError("delayed-call table full: '%s' dropped", name);
    return false;
}

void Invoker::CancelInvoke(const void* owner, const char* name) {
    for (auto& e : m_entries) {
        if (e.used && e.owner == owner && SameName(e, name)) {
            e.used = false;
            e.action.Reset();
            --m_pending;
        }
    }
}

void Invoker::CancelAll(const void* owner) {
    for (auto& e : m_entries) {
        if (e.used && e.owner == owner) {
            e.used = false;
            e.action.Reset();
            --m_pending;
        }
    }
}

bool Invoker::IsInvoking(const void* owner, const char* name) const {
    for (const auto& e : m_entries)
        if (e.used && e.owner == owner && SameName(e, name)) return true;
    return false;
}

void Invoker::RunDue() {
    if (m_pending == 0) return;
    const double now = m_clock.time();
    const std::uint64_t frame = m_clock.frameCount();
    // Run in queue order; calls queued while running wait for the next frame (their frame is this one).
    for (;;) {
        // The table is rescanned after each call because an action may add or cancel entries. With
        // now at 3.0, order 3 due at 2.5 runs before order 5 due at 2.0.
        Entry* next = nullptr;
        for (auto& e : m_entries) {
            if (e.used && e.frame < frame && e.due <= now && (!next || e.order < next->order)) next = &e;
        }
        if (!next) return;
        // The action is moved out and the entry freed before the call, so the action may queue or
        // cancel calls, even reuse this entry, without disturbing itself.
        Action action = std::move(next->action);
        next->used = false;
        --m_pending;
        action();
    }
}

} // namespace platform
