// Runs actions queued from any thread on the main thread at the next frame, in queue order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/InplaceFunction.h"

namespace platform {

class Dispatcher {
public:
    using Action = InplaceFunction<void(), 96>;
    static constexpr std::size_t DEFAULT_CAPACITY = 1024;

    explicit Dispatcher(std::size_t capacity = DEFAULT_CAPACITY);

    // Any thread. A worker waits while the queue is full; the main thread cannot wait on itself, so there
    // a full queue drops the action with an error line.
    void Enqueue(Action action);
    // Main thread: runs the actions that were queued before this call.
    void RunPending();

    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    void SetMainThread() { m_mainThread = std::this_thread::get_id(); }
    std::size_t Pending() const;

private:
    std::vector<Action> m_ring;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_space;
    std::thread::id m_mainThread;
};

} // namespace platform
