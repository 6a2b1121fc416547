// Routines: frame and time waits under time scale 0 and 1, real-time waits, stopping, nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Each frame advances the clock by this much, so at time scale 1 a 0.5 s wait spans about five
// frames.
constexpr float DT = 0.1f;

// Adds nothing to Behaviour; the tests only need a component that routines can be started on.
class Owner : public Cloneable<Owner, Behaviour> {};

struct Trace {
    std::vector<std::string> steps;
};

// Takes n frames to finish: with n = 2 it logs "frame 0" on starting, "frame 1" after one frame
// and "done" after the second. With n = 0 it logs "done" without suspending.
Routine FrameWaits(Trace* t, int n) {
    for (int i = 0; i < n; ++i) {
        t->steps.push_back("frame " + std::to_string(i));
        co_await NextFrame{};
    }
    t->steps.push_back("done");
}

Routine ScaledWait(Trace* t, float seconds) {
    t->steps.push_back("begin");
    co_await WaitForSeconds{seconds};
    t->steps.push_back("end");
}

Routine RealWait(Trace* t, float seconds) {
    co_await WaitForRealSeconds{seconds};
    t->steps.push_back("real end");
}

Routine Child(Trace* t) {
    t->steps.push_back("child begin");
    co_await NextFrame{};
    t->steps.push_back("child end");
}

Routine Parent(Trace* t) {
    t->steps.push_back("parent begin");
    // The child runs to its own first wait within this step, and the parent resumes in the same
    // frame the child ends, with no extra frame between them.
    co_await Child(t);
    t->steps.push_back("parent end");
}

Routine StartsAnother(Owner* owner, Trace* t) {
    co_await NextFrame{};
    // The new routine runs to its first wait inside this call, so its "begin" is logged before
    // "started".
    owner->StartRoutine(ScaledWait(t, 0.2f));
    t->steps.push_back("started");
}

Routine StopsItsOwner(Owner* owner, Trace* t) {
    co_await NextFrame{};
    owner->StopAllRoutines();
    t->steps.push_back("after stop"); // runs until the next suspension
    // The stop takes hold here: the routine is suspended and not resumed, so the next push is not
    // reached.
    co_await NextFrame{};
    t->steps.push_back("never");
}

Routine Until(Trace* t, const bool* flag) {
    // The lambda copies the pointer, not the bool, so each check reads the current value and the
    // bool must outlive the routine.
    co_await WaitUntil{[flag] { return *flag; }};
    t->steps.push_back("flag");
}

Routine EndOfFrame(Trace* t) {
    co_await WaitForEndOfFrame{};
    t->steps.push_back("end of frame");
}

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        node = engine.scene().CreateNode("owner");
        owner = node->AddComponent<Owner>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(DT);
    }
    Engine engine;
    Node* node;
    Owner* owner;
    // Members are destroyed in reverse order, so this goes before the engine; a routine still
    // suspended at teardown must not write to it while being destroyed.
    Trace trace;
};

TEST_F(RoutineTest, StartRunsToFirstWaitThenOneStepPerFrame) {
    owner->StartRoutine(FrameWaits(&trace, 2));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"frame 0"}));
    Frames(1);
    EXPECT_EQ(trace.steps.back(), "frame 1");
    Frames(1);
    EXPECT_EQ(trace.steps.back(), "done");
    EXPECT_EQ(owner->RunningRoutines(), 0);
}

TEST_F(RoutineTest, ScaledAndRealWaitsUnderTimeScales) {
    struct Case {
        const char* what;
        float timeScale;
        bool real;
        int framesBeforeEnd; // frames after which the wait has ended
    };
    // Frames are seconds / (DT * scale) for scaled waits: 0.5 / (0.1 * 0.5) = 10. Real waits leave
    // the scale out, so they take 5 even at scale 0.
    const Case cases[] = {
        {"scaled at 1", 1.0f, false, 5},
        {"scaled at 0.5", 0.5f, false, 10},
        {"real at 0", 0.0f, true, 5},
        {"real at 1", 1.0f, true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Trace t;
        engine.clock().SetTimeScale(c.timeScale);
        RoutineHandle h = owner->StartRoutine(c.real ? RealWait(&t, 0.5f) : ScaledWait(&t, 0.5f));
        // 0.1 s frames: accumulated floats may need one extra frame at the boundary.
        Frames(c.framesBeforeEnd - 1);
        EXPECT_TRUE(h.IsRunning());
        // One frame to reach the expected end and one for rounding, so a 5-frame case must finish
        // by its sixth frame.
        Frames(2);
        EXPECT_FALSE(h.IsRunning());
        engine.clock().SetTimeScale(1.0f);
    }
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZero) {
    engine.clock().SetTimeScale(0.0f);
    RoutineHandle h = owner->StartRoutine(ScaledWait(&trace, 0.1f));
    // That is 10 s of frames against a 0.1 s wait, yet none of it counts at scale 0.
    Frames(100);
    EXPECT_TRUE(h.IsRunning());
    engine.clock().SetTimeScale(1.0f);
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(trace.steps.back(), "end");
}

TEST_F(RoutineTest, ZeroSecondWaitResumesNextFrame) {
    owner->StartRoutine(ScaledWait(&trace, 0.0f));
    // Even a zero wait suspends, so "end" must not be logged yet.
    EXPECT_EQ(trace.steps.back(), "begin");
    Frames(1);
    EXPECT_EQ(trace.steps.back(), "end");
}

TEST_F(RoutineTest, DeactivationStopsRoutinesOfTheSubtree) {
    Node* child = engine.scene().CreateNode("child", node);
    auto* childOwner = child->AddComponent<Owner>();
    RoutineHandle a = owner->StartRoutine(FrameWaits(&trace, 100));
    RoutineHandle b = childOwner->StartRoutine(FrameWaits(&trace, 100));
    // Only the parent is switched off; the child's routine has to stop through the hierarchy.
    node->SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    // Counted across the engine, not per owner, so a routine left behind on either node would
    // show.
    EXPECT_EQ(engine.routines().ActiveCount(), 0);
    // Starting on an inactive owner does nothing.
    EXPECT_FALSE(owner->StartRoutine(FrameWaits(&trace, 1)).IsRunning());
}

TEST_F(RoutineTest, StopAllAndStopOne) {
    RoutineHandle a = owner->StartRoutine(FrameWaits(&trace, 100));
    RoutineHandle b = owner->StartRoutine(FrameWaits(&trace, 100));
    owner->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    owner->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(owner->RunningRoutines(), 0);
}

TEST_F(RoutineTest, StopFromInsideTheRunningRoutine) {
    owner->StartRoutine(FrameWaits(&trace, 100));
    RoutineHandle self = owner->StartRoutine(StopsItsOwner(owner, &trace));
    // The first frame reaches the stop; the other two would expose a routine that was wrongly
    // resumed.
    Frames(3);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(engine.routines().ActiveCount(), 0);
    EXPECT_EQ(std::count(trace.steps.begin(), trace.steps.end(), "never"), 0);
    EXPECT_EQ(std::count(trace.steps.begin(), trace.steps.end(), "after stop"), 1);
}

TEST_F(RoutineTest, RoutineStartedFromARoutineAndNested) {
    owner->StartRoutine(StartsAnother(owner, &trace));
    Frames(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin", "started"}));
    // The 0.2 s wait needs two more frames; the third absorbs rounding.
    Frames(3);
    EXPECT_EQ(trace.steps.back(), "end");

    Trace t;
    owner->StartRoutine(Parent(&t));
    EXPECT_EQ(t.steps, (std::vector<std::string>{"parent begin", "child begin"}));
    Frames(1);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(RoutineTest, ConditionAndEndOfFrame) {
    bool flag = false;
    owner->StartRoutine(Until(&trace, &flag));
    Frames(3);
    EXPECT_TRUE(trace.steps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(trace.steps.back(), "flag");

    owner->StartRoutine(EndOfFrame(&trace));
    // Still the old last step: the routine suspended on starting, and its step comes within the
    // next frame.
    EXPECT_EQ(trace.steps.back(), "flag");
    Frames(1);
    EXPECT_EQ(trace.steps.back(), "end of frame");
}

TEST_F(RoutineTest, AnUnstartedRoutineFreesItsFrame) {
    // The count is not tied to this fixture, so the test compares with a baseline instead of zero.
    const auto before = GetRoutineFrameStats().inUse;
    {
        // Calling the coroutine allocates its frame but runs none of its body, which is why the
        // trace stays empty; leaving the scope destroys the Routine and frees the frame.
        Routine r = FrameWaits(&trace, 1);
        EXPECT_EQ(GetRoutineFrameStats().inUse, before + 1);
    }
    EXPECT_EQ(GetRoutineFrameStats().inUse, before);
    EXPECT_TRUE(trace.steps.empty());
}

} // namespace
