// The worker thread and the hand-run queue the sandbox SDKs answer from.
#include "platform/services/ads/SandboxExecutor.h"

#include <algorithm>
#include <chrono>

namespace platform {

void SandboxTaskQueue::Push(double due, SandboxExecutor::Task task) {
    m_items.push_back({due, m_next++, std::move(task)});
}

bool SandboxTaskQueue::PopDue(double now, Item& out) {
    auto best = m_items.end();
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (best == m_items.end() || it->due < best->due || (it->due == best->due && it->order < best->order))
            best = it;
    if (best == m_items.end() || best->due > now) return false;
    out = std::move(*best);
    m_items.erase(best);
    return true;
}

void SandboxTaskQueue::Shift(double seconds) {
    for (Item& item : m_items)
        item.due += seconds;
}

double SandboxTaskQueue::nextDue() const {
    double due = 0.0;
    bool any = false;
    for (const Item& item : m_items) {
        if (!any || item.due < due) due = item.due;
        any = true;
    }
    return due;
}

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

#if defined(__EMSCRIPTEN__)
// The browser build has no threads: the tasks run on the main thread as the game feeds the clock.
SandboxWorkerThread::SandboxWorkerThread() = default;
#else
SandboxWorkerThread::SandboxWorkerThread() : m_thread([this] { Run(); }) {}
#endif

SandboxWorkerThread::~SandboxWorkerThread() {
    Stop();
}

void SandboxWorkerThread::Post(float delaySeconds, Task task) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) return;
        const double due = NowLocked() + std::max(0.0f, delaySeconds);
        // The worker needs waking only when its wait would now end too late: on a fed clock when the task is
        // due at once (later ones are woken for by SetTime), on the wall clock when it is the new earliest.
        wake = m_fed ? due <= m_fedTime : m_queue.empty() || due < m_queue.nextDue();
        m_queue.Push(due, std::move(task));
    }
    if (wake) m_wake.notify_one();
}

double SandboxWorkerThread::NowLocked() const {
    return m_fed ? m_fedTime : SteadySeconds();
}

double SandboxWorkerThread::Now() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return NowLocked();
}

void SandboxWorkerThread::SetTime(double seconds) {
    bool due = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tasks posted before the first feed are due on the wall clock; moved onto the game's clock they
        // keep their delays (else an SDK's start-up answer would wait for the wall clock's seconds).
        if (!m_fed) m_queue.Shift(seconds - SteadySeconds());
        m_fed = true;
        m_fedTime = std::max(m_fedTime, seconds);
        due = !m_queue.empty() && m_queue.nextDue() <= m_fedTime;
    }
    // Called every frame: the worker is woken only when a task has fallen due, not for each new time.
    if (!due) return;
#if defined(__EMSCRIPTEN__)
    RunDue();
#else
    m_wake.notify_one();
#endif
}

void SandboxWorkerThread::RunDue() {
    std::unique_lock<std::mutex> lock(m_mutex);
    SandboxTaskQueue::Item item;
    while (!m_stopping && m_queue.PopDue(NowLocked(), item)) {
        lock.unlock();
        item.task();
        lock.lock();
    }
}

void SandboxWorkerThread::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping && !m_thread.joinable()) return;
        m_stopping = true;
        m_queue.Clear();
    }
    m_wake.notify_one();
    if (m_thread.joinable() && !IsWorkerThread()) m_thread.join();
}

void SandboxWorkerThread::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        SandboxTaskQueue::Item item;
        if (m_queue.PopDue(NowLocked(), item)) {
            lock.unlock();
            item.task();
            lock.lock();
            continue;
        }
        if (m_queue.empty() || m_fed) {
            // A fed clock moves only when the game says so.
            m_wake.wait(lock);
        } else {
            const double wait = m_queue.nextDue() - SteadySeconds();
            m_wake.wait_for(lock, std::chrono::duration<double>(std::max(0.0, wait)));
        }
        ++m_wakeups;
    }
}

void ManualSandboxExecutor::Post(float delaySeconds, Task task) {
    m_queue.Push(m_now + std::max(0.0f, delaySeconds), std::move(task));
}

void ManualSandboxExecutor::Advance(double seconds) {
    const double until = m_now + std::max(0.0, seconds);
    SandboxTaskQueue::Item item;
    while (m_queue.PopDue(until, item)) {
        m_now = std::max(m_now, item.due);
        item.task();
    }
    m_now = until;
}

void ManualSandboxExecutor::RunAll() {
    SandboxTaskQueue::Item item;
    // Bounded, so an SDK that keeps posting (a retry loop) cannot hang a test.
    for (int guard = 0; guard < 100000 && !m_queue.empty(); ++guard) {
        if (!m_queue.PopDue(m_queue.nextDue(), item)) break;
        m_now = std::max(m_now, item.due);
        item.task();
    }
}

} // namespace platform
