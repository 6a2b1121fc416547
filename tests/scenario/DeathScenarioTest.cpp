// Deaths and what follows them: the lives rule, the hub's end of the run, the continue, the resurrection, and
// life coins.
#include "tests/scenario/ScenarioFixture.h"

#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "platform/math/MathUtil.h"
#include "ui/ContinueMenu.h"
#include "ui/PlayScreen.h"

namespace scenario_test {
namespace {

class DeathTest : public ScenarioTest {
protected:
    // The first laid segment after the first with an obstacle that stays put (no rising, no sliding).
    int FirstSegmentWithAStillObstacle() {
        for (int i = 1; i < Controller::RECYCLE_FROM; ++i)
            for (const Obstacle* o : Seg(i).childObstacles())
                if (!o->canJump && !o->canMove) return i;
        return -1;
    }
    // The player stands at `at` with its resting height, turned like `seg`.
    void ExpectRestoredTo(const glm::vec3& at, RopeBase& seg) {
        const glm::vec3 p = PlayerNode().position();
        EXPECT_NEAR(p.x, at.x, 1e-3f);
        EXPECT_NEAR(p.y, P().meshSize().y, 1e-3f);
        EXPECT_NEAR(p.z, at.z, 1e-3f);
        EXPECT_LT(platform::Angle(PlayerNode().rotation(), seg.node().rotation()), 0.01f);
    }
};

// No life to spend: the fall dies a second after the drop and the hub hears of it a second later; the lives
// stay at 0. Level mode never rewinds, whatever it holds.
TEST_F(DeathTest, AFallWithoutALifeToSpendEndsTwoSecondsAfterTheDrop) {
    struct Case {
        const char* what;
        RunSetup setup;
    };
    const Case cases[] = {{"endless, no life", {true, 0, 1, true, 3}},
                          {"level 3, one life", {false, 1, 3, true, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.setup);
        ASSERT_TRUE(AdvanceToDistance(1.8f));
        Tap();
        ASSERT_TRUE(P().dropped());
        const double dropped = Time();
        ASSERT_TRUE(AdvanceUntil([&] { return P().dead(); }));
        EXPECT_NEAR(Time() - dropped, 1.0, 2.5 * STEP);
        EXPECT_FALSE(glitch->activeSelf());
        EXPECT_EQ(Game::userData().lives, 0);
        ASSERT_TRUE(AdvanceUntil([&] { return gameOvers > 0; }));
        EXPECT_NEAR(Time() - dropped, 2.0, 3.5 * STEP);
        EXPECT_EQ(gameOvers, 1);
        EXPECT_EQ(Game::userData().lives, 0);
    }
}

// Two lives: an obstacle hit spends one and the resurrection starts in the same frame (nothing was recorded
// to rewind); the player comes back at the start of the segment it died on, cleared, and the hub is never
// told.
TEST_F(DeathTest, AnObstacleHitWithTwoLivesRewindsAtOnceAndResurrectsOnTheSameSegment) {
    Start({true, 2, 1, true, 3});
    const int target = FirstSegmentWithAStillObstacle();
    ASSERT_GT(target, 0) << "seed 3 lays a still obstacle in the first segments";
    while (C().state.closestRope < target)
        ASSERT_TRUE(TurnAtCorner());
    RopeBase& seg = Current();
    const glm::vec3 inPoint = seg.inPoint()->position();
    ASSERT_TRUE(AdvanceUntil([&] { return P().dead(); }));
    EXPECT_GT(Distance(), 0.0f) << "hit before the corner";
    EXPECT_EQ(&Current(), &seg);
    EXPECT_EQ(Game::userData().lives, 1);
    EXPECT_TRUE(glitch->activeSelf());
    EXPECT_TRUE(P().mesh->activeSelf());
    EXPECT_TRUE(P().dropPositions.empty());

    ASSERT_TRUE(AdvanceUntil([&] { return !P().dead(); }, 60));
    EXPECT_EQ(&Current(), &seg);
    ExpectRestoredTo(inPoint, seg);
    EXPECT_TRUE(seg.childObstacles().empty());
    EXPECT_FALSE(C().active());
    EXPECT_TRUE(C().state.justRessurected);
    EXPECT_TRUE(UI().playScreen->continueButton.active);
    EXPECT_FALSE(glitch->activeSelf());

    Seconds(3.0f);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_FALSE(UI().continueMenu->visible());
    EXPECT_EQ(Game::userData().lives, 1);
    UI().playScreen->OnContinuePressed();
    EXPECT_TRUE(C().active());
    Seconds(0.2f);
    EXPECT_GT(PlayerNode().localPosition().x, 0.5f);
}

// Dying on the first segment restores to where the run started, not to the segment's in point; a fall's
// rewind comes first.
TEST_F(DeathTest, AResurrectionOnTheFirstSegmentReturnsToTheRunsStart) {
    Start({true, 2, 1, true, 3});
    const glm::vec3 start = C().state.startPos;
    ASSERT_TRUE(AdvanceToDistance(1.8f));
    Tap();
    ASSERT_TRUE(P().dropped());
    ASSERT_TRUE(AdvanceUntil([&] { return P().dead(); }));
    const std::size_t poses = P().dropPositions.size();
    EXPECT_GE(poses, 9u);
    const double died = Time();
    ASSERT_TRUE(AdvanceUntil([&] { return !P().dead(); }));
    // Each pose takes 0.2 s to rewind, then the glide takes half a second.
    EXPECT_NEAR(Time() - died, 0.2 * static_cast<double>(poses) + 0.5, 0.1 * static_cast<double>(poses));
    ExpectRestoredTo(start, Seg(0));
    EXPECT_NEAR(X(), 0.6f * Seg(0).length(), 1e-3f);
    EXPECT_EQ(Game::userData().lives, 1);
    EXPECT_FALSE(P().dropped());
    EXPECT_EQ(gameOvers, 0);
}

// After a continue the first corner turns by itself; the one after it needs a tap again.
TEST_F(DeathTest, AfterAContinueTheFirstCornerTurnsByItself) {
    Start({true, 0, 1, true, 3});
    ClearPath();
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(TurnAtCorner());
    RopeBase& seg = Current();
    // Past the corner without a tap: the continue is offered at score 3.
    ASSERT_TRUE(AdvanceUntil([&] { return UI().continueMenu->visible(); }));
    EXPECT_EQ(gameOvers, 0);
    UI().continueMenu->OnPayCompleted();
    EXPECT_FLOAT_EQ(game->engine().clock().timeScale(), 1.0f);
    ASSERT_TRUE(AdvanceUntil([&] { return UI().playScreen->continueButton.active; }, 60));
    ExpectRestoredTo(seg.inPoint()->position(), seg);
    UI().playScreen->OnContinuePressed();

    ASSERT_TRUE(AdvanceUntil([&] { return C().state.closestRope != 3 || P().dead(); }));
    EXPECT_FALSE(P().dead());
    EXPECT_EQ(Game::score(), 4);
    EXPECT_FALSE(C().state.justRessurected);
    ASSERT_TRUE(AdvanceUntil([&] { return C().state.closestRope != 4 || P().dead(); }));
    EXPECT_TRUE(P().dead());
}

// Under the continue offer's count-down the clock stands still, and so does the glide back; it runs once the
// count-down resumes the clock.
TEST_F(DeathTest, TheGlideBackWaitsWhileTheClockIsStopped) {
    Start({true, 0, 1, true, 3});
    ClearPath();
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(TurnAtCorner());
    RopeBase& seg = Current();
    ASSERT_TRUE(AdvanceUntil([&] { return UI().continueMenu->visible(); }));
    UI().continueMenu->HideWithAnimation();
    Game::Continue(2);
    const glm::vec3 fell = PlayerNode().position();
    EXPECT_TRUE(glitch->activeSelf());
    Frames(40);
    EXPECT_FLOAT_EQ(game->engine().clock().timeScale(), 0.0f);
    EXPECT_EQ(PlayerNode().position(), fell);
    ASSERT_TRUE(AdvanceUntil([&] { return game->engine().clock().timeScale() > 0.0f; }, 120));
    ASSERT_TRUE(AdvanceUntil([&] { return UI().playScreen->continueButton.active; }, 60));
    ExpectRestoredTo(seg.inPoint()->position(), seg);
    EXPECT_FALSE(glitch->activeSelf());
}

// A life coin always bursts; it adds a life only while at most one is held, and then places the next one 15
// to 19 segments on.
TEST_F(DeathTest, ALifeCoinGivesALifeOnlyWhileAtMostOneIsHeld) {
    struct Case {
        int lives;
        int after;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives");
        Start({true, c.lives, 1, true, 3});
        ClearPath();
        C().PlaceCoin(Seg(1));
        ASSERT_EQ(Seg(1).childCoins.size(), 1u);
        Coin& coin = *Seg(1).childCoins.front();
        const int firstLife = C().state.firstLife;
        ASSERT_TRUE(TurnAtCorner());
        ASSERT_TRUE(AdvanceUntil([&] { return !coin.node().activeSelf() || Distance() < 0.5f; }));
        EXPECT_FALSE(coin.node().activeSelf());
        EXPECT_EQ(Game::userData().lives, c.after);
        if (c.after > c.lives) {
            EXPECT_GE(C().state.firstLife, Game::score() + 15);
            EXPECT_LE(C().state.firstLife, Game::score() + 19);
        } else {
            EXPECT_EQ(C().state.firstLife, firstLife);
        }
    }
}

} // namespace
} // namespace scenario_test
