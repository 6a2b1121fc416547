// Where a sandbox ad SDK does its work: a worker thread in the game, or a queue a test runs by hand.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class SandboxExecutor {
public:
    using Task = std::function<void()>;
    virtual ~SandboxExecutor() = default;
    // Runs `task` once, `delaySeconds` of real time from now, never on the caller's stack. Tasks due at
    // the same time run in the order they were posted.
    virtual void Post(float delaySeconds, Task task) = 0;
    // Seconds on this executor's own clock.
    virtual double Now() const = 0;
};

// Tasks kept in due order; shared by both executors.
class SandboxTaskQueue {
public:
    struct Item {
        double due = 0.0;
        std::uint64_t order = 0;
        SandboxExecutor::Task task;
    };
    void Push(double due, SandboxExecutor::Task task);
    // The earliest item due at or before `now`; false when none is.
    bool PopDue(double now, Item& out);
    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    double nextDue() const;
    void Clear() { m_items.clear(); }
    // Moves every item's due time by `seconds` (a change of clock keeps each one's remaining delay).
    void Shift(double seconds);

private:
    std::vector<Item> m_items;
    std::uint64_t m_next = 0;
};

// One worker thread that sleeps until the next task is due (in the browser build, which has no threads, the
// due tasks run on the main thread each time the game feeds the clock). Stop (or the destructor) joins it and
// drops what has not run. Its clock is the wall clock, or, once the game feeds it with SetTime, the game's
// real time, so a headless run that steps faster than the wall clock still sees its ads answer in time.
class SandboxWorkerThread : public SandboxExecutor {
public:
    SandboxWorkerThread();
    ~SandboxWorkerThread() override;
    SandboxWorkerThread(const SandboxWorkerThread&) = delete;
    SandboxWorkerThread& operator=(const SandboxWorkerThread&) = delete;

    void Post(float delaySeconds, Task task) override;
    double Now() const override;
    void Stop();
    // Main thread, each frame: the game's real time in seconds.
    void SetTime(double seconds);
    bool IsWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }
    // Times the worker has woken from a wait, to see that it sleeps while nothing is due.
    std::uint64_t wakeups() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_wakeups;
    }

private:
    void Run();
    // Runs every task due now on the calling thread.
    void RunDue();
    double NowLocked() const;

    mutable std::mutex m_mutex;
    bool m_fed = false;
    double m_fedTime = 0.0;
    std::condition_variable m_wake;
    SandboxTaskQueue m_queue;
    bool m_stopping = false;
    std::uint64_t m_wakeups = 0;
    std::thread m_thread;
};

// For tests: a virtual clock; nothing runs until the test advances it, on the test's own thread.
class ManualSandboxExecutor : public SandboxExecutor {
public:
    void Post(float delaySeconds, Task task) override;
    double Now() const override { return m_now; }
    // Moves the clock on and runs every task that falls due meanwhile, in due order (tasks they post
    // run too when due).
    void Advance(double seconds);
    // Runs everything, however far ahead, moving the clock to each task's time.
    void RunAll();
    std::size_t Pending() const { return m_queue.size(); }

private:
    SandboxTaskQueue m_queue;
    double m_now = 0.0;
};

} // namespace platform
