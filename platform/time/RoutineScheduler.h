// Runs routines: a fixed table of slots, resumed at the frame's routine step and at the end of the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/time/Routine.h"

namespace platform {

class Behaviour;
class Clock;

class RoutineScheduler {
public:
    static constexpr int DEFAULT_CAPACITY = 512;

    RoutineScheduler(const Clock& clock, int capacity = DEFAULT_CAPACITY);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. The owner may be null (an engine-level routine).
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;

    // The frame's routines stage, after Update: routines waiting for the next frame, for time, or for a
    // condition.
    void ResumeFrameWaits();
    // The frame's end-of-frame stage, after rendering: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    int ActiveCount() const { return m_activeCount; }
    int Capacity() const { return static_cast<int>(m_slots.size()); }

private:
    struct Slot {
        Routine::Handle handle = nullptr;
        Behaviour* owner = nullptr;
        std::uint32_t generation = 0;
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        std::uint64_t frame = 0;   // frame of the suspension: a wait never resumes in the frame it began
        std::uint64_t endPass = 0; // end-of-frame pass of the suspension
        bool stopRequested = false;
        int waiter = -1; // slot of a routine waiting for this one to end
    };

    void Resume(int index);
    void AfterSuspend(int index);
    void Finish(int index);
    bool IsDue(const Slot& s) const;
    void OwnerCount(Behaviour* owner, int delta);

    const Clock& m_clock;
    std::vector<Slot> m_slots;
    int m_activeCount = 0;
    int m_running = -1;
    // One past the highest slot in use: the per-frame scans stop there.
    int m_highWater = 0;
    std::uint64_t m_endPass = 0;
    bool m_inEndPass = false;
};

} // namespace platform
