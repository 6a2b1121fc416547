// Keyframe curve evaluation, the stock curves and loading curves from JSON.
#include "platform/math/AnimationCurve.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// Evaluates keyframe curves at chosen times and compares them with values worked out by hand from
// the cubic Hermite formula. Curves come from the stock shapes, from explicit keys, from AddKey or
// from JSON, and are read back through Evaluate and the key accessors. The log capture belongs to
// the fixture, which is built anew for each test, so message counts cover that test alone.
class MathCurve : public ::testing::Test {
protected:
    LogCapture m_log;

    // Slope of the curve just inside a key, to check the tangents it was given.
    static float SlopeAt(const AnimationCurve& curve, float time, float side) {
        // The difference is one-sided because a key's in and out tangents may differ. With this
        // step the bend of the curve adds at most about 0.008 for the curve tested below, just
        // inside the 0.01 its checks allow.
        const float h = 1e-3f;
        float a = curve.Evaluate(time + side * h);
        return side > 0 ? (a - curve.Evaluate(time)) / h : (curve.Evaluate(time) - a) / h;
    }
};

} // namespace

TEST_F(MathCurve, EaseInOutIsSmoothstep) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_NEAR(curve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << "t = " << t;
    }
    // Scaled in time and value: the same shape.
    AnimationCurve scaled = AnimationCurve::EaseInOut(2, 10, 4, 20);
    EXPECT_NEAR(scaled.Evaluate(3), 15.0f, 1e-5f);
    // Time 2.5 is a quarter of the way from 2 to 4, and smoothstep of 0.25 is 0.1875 - 0.03125 =
    // 0.15625, so the value is 11.5625.
    EXPECT_NEAR(scaled.Evaluate(2.5f), 10.0f + 10.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);
}

TEST_F(MathCurve, HoldsTheEndValuesOutsideTheKeys) {
    struct Case {
        float time;
        float want;
    };
    AnimationCurve curve = AnimationCurve::Linear(1, 5, 3, 9);
    // NaN fails every ordering comparison, so it cannot be placed in a segment by searching; it
    // gives the first key's value. The infinities simply fall under the end holds.
    const Case cases[] = {
        {-100, 5},
        {0.999f, 5},
        {1, 5},
        {3, 9},
        {3.001f, 9},
        {1e9f, 9},
        {std::numeric_limits<float>::quiet_NaN(), 5},
        {std::numeric_limits<float>::infinity(), 9},
        {-std::numeric_limits<float>::infinity(), 5},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.want) << "t = " << c.time;
}

TEST_F(MathCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // The tangents of 3 must have no effect: one key makes no segment, so there is nothing to
    // slope along.
    AnimationCurve one{Keyframe(2, 7, 3, 3)};
    for (float t : {-1.0f, 2.0f, 5.0f})
        EXPECT_EQ(one.Evaluate(t), 7.0f);
    // Equal times collapse to one key.
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 4, 1, 8).length(), 1);
}

TEST_F(MathCurve, LinearAndConstantCurves) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f})
        EXPECT_NEAR(line.Evaluate(t), 5.0f * t, 1e-5f) << "t = " << t;
    // The slope (10 - 0) / (2 - 0) = 5 is stored on the two sides that face each other, which is
    // what makes the cubic a straight line.
    EXPECT_FLOAT_EQ(line[0].outTangent, 5.0f);
    EXPECT_FLOAT_EQ(line[1].inTangent, 5.0f);

    AnimationCurve flat = AnimationCurve::Constant(0, 4, 3.5f);
    for (float t : {-1.0f, 0.0f, 1.3f, 4.0f})
        EXPECT_EQ(flat.Evaluate(t), 3.5f);
}

TEST_F(MathCurve, TwoSegmentsUseOutAndNextInTangentsScaledByDuration) {
    // A key is given as time, value, in tangent, out tangent. The middle key has 3 and -1, so
    // mixing up its two sides would change both segments.
    AnimationCurve curve{Keyframe(0, 0, 0, 1), Keyframe(2, 4, 3, -1), Keyframe(3, 1, 0, 0)};
    struct Case {
        float time;
        float want;
    };
    const Case cases[] = {
        // Segment 0: dt 2, s 0.5, m0 = 1 * 2, m1 = 3 * 2: 0.5*0 + 0.125*2 + 0.5*4 - 0.125*6.
        {1.0f, 1.5f},
        {2.0f, 4.0f},
        // Segment 1: dt 1, s 0.5, m0 = -1, m1 = 0: 0.5*4 + 0.125*(-1) + 0.5*1.
        {2.5f, 2.375f},
        {3.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.time), c.want, 1e-5f) << "t = " << c.time;

    // The curve leaves and enters each key with the slopes the keys give.
    EXPECT_NEAR(SlopeAt(curve, 0, +1), 1.0f, 0.01f);
    EXPECT_NEAR(SlopeAt(curve, 2, -1), 3.0f, 0.01f);
    EXPECT_NEAR(SlopeAt(curve, 2, +1), -1.0f, 0.01f);
    EXPECT_NEAR(SlopeAt(curve, 3, -1), 0.0f, 0.01f);
}

TEST_F(MathCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent in the Hermite sum would give infinity or NaN, so it marks a step
    // instead: 1 holds until time 1, then 2 until time 2, where the last key's own value takes
    // over.
    AnimationCurve steps{Keyframe(0, 1, 0, inf), Keyframe(1, 2, 0, inf), Keyframe(2, 3)};
    EXPECT_EQ(steps.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1.5f), 2.0f);
    EXPECT_EQ(steps.Evaluate(2.0f), 3.0f);
}

TEST_F(MathCurve, AddKeyKeepsTimeOrderAndRefusesDuplicates) {
    AnimationCurve curve;
    // The result is the index where the key landed, or -1 when it was refused. Time 0 goes in
    // front of time 2 and so gets index 0 again, and time 1 then lands between them.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
    ASSERT_EQ(curve.length(), 3);
    for (int i = 0; i < curve.length(); ++i)
        EXPECT_EQ(curve[i].time, static_cast<float>(i));
    // Still 10 and not 99: the refused duplicate did not overwrite the key already there.
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    EXPECT_EQ(curve.StartTime(), 0.0f);
    EXPECT_EQ(curve.EndTime(), 2.0f);
    EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "already sits at time 1"));
    // The NaN time is the one error; the duplicate counts as a warning.
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1);
}

TEST_F(MathCurve, IndexOutOfRangeGivesAZeroKey) {
    AnimationCurve curve = AnimationCurve::Linear(1, 2, 3, 4);
    // A bad index logs an error and still returns a readable key, so reading past either end gives
    // zeros.
    EXPECT_EQ(curve[5].value, 0.0f);
    EXPECT_EQ(curve[-1].time, 0.0f);
    EXPECT_EQ(m_log.Count(LogLevel::Error), 2);
}

TEST_F(MathCurve, LoadsFromJson) {
    AnimationCurve curve;
    ASSERT_TRUE(AnimationCurve::FromJsonText("[[0, 0, 0, 0], [1, 1, 0, 0]]", curve, "ease"));
    EXPECT_NEAR(curve.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);

    // Keys in any order, from parsed objects of either kind.
    nlohmann::json json = nlohmann::json::parse("[[2, 4, 3, -1], [0, 0, 0, 1], [3, 1, 0, 0]]");
    ASSERT_TRUE(AnimationCurve::FromJson(json, curve));
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.5f, 1e-5f);
    nlohmann::ordered_json ordered = nlohmann::ordered_json::array({{0, 5, 0, 0}});
    ASSERT_TRUE(AnimationCurve::FromJson(ordered, curve));
    EXPECT_EQ(curve.Evaluate(9.0f), 5.0f);
    // An empty array is valid input and replaces the old keys with none, unlike refused text,
    // which leaves the curve alone.
    EXPECT_TRUE(AnimationCurve::FromJsonText("[]", curve));
    EXPECT_EQ(curve.length(), 0);
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(MathCurve, BadJsonIsRefusedWithAClearError) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The number in a message is the key's position in the array, counted from 0. 1e39 is a valid
    // JSON number but lies beyond the largest float, about 3.4e38, so it needs a check of its own.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"", "not valid JSON"},
        {"{\"keys\": []}", "expected an array"},
        {"[1, 2]", "key 0 is not"},
        {"[[0, 1]]", "key 0 is not"},
        {"[[0, 0, 0, 0], [1, \"a\", 0, 0]]", "key 1 is not"},
        {"[[0, 0, 0, 0, 0]]", "key 0 is not"},
        {"[[0, 0, 0, 0], [0, 1, 0, 0]]", "key 1 repeats time 0"},
        {"[[1e39, 0, 0, 0]]", "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnimationCurve curve = AnimationCurve::Linear(0, 1, 1, 2);
        // Without this, a message left by an earlier case could satisfy the checks below.
        m_log.Clear();
        EXPECT_FALSE(AnimationCurve::FromJsonText(c.text, curve, "jump"));
        EXPECT_TRUE(m_log.Contains(LogLevel::Error, "curve 'jump'"));
        EXPECT_TRUE(m_log.Contains(LogLevel::Error, c.message));
        // The curve keeps what it had.
        EXPECT_EQ(curve.length(), 2);
        EXPECT_NEAR(curve.Evaluate(0.5f), 1.5f, 1e-5f);
    }
}
