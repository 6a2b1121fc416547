// Euler angles, axis rotations and look rotations in the game's conventions.
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

::testing::AssertionResult NearVector(Vector3 got, Vector3 want, float tolerance = 1e-5f) {
    if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

// Angular distance in degrees, so q and -q count as the same rotation.
::testing::AssertionResult SameRotation(Quaternion got, Quaternion want, float toleranceDeg = 0.01f) {
    float angle = Angle(got, want);
    if (angle <= toleranceDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

::testing::AssertionResult SameAngles(Vector3 got, Vector3 want, float toleranceDeg) {
    for (int i = 0; i < 3; ++i) {
        if (!(got[i] >= 0.0f && got[i] < 360.0f))
            return ::testing::AssertionFailure()
                   << "component " << i << " = " << got[i] << " not in [0, 360)";
        if (std::fabs(DeltaAngle(got[i], want[i])) > toleranceDeg)
            return ::testing::AssertionFailure()
                   << "component " << i << " = " << got[i] << ", want " << want[i];
    }
    return ::testing::AssertionSuccess();
}

const float H = std::sqrt(0.5f);

} // namespace

TEST(MathEuler, MapsLocalDirectionsToWorld) {
    struct Case {
        Vector3 euler;
        Vector3 local;
        Vector3 world;
    };
    const Case cases[] = {
        {{0, 90, 0}, FORWARD, RIGHT},
        {{0, 90, 0}, RIGHT, BACK},
        {{0, 180, 0}, FORWARD, BACK},
        {{0, -90, 0}, FORWARD, LEFT},
        // A segment's local x at the two diagonal headings.
        {{0, 45, 0}, RIGHT, {H, 0, -H}},
        {{0, 315, 0}, RIGHT, {H, 0, H}},
        {{0, -45, 0}, RIGHT, {H, 0, H}},
        {{0, 45, 0}, FORWARD, {H, 0, H}},
        {{0, 0, 90}, RIGHT, UP},
        {{0, 0, 90}, UP, LEFT},
        {{90, 0, 0}, FORWARD, DOWN},
        {{90, 0, 0}, UP, FORWARD},
        // Z before Y: roll x up first, then the heading leaves it up (Y first would give BACK).
        {{0, 90, 90}, RIGHT, UP},
        // X before Y: pitch forward down first (Y first would give RIGHT).
        {{90, 90, 0}, FORWARD, DOWN},
        // Z before X: x rolls to up, then pitches to forward (X first would give UP).
        {{90, 0, 90}, RIGHT, FORWARD},
        {{30, 90, 0}, FORWARD, {std::sqrt(3.0f) / 2.0f, -0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        EXPECT_TRUE(NearVector(Euler(c.euler) * c.local, c.world));
        EXPECT_TRUE(NearVector(Euler(c.euler.x, c.euler.y, c.euler.z) * c.local, c.world));
    }
}

TEST(MathEuler, ComposesZThenXThenYLikeAxisRotations) {
    const Vector3 cases[] = {{30, 45, 60}, {-20, 315, 10}, {80, 200, -135}, {12.5f, 0, 300}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << e.x << ", " << e.y << ", " << e.z << ")");
        Quaternion byHand = AngleAxis(e.y, UP) * AngleAxis(e.x, RIGHT) * AngleAxis(e.z, FORWARD);
        EXPECT_TRUE(SameRotation(Euler(e), byHand));
        // Applying the three turns to a vector one after another gives the same direction.
        Vector3 v{0.3f, -0.5f, 0.8f};
        Vector3 stepwise = AngleAxis(e.y, UP) * (AngleAxis(e.x, RIGHT) * (AngleAxis(e.z, FORWARD) * v));
        EXPECT_TRUE(NearVector(Euler(e) * v, stepwise));
    }
}

TEST(MathEuler, ReadsBackWhatWasSet) {
    struct Case {
        Vector3 set;
        Vector3 read;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 45, 0}, {0, 45, 0}},
        {{0, 315, 0}, {0, 315, 0}},
        {{0, -45, 0}, {0, 315, 0}},
        {{0, 90, 0}, {0, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 90}, {0, 0, 90}},
        {{10, 45, 0}, {10, 45, 0}},
        {{0, 315, 20}, {0, 315, 20}},
        {{350, 135, 340}, {350, 135, 340}},
        {{-30, -45, -10}, {330, 315, 350}},
        {{45, 200, 300}, {45, 200, 300}},
        {{85, 30, 60}, {85, 30, 60}},
        {{0, 720 + 45, 0}, {0, 45, 0}},
        // Near the wrap point the reading must stay in [0, 360) on the right side of it.
        {{0.01f, 359.99f, 0.02f}, {0.01f, 359.99f, 0.02f}},
        {{359.9f, 0.1f, 359.5f}, {359.9f, 0.1f, 359.5f}},
        {{0, 0.001f, 0}, {0, 0.001f, 0}},
        {{0, -0.001f, 0}, {0, 359.999f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")");
        EXPECT_TRUE(SameAngles(ToEuler(Euler(c.set)), c.read, 0.01f));
    }
}

TEST(MathEuler, ReadsUnusualAnglesAsTheSameRotation) {
    // Pitch beyond +-90 and gimbal lock have other equivalent triples; the reading must still rotate alike.
    const Vector3 cases[] = {{120, 30, 40}, {180, 0, 0}, {90, 30, 0},
                             {270, 45, 10}, {90, 0, 90}, {200, 300, 100}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << e.x << ", " << e.y << ", " << e.z << ")");
        Vector3 read = ToEuler(Euler(e));
        EXPECT_TRUE(SameAngles(read, read, 0.0f));
        EXPECT_TRUE(SameRotation(Euler(read), Euler(e), 0.05f));
    }
}

TEST(MathEuler, LookRotationTurnsForwardToTheGivenDirection) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 euler;
    };
    const Case cases[] = {
        {FORWARD, UP, {0, 0, 0}},
        {RIGHT, UP, {0, 90, 0}},
        {BACK, UP, {0, 180, 0}},
        {{1, 0, 1}, UP, {0, 45, 0}},
        {{5, 0, 0}, {0, 3, 0}, {0, 90, 0}},
        {FORWARD, RIGHT, {0, 0, 270}},
        // Looking straight up or down: up gives no reference, the turn is a pure pitch.
        {UP, UP, {270, 0, 0}},
        {DOWN, UP, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
        Quaternion q = LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, Euler(c.euler)));
        EXPECT_TRUE(NearVector(q * FORWARD, glm::normalize(c.forward)));
    }
}

TEST(MathEuler, DegenerateInputsGiveNoRotationAndAWarning) {
    LogCapture log;
    EXPECT_TRUE(SameRotation(AngleAxis(30.0f, VECTOR3_ZERO), QUATERNION_IDENTITY, 0.0f));
    EXPECT_TRUE(SameRotation(LookRotation(VECTOR3_ZERO, UP), QUATERNION_IDENTITY, 0.0f));
    EXPECT_TRUE(SameAngles(ToEuler(Quaternion(0, 0, 0, 0)), VECTOR3_ZERO, 0.0f));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("zero axis"));
    EXPECT_TRUE(log.Contains("zero forward"));
}

TEST(MathEuler, AngleAxisNormalisesTheAxis) {
    EXPECT_TRUE(SameRotation(AngleAxis(90.0f, {0, 7, 0}), Euler(0, 90, 0)));
    EXPECT_NEAR(glm::length(AngleAxis(33.0f, {1, 2, 3})), 1.0f, 1e-6f);
}
