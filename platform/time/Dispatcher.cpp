// A mutex-guarded ring of inline actions: nothing is allocated after construction.
#include "platform/time/Dispatcher.h"

#include "platform/log/Log.h"

namespace platform {

// Carries actions to the main thread through a ring of fixed size, in which m_head marks the
// oldest action and m_count how many wait. Enqueue and RunPending share both under m_mutex. The
// constructing thread counts as the main one until SetMainThread is called.
Dispatcher::Dispatcher(std::size_t capacity) : m_ring(capacity), m_mainThread(std::this_thread::get_id()) {}

void Dispatcher::Enqueue(Action action) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_count == m_ring.size()) {
        if (IsMainThread()) {
            lock.unlock();
            LogError("main-thread dispatcher full (%zu): action dropped", m_ring.size());
            return;
        }
        m_space.wait(lock, [this] { return m_count < m_ring.size(); });
    }
    // With 4 slots, head 3 and count 2, the new action goes to slot 1.
    m_ring[(m_head + m_count) % m_ring.size()] = std::move(action);
    ++m_count;
}

void Dispatcher::RunPending() {
    std::size_t budget;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        budget = m_count;
    }
    while (budget-- > 0) {
        Action action;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            action = std::move(m_ring[m_head]);
            m_head = (m_head + 1) % m_ring.size();
            --m_count;
        }
        m_space.notify_one();
        // The lock is released by now, so the action may itself call Enqueue.
        if (action) action();
    }
}

std::size_t Dispatcher::Pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

} // namespace platform
