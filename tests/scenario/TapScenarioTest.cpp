// What a tap does depending on how far the player is from the corner, missed corners, and jump timing.
#include "tests/scenario/ScenarioFixture.h"

#include <algorithm>
#include <cmath>

#include "actors/Obstacle.h"
#include "game/MotionSettings.h"

namespace scenario_test {
namespace {

using TapTest = ScenarioTest;

// With the player's half-depth of 1: a turn within 1.5 of the corner, a fall from there to 2, a jump request
// beyond. The first segment of an endless run carries nothing to jump over, so a request does nothing.
TEST_F(TapTest, ATapTurnsDropsOrAsksForAJumpByItsDistanceToTheCorner) {
    enum class Outcome { JumpRequest, Drop, Turn };
    struct Case {
        float tapAt;
        Outcome outcome;
    };
    const Case cases[] = {
        {3.0f, Outcome::JumpRequest}, {2.2f, Outcome::JumpRequest}, {2.0f, Outcome::Drop},
        {1.7f, Outcome::Drop},        {1.5f, Outcome::Turn},        {0.8f, Outcome::Turn},
        {0.0f, Outcome::Turn},        {-1.3f, Outcome::Turn},       {-1.7f, Outcome::Drop},
        {-2.2f, Outcome::Drop},
    };
    for (const Case& c : cases) {
        Start({});
        ASSERT_FLOAT_EQ(P().meshSize().z, 1.0f);
        ASSERT_TRUE(AdvanceToDistance(c.tapAt));
        const float at = Distance();
        SCOPED_TRACE(testing::Message() << "tap at " << at);
        Tap();
        switch (c.outcome) {
        case Outcome::JumpRequest:
            EXPECT_GT(at, 2.0f);
            EXPECT_EQ(C().state.closestRope, 0);
            EXPECT_FALSE(P().dropped());
            EXPECT_FALSE(C().state.isJumping);
            break;
        case Outcome::Drop:
            EXPECT_GT(std::abs(at), 1.5f);
            EXPECT_LE(std::abs(at), 2.5f);
            EXPECT_TRUE(P().dropped());
            EXPECT_EQ(C().state.closestRope, 0);
            EXPECT_EQ(Game::score(), 0);
            break;
        case Outcome::Turn:
            EXPECT_LE(std::abs(at), 1.5f);
            EXPECT_FALSE(P().dropped());
            EXPECT_EQ(C().state.closestRope, 1);
            EXPECT_EQ(Game::score(), 1);
            EXPECT_EQ(PlayerNode().parent(), &Seg(1).node());
            break;
        }
    }
}

// Without a tap the player runs past the corner and dies just beyond 2.5 past it; in the tutorial it never
// does.
TEST_F(TapTest, AMissedCornerKillsJustPastTwoAndAHalfOnceTheTutorialIsDone) {
    struct Case {
        const char* what;
        RunSetup setup;
        bool kills;
    };
    const Case cases[] = {
        {"endless", {true, 0, 1, false, 3}, true},
        {"level 3", {false, 0, 3, true, 3}, true},
        {"level 3 in the tutorial", {false, 0, 3, false, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.setup);
        ASSERT_TRUE(AdvanceUntil([&] { return P().dead() || Distance() < -10.0f; }));
        EXPECT_EQ(P().dead(), c.kills);
        if (!c.kills) continue;
        // The first frame past -2.5 kills: the one before it, a frame's run behind, did not.
        EXPECT_LT(C().state.distance, -2.5f);
        EXPECT_GE(C().state.distance, -2.5f - C().settings.speed * STEP - 1e-4f);
        EXPECT_EQ(C().state.lastRope, &Seg(0));
        // The camera shakes for half a second and settles behind the player; the screenshot follows.
        EXPECT_TRUE(C().camera.camIsShaking);
        EXPECT_TRUE(C().IsInvoking("TakeScreenshot"));
        Seconds(0.6f);
        EXPECT_FALSE(C().camera.camIsShaking);
        EXPECT_FALSE(C().IsInvoking("TakeScreenshot"));
        EXPECT_EQ(C().camera.camTransform->position(), PlayerNode().position() - C().camera.camOffset);
    }
}

// The death shake moves the camera off its place behind the player every frame; with calm motion it stays
// there, and the run plays out the same either way.
TEST_F(TapTest, CalmMotionHoldsTheCameraStillThroughTheDeathShake) {
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm motion" : "full motion");
        Start({true, 0, 1, false, 3});
        MotionSettings::SetReduceMotion(calm);
        ASSERT_TRUE(AdvanceUntil([&] { return P().dead() || Distance() < -10.0f; }));
        ASSERT_TRUE(C().camera.camIsShaking);
        int offBase = 0;
        while (C().camera.camIsShaking) {
            Frame();
            const glm::vec3 base = PlayerNode().position() - C().camera.camOffset;
            if (glm::distance(C().camera.camTransform->position(), base) > 1e-4f) ++offBase;
        }
        if (calm)
            EXPECT_EQ(offBase, 0);
        else
            EXPECT_GT(offBase, 10);
    }
}

// After the pause's count-down the play screen asks for a jump the player may have tapped for just before:
// only with an obstacle less than 2.5 ahead.
TEST_F(TapTest, JumpIfNeededJumpsOnlyWithAnObstacleCloseAhead) {
    struct Case {
        float ahead;
        bool jumps;
    };
    const Case cases[] = {{1.0f, true}, {2.4f, true}, {3.0f, false}, {4.5f, false}};
    for (const Case& c : cases) {
        Start({false, 0, 3, true, 3});
        ASSERT_TRUE(TurnAtCorner());
        const float obstacleX = Current().childObstacles().front()->node().localPosition().x;
        ASSERT_TRUE(AdvanceUntil([&] { return obstacleX - X() <= c.ahead; }));
        SCOPED_TRACE(testing::Message() << "obstacle " << obstacleX - X() << " ahead");
        C().JumpIfNeeded();
        EXPECT_EQ(C().state.isJumping, c.jumps);
    }
}

// The camera follows the player's ground track with a short lag and never changes its height.
TEST_F(TapTest, TheCameraFollowsAtItsOwnHeight) {
    Start({});
    platform::Node& camera = *C().camera.camTransform;
    const glm::vec3 from = camera.position();
    for (int frame = 0; frame < 70; ++frame) {
        Frame();
        ASSERT_EQ(camera.position().y, from.y);
    }
    const glm::vec3 target = PlayerNode().position() - C().camera.camOffset;
    const glm::vec2 lag(target.x - camera.position().x, target.z - camera.position().z);
    EXPECT_GT(glm::distance(camera.position(), from), 5.0f);
    EXPECT_LT(glm::length(lag), C().settings.speed * 0.2f + 0.5f);
}

// Level 5's fourth segment holds two obstacles 7.6 apart. A second tap during a jump jumps again on landing
// only when an obstacle lies within 3 ahead then.
TEST_F(TapTest, ASecondTapJumpsAgainOnLandingOnlyWithAnObstacleNear) {
    struct Case {
        // Where the jump lands: 1.5 before the second obstacle, or past it.
        bool landsBeforeSecond;
        bool secondTap;
        bool jumpsAgain;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.landsBeforeSecond ? "lands before the second obstacle" : "lands past it")
                     << (c.secondTap ? ", tapped again" : ""));
        // In the tutorial nothing kills, so the run needs no jumps on the way.
        Start({false, 0, 5, false, 3});
        for (int turn = 0; turn < 3; ++turn)
            ASSERT_TRUE(TurnAtCorner());
        ASSERT_EQ(C().state.closestRope, 3);
        ASSERT_EQ(Current().childObstacles().size(), 2u);
        const float second = Current().childObstacles()[1]->node().localPosition().x;
        // A jump covers speed / jumpSpeed; the tap asks for it with an obstacle within 5 ahead.
        const float reach = C().settings.speed / C().settings.jumpSpeed;
        const float takeOff = c.landsBeforeSecond ? second - 1.5f - reach : second - 4.5f;
        ASSERT_TRUE(AdvanceUntil([&] { return X() >= takeOff; }));
        Tap();
        ASSERT_TRUE(C().state.isJumping);
        if (c.secondTap) {
            Tap();
            EXPECT_TRUE(C().state.waitingForJumpAgain);
        }
        bool again = false;
        float timer = C().state.jumpTimer;
        for (int i = 0; i < 120; ++i) {
            Frame();
            if (!C().state.isJumping) break;
            if (C().state.jumpTimer < timer) {
                again = true;
                break;
            }
            timer = C().state.jumpTimer;
        }
        EXPECT_EQ(again, c.jumpsAgain);
    }
}

// The tutorial's press jumps directly; too close to the corner (beyond 80% of the segment) it is ignored.
TEST_F(TapTest, AJumpBeyondEightyPercentOfTheSegmentIsIgnored) {
    struct Case {
        float share;
        bool jumps;
    };
    const Case cases[] = {{0.7f, true}, {0.79f, true}, {0.81f, false}, {0.9f, false}};
    for (const Case& c : cases) {
        Start({});
        const float length = Current().length();
        ASSERT_TRUE(AdvanceUntil([&] { return X() >= c.share * length; }));
        SCOPED_TRACE(testing::Message() << "at " << X() / length << " of the segment");
        C().Jump();
        EXPECT_EQ(C().state.isJumping, c.jumps);
    }
}

// A jump lifts the player on the curve, squashes its mesh, and lands it back at its resting height.
TEST_F(TapTest, AJumpRisesOnTheCurveAndLandsAtRestingHeight) {
    Start({});
    C().Jump();
    ASSERT_TRUE(C().state.isJumping);
    float highest = 0.0f;
    bool squashed = false;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            highest = std::max(highest, PlayerNode().localPosition().y);
            squashed = squashed || P().meshContainer->localScale().y != 1.0f;
            return !C().state.isJumping;
        },
        90));
    EXPECT_NEAR(highest, P().meshSize().y + C().settings.jumpCurve.Evaluate(0.5f), 0.05f);
    EXPECT_TRUE(squashed);
    Frame();
    EXPECT_FLOAT_EQ(PlayerNode().localPosition().y, P().meshSize().y);
}

} // namespace
} // namespace scenario_test
