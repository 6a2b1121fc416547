// Curve playback: the value before the step, the inclusive end, stopping and looping, key capture.
#include "utilities/animation/CurvedAnimation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/math/AnimationCurve.h"

namespace {

using HandyUtilities::CurvedAnimation;
using platform::AnimationCurve;

// One expected call of Evaluate: the value it returns, which belongs to the time before the step,
// and whether the animation still runs after the step is taken. The cases list such calls in order
// and play them on one animation.
struct Step {
    float value;
    bool animatingAfter;
};

// The animation is taken by reference and keeps its time between calls, so each step depends on
// those before it.
void ExpectSteps(CurvedAnimation& anim, float delta, const std::vector<Step>& steps, const char* what) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_FLOAT_EQ(anim.Evaluate(delta), steps[i].value) << what << ", call " << i + 1;
        EXPECT_EQ(anim.isAnimating(), steps[i].animatingAfter) << what << ", call " << i + 1;
    }
}

TEST(CurvedAnimation, PlaysTheCurveThenHoldsTheLastKey) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        const char* what;
        CurvedAnimation anim;
        float delta;
        std::vector<Step> steps;
    };
    // Each call adds delta times speed to the curve time. In the first row 0.05 times 10 is 0.5,
    // so the calls read times 0, 0.5 and 1; the fourth finds 1.5, past the last key, answers that
    // key's value and stops. The looping row also moves by 0.5, but at 1.5 it answers 2 and goes
    // back to time 0 without stopping.
    Case cases[] = {
        {"default: ease-in-out at speed 10, 0.05 s frames",
         CurvedAnimation(),
         0.05f,
         {{ease.Evaluate(0.0f), true},
          {ease.Evaluate(0.5f), true},
          {ease.Evaluate(1.0f), true},
          {1.0f, false}}},
        {"the last key's time itself is still played (<=)",
         CurvedAnimation(AnimationCurve::Linear(0, 0, 2, 4), 1.0f, false),
         1.0f,
         {{0.0f, true}, {2.0f, true}, {4.0f, true}, {4.0f, false}}},
        {"looping restarts after the end, answering the last key once",
         CurvedAnimation(AnimationCurve::Linear(0, 0, 1, 2), 2.0f, true),
         0.25f,
         {{0.0f, true}, {1.0f, true}, {2.0f, true}, {2.0f, true}, {0.0f, true}, {1.0f, true}}},
        {"a curve starting later starts at its first key",
         CurvedAnimation(AnimationCurve::Linear(1, 5, 2, 6), 1.0f, false),
         0.5f,
         {{5.0f, true}, {5.5f, true}, {6.0f, true}, {6.0f, false}}},
    };
    for (Case& c : cases) {
        c.anim.Start();
        ExpectSteps(c.anim, c.delta, c.steps, c.what);
    }
    // The first row takes its expected values from this same curve, so its midpoint is pinned to a
    // plain number here.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
}

TEST(CurvedAnimation, PauseKeepsTheTimeAndStopRewinds) {
    CurvedAnimation anim(AnimationCurve::Linear(0, 0, 4, 4), 1.0f, false);
    anim.Start();
    // This moves the time from 0 to 1. The value 1 after Resume shows that the pause kept it.
    anim.Evaluate(1.0f);
    anim.Pause();
    EXPECT_FALSE(anim.isAnimating());
    anim.Resume();
    EXPECT_TRUE(anim.isAnimating());
    EXPECT_FLOAT_EQ(anim.Evaluate(1.0f), 1.0f);
    // The time had reached 2; the 0 returned below shows that it was rewound.
    anim.Stop();
    EXPECT_FALSE(anim.isAnimating());
    EXPECT_FLOAT_EQ(anim.Evaluate(1.0f), 0.0f) << "Evaluate plays even while stopped; the holder decides";
}

TEST(CurvedAnimation, KeysAreCapturedUntilInitRunsAgain) {
    CurvedAnimation anim;
    EXPECT_FALSE(anim.isAnimating());
    anim.Start();
    EXPECT_FLOAT_EQ(anim.lastFrame().time, 1.0f);
    anim.curve().AddKey(2.0f, 0.25f);
    anim.SetSpeed(1.0f);
    // The curve now runs to time 2, but the captured end is still 1. The second call finds time
    // 1.5, beyond it, and answers the old last value.
    ExpectSteps(anim, 1.5f, {{0.0f, true}, {1.0f, false}}, "old last key: stops after time 1");
    anim.Init();
    EXPECT_FLOAT_EQ(anim.lastFrame().time, 2.0f);
    EXPECT_FLOAT_EQ(anim.firstFrame().time, 0.0f);
    anim.Start();
    // With the end now at 2, time 1.5 is read from the curve, and only the third call, at 3, stops
    // on the new key.
    ExpectSteps(anim, 1.5f, {{0.0f, true}, {anim.curve().Evaluate(1.5f), true}, {0.25f, false}},
                "new last key");
}

TEST(CurvedAnimation, StartBeforeTheFirstCaptureBeginsAtTimeZero) {
    CurvedAnimation anim;
    anim.curve() = AnimationCurve::Linear(1, 5, 2, 6);
    anim.SetSpeed(1.0f);
    anim.Start(); // captures now; the time came from the empty first key
    EXPECT_FLOAT_EQ(anim.time(), 0.0f);
    EXPECT_FLOAT_EQ(anim.firstFrame().time, 1.0f);
    EXPECT_FLOAT_EQ(anim.Evaluate(1.0f), 5.0f) << "before the first key the curve holds its first value";
    // The first key is captured by now, so this Start takes its time, 1, from it.
    anim.Start();
    EXPECT_FLOAT_EQ(anim.time(), 1.0f);
}

} // namespace
