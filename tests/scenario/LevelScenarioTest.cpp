// Level mode from start to gate: the count-down of turns, the tutorial of levels 1 and 2, passed pillars.
#include "tests/scenario/ScenarioFixture.h"

#include <algorithm>

#include "actors/Obstacle.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/TutorialScreen.h"

namespace scenario_test {
namespace {

class LevelTest : public ScenarioTest {
protected:
    bool TutorialShows(const char* message) {
        return UI().tutorialScreen->visible() && UI().tutorialScreen->messageText.text == message;
    }
};

// Level 3 counts its three turns down; at 0 a tap turns no more and the gate ends the level.
TEST_F(LevelTest, LevelModeCountsTurnsDownAndStopsTurningAtZero) {
    Start({false, 0, 3, true, 3});
    ClearPath();
    ASSERT_EQ(Game::score(), 3);
    for (int expected = 2; expected >= 0; --expected) {
        ASSERT_TRUE(TurnAtCorner());
        EXPECT_EQ(Game::score(), expected);
    }
    ASSERT_TRUE(Current().hasInTeleport());
    RopeBase* tappedOn = C().state.lastRope;
    ASSERT_TRUE(AdvanceToDistance(1.2f));
    Tap();
    EXPECT_EQ(C().state.closestRope, 3);
    EXPECT_EQ(C().state.lastRope, tappedOn);
    EXPECT_FALSE(P().dropped());
    ASSERT_TRUE(AdvanceUntil([&] { return C().state.fadingOut; }, 60));
    EXPECT_TRUE(UI().levelCompletedScreen->visible());
    EXPECT_FALSE(C().active());
    EXPECT_EQ(Game::userData().currentLevelAttempts, 0);
    EXPECT_FALSE(UI().playScreen->circle.enabled);
    EXPECT_EQ(UI().playScreen->scoreText.fontSize, 15);
    const float scale = PlayerNode().localScale().x;
    Seconds(0.5f);
    EXPECT_LT(PlayerNode().localScale().x, 0.1f * scale);
}

// Level 1: the run stops before the corner for "TAP TO TURN" and waits for as long as it takes; one tap on
// the tutorial's button turns it onto the last segment, whose gate completes the level.
TEST_F(LevelTest, LevelOneCompletesWithOneTapAtTheCorner) {
    Start({false, 0, 1, false, 3});
    ASSERT_TRUE(AdvanceUntil([&] { return TutorialShows("TAP TO TURN"); }));
    EXPECT_TRUE(C().state.slowDown);
    EXPECT_LE(Distance(), P().meshSize().z + 0.5f);
    Seconds(3.0f);
    EXPECT_FALSE(P().dead());
    EXPECT_FALSE(P().dropped());
    EXPECT_NEAR(C().state.damp, 0.0f, 1e-3f);
    EXPECT_GT(Distance(), -1.5f);
    EXPECT_EQ(C().state.closestRope, 0);

    Tap();
    EXPECT_FALSE(UI().tutorialScreen->visible());
    EXPECT_FALSE(C().state.slowDown);
    EXPECT_EQ(C().state.closestRope, 1);
    EXPECT_EQ(Game::score(), 0);
    ASSERT_TRUE(AdvanceUntil([&] { return C().state.fadingOut; }, 5 * 60));
    EXPECT_TRUE(UI().levelCompletedScreen->visible());
    EXPECT_FALSE(Game::userData().completedTutorial);
}

// Level 2 teaches both: "TAP TO TURN" at the first corner, "TAP TO JUMP" before its obstacle, "TAP TO TURN"
// again at the second corner. Nothing kills while it waits, and its gate completes the tutorial.
TEST_F(LevelTest, LevelTwoStopsForTurnAndJumpAndNeverKillsBeforeTheTutorialIsDone) {
    Start({false, 0, 2, false, 3});
    ASSERT_TRUE(AdvanceUntil([&] { return TutorialShows("TAP TO TURN"); }));
    Seconds(3.0f);
    EXPECT_FALSE(P().dead() || P().dropped());
    Tap();
    ASSERT_EQ(C().state.closestRope, 1);

    ASSERT_TRUE(AdvanceUntil([&] { return TutorialShows("TAP TO JUMP"); }));
    EXPECT_TRUE(C().state.slowDown);
    Seconds(3.0f);
    EXPECT_FALSE(P().dead() || P().dropped());
    EXPECT_FALSE(C().state.isJumping);
    const float obstacleX = Current().childObstacles().front()->node().localPosition().x;
    EXPECT_LT(X(), obstacleX);
    Tap();
    EXPECT_TRUE(C().state.isJumping);

    ASSERT_TRUE(AdvanceUntil([&] { return TutorialShows("TAP TO TURN"); }));
    EXPECT_EQ(C().state.closestRope, 1);
    EXPECT_GT(X(), obstacleX);
    Tap();
    ASSERT_TRUE(AdvanceUntil([&] { return C().state.fadingOut; }, 5 * 60));
    EXPECT_FALSE(P().dead());
    EXPECT_TRUE(Game::userData().completedTutorial);
}

// Passed pillars sink out of sight; those tagged "MovingPillar" slide in under the path and stay.
TEST_F(LevelTest, PassedPillarsFallButMovingPillarsNever) {
    Start({false, 0, 12, false, 5});
    int plainFallen = 0;
    int movingPassed = 0;
    for (int turn = 0; turn < 11; ++turn) {
        RopeBase& seg = Current();
        ASSERT_TRUE(AdvanceUntil([&] {
            for (const platform::Node* cube : C().state.droppingCubes)
                EXPECT_FALSE(cube->CompareTag("MovingPillar"));
            return Distance() <= 0.3f;
        }));
        for (platform::Node* pillar : seg.childCubes()) {
            const bool moving = pillar->CompareTag("MovingPillar");
            const bool falling = std::find(C().state.droppingCubes.begin(), C().state.droppingCubes.end(),
                                           pillar) != C().state.droppingCubes.end();
            EXPECT_EQ(falling, !moving) << "segment " << turn;
            if (moving) {
                ++movingPassed;
                // The slide ends without a snap, within its last frame's step of the resting place.
                const float slide = 0.5f * seg.length() - RopeBase::MOVED_PILLAR_Z;
                EXPECT_NEAR(std::abs(pillar->localPosition().z), RopeBase::MOVED_PILLAR_Z,
                            slide * 2.0f * STEP + 1e-3f);
            } else {
                ++plainFallen;
            }
        }
        Tap();
    }
    EXPECT_GT(plainFallen, 0);
    EXPECT_GT(movingPassed, 0);
}

} // namespace
} // namespace scenario_test
