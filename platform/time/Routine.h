// Routines: C++20 coroutines that suspend across frames, owned by a behaviour and run by the scheduler.
//
//   Routine Blink(Lamp* lamp) {           // parameters by value; never capture in a coroutine lambda
//       for (;;) { lamp->Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   behaviour->StartRoutine(Blink(this));
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/InplaceFunction.h"
#include "platform/time/Coroutine.h"

namespace platform {

class Behaviour;
class RoutineScheduler;

// Awaitables.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForRealSeconds {
    float seconds;
};
struct WaitForEndOfFrame {};
struct WaitUntil {
    InplaceFunction<bool()> condition;
};
struct WaitWhile {
    InplaceFunction<bool()> condition;
};

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    Condition,
    Routine
};

// Refers to a started routine; stays valid (and answers not running) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, int slot, std::uint32_t generation)
        : m_scheduler(scheduler), m_slot(slot), m_generation(generation) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    int slot() const { return m_slot; }
    std::uint32_t generation() const { return m_generation; }

private:
    RoutineScheduler* m_scheduler = nullptr;
    int m_slot = -1;
    std::uint32_t m_generation = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct HandleAwaiter {
        RoutineHandle target;
        bool await_ready() const { return !target.IsRunning(); }
        void await_suspend(coro::coroutine_handle<>) const {}
        void await_resume() const {}
    };

    struct promise_type {
        // What the routine waits for; read by the scheduler after each suspension.
        WaitKind wait = WaitKind::None;
        float waitSeconds = 0.0f;
        bool conditionNegated = false;
        InplaceFunction<bool()> condition;
        RoutineHandle awaited;
        // Set by the scheduler when the routine starts.
        RoutineScheduler* scheduler = nullptr;
        Behaviour* owner = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a fixed pool made at start-up, so starting a routine during play allocates
        // nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);

        coro::suspend_always await_transform(NextFrame) { return Set(WaitKind::NextFrame, 0.0f); }
        coro::suspend_always await_transform(WaitForSeconds w) {
            return Set(WaitKind::ScaledSeconds, w.seconds);
        }
        coro::suspend_always await_transform(WaitForRealSeconds w) {
            return Set(WaitKind::RealSeconds, w.seconds);
        }
        coro::suspend_always await_transform(WaitForEndOfFrame) { return Set(WaitKind::EndOfFrame, 0.0f); }
        coro::suspend_always await_transform(WaitUntil w) {
            condition = std::move(w.condition);
            conditionNegated = false;
            return Set(WaitKind::Condition, 0.0f);
        }
        coro::suspend_always await_transform(WaitWhile w) {
            condition = std::move(w.condition);
            conditionNegated = true;
            return Set(WaitKind::Condition, 0.0f);
        }
        HandleAwaiter await_transform(RoutineHandle h) {
            awaited = h;
            wait = WaitKind::Routine;
            return HandleAwaiter{h};
        }
        // Runs a nested routine on the same owner and waits for its end.
        HandleAwaiter await_transform(Routine nested);

    private:
        coro::suspend_always Set(WaitKind kind, float seconds) {
            wait = kind;
            waitSeconds = seconds;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine to the scheduler.
    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle = nullptr;
};

// The fixed pool that holds coroutine frames; its counters let benchmarks prove nothing spills to the heap.
struct RoutineFrameStats {
    std::size_t inUse = 0;
    std::size_t heapFallbacks = 0;
    std::size_t peakInUse = 0;
};
RoutineFrameStats GetRoutineFrameStats();

} // namespace platform
