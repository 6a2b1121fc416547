// Scalar helpers, critically damped smoothing and rotation blends.
#include "platform/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

// Compares the scalar helpers, SmoothDamp and the quaternion blends with numbers worked out by
// hand, and with properties such as not passing the target. The scalar rows hold results already
// computed when the table is built, so the loop below it just compares. SmoothDamp reads and
// rewrites the velocity it is given by reference, so the multi-step tests must hand the same
// variable back on the next call. The blend tests build rotations about y and measure the angle
// left between the result and the wanted rotation.
TEST(MathScalar, HelpersGiveTheExpectedValues) {
    struct Case {
        const char* what;
        float got;
        float want;
    };
    const Case cases[] = {
        {"Lerp clamps above", Lerp(0, 10, 1.5f), 10},
        {"Lerp clamps below", Lerp(0, 10, -1), 0},
        {"Lerp middle", Lerp(2, 4, 0.25f), 2.5f},
        {"LerpUnclamped extrapolates", LerpUnclamped(0, 10, 1.5f), 15},
        {"InverseLerp middle", InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp reversed range", InverseLerp(4, 2, 3.5f), 0.25f},
        {"InverseLerp clamps", InverseLerp(2, 4, 9), 1},
        {"InverseLerp empty range", InverseLerp(2, 2, 3), 0},
        {"Clamp", Clamp(5.0f, 0.0f, 3.0f), 3},
        {"Clamp int", static_cast<float>(Clamp(-5, 0, 3)), 0},
        {"Clamp01", Clamp01(-0.5f), 0},
        {"MoveTowards step", MoveTowards(0, 10, 3), 3},
        {"MoveTowards backwards", MoveTowards(0, -10, 3), -3},
        {"MoveTowards arrives", MoveTowards(9, 10, 3), 10},
        {"Repeat negative", Repeat(-1, 360), 359},
        {"Repeat at length", Repeat(720, 360), 0},
        {"Repeat fraction", Repeat(7.5f, 2), 1.5f},
        // 360 - 1e-6 rounds to 360 in float; the result must still stay below the length.
        {"Repeat tiny negative", Repeat(-1e-6f, 360), 0},
        {"PingPong rising", PingPong(1.5f, 2), 1.5f},
        {"PingPong falling", PingPong(3, 2), 1},
        {"PingPong back at 0", PingPong(4, 2), 0},
        {"DeltaAngle across 0", DeltaAngle(350, 10), 20},
        {"DeltaAngle backwards across 0", DeltaAngle(10, 350), -20},
        {"DeltaAngle half turn", DeltaAngle(0, 180), 180},
        {"DeltaAngle many turns", DeltaAngle(0, 725), 5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
}

TEST(MathScalar, ApproximatelyScalesWithMagnitude) {
    // 1 + 1e-7 rounds to the next float above 1, the smallest gap there is at that size. Near 1e6
    // floats lie 0.0625 apart, so a gap of 0.5 is eight such steps and still counts as equal.
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-4f));
}

TEST(MathScalar, VectorMoveTowardsStopsAtTheTarget) {
    // The target is 5 away (3-4-5 triangle), so a step of 2 covers 2/5 of each axis: (1.2, 1.6,
    // 0). A step of 9 is longer than the way left and must land exactly on the target.
    EXPECT_EQ(MoveTowards(Vector3(0, 0, 0), Vector3(3, 4, 0), 2.0f), Vector3(1.2f, 1.6f, 0));
    EXPECT_EQ(MoveTowards(Vector3(0, 0, 0), Vector3(3, 4, 0), 9.0f), Vector3(3, 4, 0));
}

TEST(MathSmoothDamp, OneStepMatchesHandComputation) {
    struct Case {
        float current, target, velocity, smoothTime, deltaTime;
        float wantValue, wantVelocity;
    };
    // omega = 2 / T, x = omega dt, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
    const Case cases[] = {
        // omega 2, x 0.2, e = 1 / 1.22108; change -10, temp -2: v = 4e, value = 10 - 12e.
        {0, 10, 0, 1.0f, 0.1f, 10.0f - 12.0f / 1.22108f, 4.0f / 1.22108f},
        // omega 4, x 1, e = 1 / 2.715; change 6, temp 6.5: v = -24e, value = -1 + 12.5e.
        {5, -1, 2, 0.5f, 0.25f, -1.0f + 12.5f / 2.715f, -24.0f / 2.715f},
    };
    for (const Case& c : cases) {
        // A copy, because the call overwrites it with the new velocity. In the second row temp =
        // (2 + 4 * 6) * 0.25 = 6.5 and v = (2 - 4 * 6.5)e = -24e.
        float velocity = c.velocity;
        float value = SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime);
        EXPECT_NEAR(value, c.wantValue, 1e-5f);
        EXPECT_NEAR(velocity, c.wantVelocity, 1e-5f);
    }
}

TEST(MathSmoothDamp, NeverOvershootsAndConverges) {
    struct Case {
        float from, to, velocity, smoothTime, deltaTime;
    };
    const Case cases[] = {
        {0, 10, 0, 0.3f, 1.0f / 60.0f},
        {10, -5, 0, 0.1f, 1.0f / 60.0f},
        // A step much longer than the smoothing time.
        {0, 1, 0, 0.05f, 0.5f},
        // Already rushing toward the target far faster than the smoothing would.
        {0, 1, 100, 0.3f, 1.0f / 60.0f},
        // Moving away first.
        {0, 1, -20, 0.2f, 1.0f / 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " v " << c.velocity);
        float value = c.from;
        float velocity = c.velocity;
        // Counts simulated seconds, so the rows take different numbers of steps: 20 at 0.5 s,
        // about 600 at 1/60 s.
        for (float t = 0; t < 10.0f; t += c.deltaTime) {
            value = SmoothDamp(value, c.to, velocity, c.smoothTime, c.deltaTime);
            // Still on the starting side of the target, or on it.
            ASSERT_GE((value - c.to) * (c.from - c.to), 0.0f) << "passed the target at t = " << t;
        }
        // Staying on the starting side would also hold for a value that never moved. Ten seconds
        // is over 33 times the longest smoothing time, 0.3 s, so the gap must have closed by now.
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
}

TEST(MathSmoothDamp, StaysAtTheTargetOnceThere) {
    // Left to the plain formula this velocity would carry the value to about 3.08: temp = 5 * 0.02
    // = 0.1, divided by 1.22108. Both the value and the velocity must therefore be reset exactly,
    // not just nearly.
    float velocity = 5.0f;
    EXPECT_EQ(SmoothDamp(3.0f, 3.0f, velocity, 0.2f, 0.02f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathSmoothDamp, ZeroDeltaTimeChangesNothing) {
    // Any velocity derived by dividing by the time step would become NaN or infinite here, so the
    // exact comparisons check that the old one survives, in the scalar and the vector form.
    float velocity = 2.0f;
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
    Vector3 v3{1, 2, 3};
    EXPECT_EQ(SmoothDamp(Vector3(1), Vector3(5), v3, 0.3f, 0.0f), Vector3(1));
    EXPECT_EQ(v3, Vector3(1, 2, 3));
}

TEST(MathSmoothDamp, MaxSpeedLimitsProgress) {
    // The target is so far off that the speed limit governs the whole run. Without it, two seconds
    // at a smoothing time of 0.3 would bring the value close to 1000. The lower bound of 5 shows
    // that the limit slows the motion without stalling it.
    float value = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 120; ++i)
        value = SmoothDamp(value, 1000.0f, velocity, 0.3f, 1.0f / 60.0f, 5.0f);
    // Two seconds at no more than 5 per second.
    EXPECT_GT(value, 5.0f);
    EXPECT_LE(value, 10.0f + 1e-3f);
}

TEST(MathSmoothDamp, VectorFormMovesEachAxisLikeTheScalarForm) {
    Vector3 value{0, 10, -4}, velocity{0}, target{6, -2, 1};
    // One velocity per axis, since each scalar call keeps its own state. All of them start at rest
    // like the vector, so both forms follow the same course from the first step.
    float x = value.x, y = value.y, z = value.z, vx = 0, vy = 0, vz = 0;
    for (int i = 0; i < 30; ++i) {
        value = SmoothDamp(value, target, velocity, 0.25f, 1.0f / 60.0f);
        x = SmoothDamp(x, target.x, vx, 0.25f, 1.0f / 60.0f);
        y = SmoothDamp(y, target.y, vy, 0.25f, 1.0f / 60.0f);
        z = SmoothDamp(z, target.z, vz, 0.25f, 1.0f / 60.0f);
        ASSERT_NEAR(glm::length(value - Vector3(x, y, z)), 0.0f, 1e-4f) << "step " << i;
    }
}

TEST(MathSmoothDamp, VectorFormNeverPassesTheTarget) {
    // Rushing along the line toward the target: the plain formula would carry it past.
    Vector3 from{0, 0, 0}, target{3, 0, 4}, velocity{30, 0, 40};
    Vector3 value = from;
    for (int i = 0; i < 600; ++i) {
        value = SmoothDamp(value, target, velocity, 0.3f, 1.0f / 60.0f);
        // The dot product is -25 at the start, 0 at the target and positive beyond it. The small
        // allowance is for rounding.
        ASSERT_LE(glm::dot(value - target, target - from), 1e-5f) << "step " << i;
    }
    EXPECT_NEAR(glm::length(value - target), 0.0f, 1e-3f);
}

TEST(MathRotationBlend, TakesTheShorterWay) {
    struct Case {
        float fromY, toY, t, wantY;
    };
    const Case cases[] = {
        {10, 350, 0.5f, 0}, {350, 10, 0.5f, 0}, {0, 270, 0.5f, 315}, {0, 90, 0.5f, 45},      {0, 90, 0, 0},
        {0, 90, 1, 90},     {0, 90, 1.5f, 90},  {0, 90, -1, 0},      {170, -170, 0.5f, 180},
    };
    // From 10 to 350 the short way is 20 degrees through 0, so the midpoint is 0 and not 180. The
    // rows with t at 1.5 and -1 expect the end rotations, as t is clamped to [0, 1].
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fromY << " -> " << c.toY << " at " << c.t);
        Quaternion a = Euler(0, c.fromY, 0), b = Euler(0, c.toY, 0), want = Euler(0, c.wantY, 0);
        // The three blends can share one wanted value because the table uses just the ends and the
        // midpoint, where linear and spherical blends agree.
        for (Quaternion got : {Nlerp(a, b, c.t), Lerp(a, b, c.t), Slerp(a, b, c.t)}) {
            // A plain mix of two unit quaternions comes out too short: for rotations 90 degrees
            // apart the midpoint has length 0.924. The blend must normalise it.
            EXPECT_NEAR(glm::length(got), 1.0f, 1e-5f);
            EXPECT_LT(Angle(got, want), 0.01f);
        }
    }
}

TEST(MathRotationBlend, SlerpKeepsConstantSpeedWhereNlerpDoesNot) {
    Quaternion a = Euler(0, 0, 0), b = Euler(0, 120, 0);
    // A quarter of 120 degrees is 30. Nlerp walks the chord instead of the arc and gets to about
    // 27.8 degrees at the same t, which is why the next check asks for more than 1 degree of
    // difference.
    EXPECT_NEAR(Angle(a, Slerp(a, b, 0.25f)), 30.0f, 0.01f);
    EXPECT_GT(std::fabs(Angle(a, Nlerp(a, b, 0.25f)) - 30.0f), 1.0f);
}
