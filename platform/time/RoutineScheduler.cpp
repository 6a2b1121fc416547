// Routine slots: start, resume by wait kind, stop (also from inside the routine being run).
#include "platform/time/RoutineScheduler.h"

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Clock.h"

namespace platform {

// Runs coroutines in a slot table of fixed size. Start puts a routine into a free slot and runs it
// to its first wait; Resume gives control to the coroutine, then AfterSuspend copies what it waits
// for from the promise into the slot or calls Finish. Two passes per frame resume the slots whose
// wait is over, while a parent waiting on a nested routine is resumed from Finish. m_running names
// the slot executing now, which keeps Stop from destroying a frame in use.
RoutineScheduler::RoutineScheduler(const Clock& clock, int capacity)
    : m_clock(clock), m_slots(static_cast<std::size_t>(capacity)) {}

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed directly, not through Finish, so no owner is touched and no waiting
    // parent is resumed.
    for (auto& s : m_slots)
        if (s.handle) s.handle.destroy();
}

void RoutineScheduler::OwnerCount(Behaviour* owner, int delta) {
    if (owner) owner->m_routineCount += delta;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    int index = -1;
    for (int i = 0; i < static_cast<int>(m_slots.size()); ++i) {
        if (!m_slots[static_cast<std::size_t>(i)].handle) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        LogError("routine table full (%zu): routine not started", m_slots.size());
        return {};
    }
    Slot& s = m_slots[static_cast<std::size_t>(index)];
    if (index + 1 > m_highWater) m_highWater = index + 1;
    s.handle = routine.Release();
    s.owner = owner;
    // Makes handles to the slot's earlier routine stale: a handle with slot 4 and generation 7
    // stops matching once the slot is reused with generation 8.
    ++s.generation;
    s.wait = WaitKind::None;
    s.stopRequested = false;
    s.waiter = -1;
    s.handle.promise().scheduler = this;
    s.handle.promise().owner = owner;
    ++m_activeCount;
    OwnerCount(owner, +1);
    // Built before the first resume, because the routine may end during it and the slot may even
    // be taken again; this handle then answers not running.
    RoutineHandle h(this, index, s.generation);
    Resume(index);
    return h;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    if (h.slot() < 0 || h.slot() >= static_cast<int>(m_slots.size())) return false;
    const Slot& s = m_slots[static_cast<std::size_t>(h.slot())];
    return s.handle && s.generation == h.generation() && !s.stopRequested;
}

void RoutineScheduler::Resume(int index) {
    Slot& s = m_slots[static_cast<std::size_t>(index)];
    // Resumes nest when a routine starts another one, so the outer index is saved and put back.
    const int previous = m_running;
    m_running = index;
    // None marks the slot as executing until AfterSuspend records a new wait; Stop relies on this
    // for routines further up the nesting chain.
    s.wait = WaitKind::None;
    s.handle.resume();
    m_running = previous;
    AfterSuspend(index);
}

void RoutineScheduler::AfterSuspend(int index) {
    Slot& s = m_slots[static_cast<std::size_t>(index)];
    if (!s.handle) return;
    if (s.stopRequested || s.handle.done()) {
        Finish(index);
        return;
    }
    auto& p = s.handle.promise();
    s.wait = p.wait;
    s.frame = m_clock.frameCount();
    // Passes count from 1, so 0 means the routine suspended outside an end-of-frame pass and may
    // resume in the coming one.
    s.endPass = m_inEndPass ? m_endPass : 0;
    if (p.wait == WaitKind::ScaledSeconds) s.until = m_clock.time() + p.waitSeconds;
    if (p.wait == WaitKind::RealSeconds) s.until = m_clock.realtime() + p.waitSeconds;
    if (p.wait == WaitKind::Routine) {
        const RoutineHandle target = p.awaited;
        if (IsRunning(target)) {
            m_slots[static_cast<std::size_t>(target.slot())].waiter = index;
        } else {
            s.wait = WaitKind::NextFrame; // the awaited routine is already gone
        }
    }
}

// The slot is emptied and the waiter copied out before the parent resumes, since the parent may at
// once start a routine that lands in this same slot.
void RoutineScheduler::Finish(int index) {
    Slot& s = m_slots[static_cast<std::size_t>(index)];
    s.handle.destroy();
    s.handle = nullptr;
    Behaviour* owner = s.owner;
    s.owner = nullptr;
    s.stopRequested = false;
    --m_activeCount;
    OwnerCount(owner, -1);
    const int waiter = s.waiter;
    s.waiter = -1;
    // A parent waiting on this routine goes on at once, as if the nested call had returned.
    if (waiter >= 0) {
        Slot& w = m_slots[static_cast<std::size_t>(waiter)];
        if (w.handle && w.wait == WaitKind::Routine && !w.stopRequested && waiter != m_running)
            Resume(waiter);
    }
}

// Stopping a suspended nested routine resumes its waiting parent before this returns. Stopping a
// parent does not stop the routine it awaits.
void RoutineScheduler::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    const int index = h.slot();
    if (index == m_running) {
        // Only marked here; AfterSuspend finishes the routine when it next suspends or ends, so
        // its code runs on up to that point.
        m_slots[static_cast<std::size_t>(index)].stopRequested = true;
        return;
    }
    // A routine up the nesting chain that is executing right now cannot be destroyed under its own feet.
    Slot& s = m_slots[static_cast<std::size_t>(index)];
    if (s.wait == WaitKind::None) {
        s.stopRequested = true;
        return;
    }
    Finish(index);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->m_routineCount == 0) return;
    // The owner's count ends the scan early, but a routine merely marked to stop keeps its count
    // until it is finished.
    for (int i = 0; i < m_highWater && owner->m_routineCount > 0; ++i) {
        Slot& s = m_slots[static_cast<std::size_t>(i)];
        if (s.handle && s.owner == owner && !s.stopRequested) Stop(RoutineHandle(this, i, s.generation));
    }
}

bool RoutineScheduler::IsDue(const Slot& s) const {
    // A routine suspended in frame 10 is due in frame 11 at the earliest, even after a wait of 0
    // seconds. It also keeps routines started during the scan from resuming twice in one frame.
    if (s.frame >= m_clock.frameCount()) return false;
    switch (s.wait) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledSeconds:
        return m_clock.time() >= s.until;
    case WaitKind::RealSeconds:
        return m_clock.realtime() >= s.until;
    case WaitKind::Condition: {
        const auto& p = s.handle.promise();
        const bool value = p.condition ? p.condition() : true;
        return p.conditionNegated ? !value : value;
    }
    // Waits on a routine end in Finish and end-of-frame waits in ResumeEndOfFrame.
    default:
        return false;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    if (m_activeCount == 0) {
        m_highWater = 0;
        return;
    }
    for (int i = 0; i < m_highWater; ++i) {
        Slot& s = m_slots[static_cast<std::size_t>(i)];
        if (s.handle && !s.stopRequested && IsDue(s)) Resume(i);
    }
    // Trims free slots from the top only: with slots 0 and 5 in use, the end of slot 5 lowers the
    // mark from 6 to 1, while the end of slot 0 leaves it at 6.
    while (m_highWater > 0 && !m_slots[static_cast<std::size_t>(m_highWater - 1)].handle)
        --m_highWater;
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (m_activeCount == 0) return;
    // A new number per pass tells old waits from new ones: a routine that suspends again during
    // pass 8 carries 8, is skipped for the rest of that pass and resumes in pass 9.
    ++m_endPass;
    m_inEndPass = true;
    for (int i = 0; i < m_highWater; ++i) {
        Slot& s = m_slots[static_cast<std::size_t>(i)];
        // Suspended earlier in this frame counts; suspended during this pass waits for the next frame's end.
        if (s.handle && !s.stopRequested && s.wait == WaitKind::EndOfFrame && s.endPass != m_endPass)
            Resume(i);
    }
    m_inEndPass = false;
}

} // namespace platform
