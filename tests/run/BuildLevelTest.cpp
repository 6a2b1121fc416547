// Laying a run's path: level and endless starts, layout reuse, the end gate (also beyond the ring), life
// pickups, arrows, the player's start, themes and the demonstration path's gate pairs.
#include "tests/run/RunFixture.h"

#include "tests/support/AllocationCount.h"

using testsupport::AllocationCount;

#include <vector>

#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "actors/Teleport.h"
#include "platform/math/MathUtil.h"

namespace run_test {
namespace {

// Starts runs through the fixture, lets the controller lay its path into the ring of segments, and
// reads the result back from the controller's state. Numbered levels follow a layout that survives
// a rebuild, while endless runs draw a fresh one at each restart. After the build, turns drive the
// extension: the first five only move the player along the ring, and from the sixth on the oldest
// segment is laid again at the far end. The ring holds ten segments, so turn six lays entry 10 and
// turn eight lays entry 12. Flags such as endless mode or the intro are set before the restart
// that has to see them.
constexpr float EPS = 1e-3f;

class BuildLevelTest : public RunTest {
protected:
    // Returns a copy, because the next build writes into the same level object and a reference
    // would compare the new layout with itself. There is no bounds check, so the count must not
    // exceed the size of the path list.
    std::vector<PathChunk> Layout(int count) const {
        return std::vector<PathChunk>(controller->state.currentLevel.paths.begin(),
                                      controller->state.currentLevel.paths.begin() + count);
    }
    // The segment laid from chunk entry `entry` (its run count).
    RopeBase* LaidFrom(int entry) const {
        for (RopeBase* seg : controller->state.ropePool)
            if (seg->score == entry && seg->node().activeSelf()) return seg;
        return nullptr;
    }
    int VisibleSegments() const {
        int n = 0;
        for (RopeBase* seg : controller->state.ropePool)
            n += seg->node().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(BuildLevelTest, LevelOneIsASingleCornerToTheGate) {
    Start(false, 1);
    EXPECT_EQ(controller->state.currentLevel.index, 1);
    EXPECT_EQ(Game::score(), 1);
    // The index names the next chunk entry to lay. Level one has entries 0 and 1, both already in
    // the ring, so it stands at 2.
    EXPECT_EQ(controller->state.pathIndex, 2);
    EXPECT_FLOAT_EQ(Seg(0).length(), controller->settings.firstPathLenght);
    EXPECT_FLOAT_EQ(Seg(1).length(), 10.0f);
    EXPECT_TRUE(Seg(1).hasInTeleport());
    // The gate's local x equals the segment's length of 10, which puts it at the far end.
    EXPECT_NEAR(Seg(1).inTeleport()->node().localPosition().x, 10.0f, EPS);
    EXPECT_NEAR(Seg(1).meshSize().x, 1.0f, EPS);
    EXPECT_NEAR(Seg(0).meshSize().x, RopeBase::LONG_MESH_X, EPS);
    EXPECT_TRUE(Seg(1).childCubes().empty());
    EXPECT_EQ(VisibleSegments(), 2);
    EXPECT_TRUE(controller->active());
    EXPECT_EQ(Game::userData().currentLevel, 1);
}

TEST_F(BuildLevelTest, SegmentsChainAtAlternatingHeadings) {
    Start(true);
    for (int i = 0; i < controller->settings.ropePoolSize; ++i) {
        SCOPED_TRACE(i);
        // 45 and 315 degrees are a right angle apart, so the path zigzags. Even ring places take
        // 45 and odd ones 315.
        EXPECT_NEAR(Seg(i).heading(), i % 2 == 0 ? 45.0f : 315.0f, 0.01f);
        EXPECT_EQ(Seg(i).score, i);
        if (i > 0) {
            // Each segment begins where the one before it ends. A gap here would leave a hole in
            // the path at the corner.
            EXPECT_LT(glm::distance(Seg(i).node().position(), Seg(i - 1).outPoint()->position()), EPS);
        }
    }
}

TEST_F(BuildLevelTest, ThePlayerStartsOnTheFirstSegmentWithTheCameraBehind) {
    Start(false, 3);
    platform::Node& p = player->node();
    EXPECT_EQ(p.parent(), &Seg(0).node());
    EXPECT_NEAR(p.localPosition().x, 0.6f * controller->settings.firstPathLenght, EPS);
    EXPECT_NEAR(p.localPosition().y, player->meshSize().y, EPS);
    EXPECT_LT(glm::distance(controller->camera.camTransform->position(),
                            p.position() - controller->camera.camOffset),
              EPS);
    EXPECT_LT(glm::distance(controller->state.startPos, p.position()), EPS);
    // Paint starts at the player's back with one drip of twice its half-width.
    const float back = 0.6f * controller->settings.firstPathLenght - player->meshSize().x;
    ASSERT_EQ(controller->paint.spills.size(), 1u);
    EXPECT_NEAR(controller->paint.spills[0].width, 2.0f * player->meshSize().x, EPS);
    EXPECT_NEAR(controller->paint.spills[0].length, 10.0f, EPS);
    // The next drip position moves on by the width of the drip just laid. Starting from the
    // player's back, twice the half-width brings it to the player's front.
    EXPECT_NEAR(controller->paint.lastSpillXpos, back + 2.0f * player->meshSize().x, EPS);
    ASSERT_NE(controller->paint.currentPaint, nullptr);
    EXPECT_TRUE(controller->paint.currentPaint->activeSelf());
    const glm::vec3 stripLocal =
        Seg(0).node().InverseTransformPoint(controller->paint.currentPaint->position());
    EXPECT_NEAR(stripLocal.x, back, EPS);
}

TEST_F(BuildLevelTest, ALevelRebuiltKeepsItsLayoutWhileEndlessRegenerates) {
    Start(false, 9);
    // Level 9 fills its number plus two entries, so eleven entries take in the whole layout. Level
    // 10 has one more, but the first eleven are enough to show a difference.
    const std::vector<PathChunk> first = Layout(11);
    controller->BuildLevel(9);
    EXPECT_EQ(Layout(11), first);
    controller->BuildLevel(10);
    EXPECT_NE(Layout(11), first);

    Game::userData().endlessMode = true;
    controller->Restart(0);
    // This copy has to be taken between the two restarts, since the second one draws over the
    // first layout.
    const std::vector<PathChunk> endless = Layout(11);
    controller->Restart(0);
    EXPECT_NE(Layout(11), endless);
}

TEST_F(BuildLevelTest, LevelFiveRebuiltPutsTheSameObstaclesInTheSamePlaces) {
    Start(false, 5);
    std::vector<float> before;
    // Entries 1 to 5 of level five ask for 1, 1, 2, 1 and 0 obstacles, which makes the five
    // expected below. That count also keeps the comparison from passing on two empty lists.
    for (int i = 1; i <= 5; ++i)
        for (const Obstacle* o : Seg(i).childObstacles())
            before.push_back(o->node().localPosition().x);
    controller->BuildLevel(5);
    std::vector<float> after;
    for (int i = 1; i <= 5; ++i)
        for (const Obstacle* o : Seg(i).childObstacles())
            after.push_back(o->node().localPosition().x);
    EXPECT_EQ(before, after);
    EXPECT_EQ(before.size(), 5u);
}

TEST_F(BuildLevelTest, LevelSixLaysALoneSideBladeAtHalfOfEntryThree) {
    Start(false, 6);
    RopeBase& seg = Seg(3);
    EXPECT_TRUE(seg.childObstacles().empty());
    EXPECT_TRUE(seg.hasSideBlade());
    ASSERT_EQ(seg.childCubes().size(), 1u);
    // Entry 3 of level six is 14 long and has no obstacles, so the middle of the segment is 0.5 x
    // 14 = 7.
    EXPECT_NEAR(seg.childCubes()[0]->localPosition().x, 7.0f, EPS);
    EXPECT_TRUE(seg.childCubes()[0]->CompareTag("MovingPillar"));
}

TEST_F(BuildLevelTest, EndlessStartIsShortAndBareAfterTheFirstSegment) {
    Start(true);
    EXPECT_EQ(Game::score(), 0);
    // An endless start generates a layout under the index of the last ring place, 9 for a ring of
    // ten, although the score shown is 0.
    EXPECT_EQ(controller->state.currentLevel.index, controller->settings.ropePoolSize - 1);
    EXPECT_FLOAT_EQ(Seg(1).length(), 4.0f);
    EXPECT_TRUE(Seg(1).childObstacles().empty());
    EXPECT_TRUE(Seg(1).childCubes().empty());
    for (int i = 0; i < controller->settings.ropePoolSize; ++i)
        EXPECT_FALSE(Seg(i).hasInTeleport()) << i;
    EXPECT_EQ(VisibleSegments(), controller->settings.ropePoolSize);
}

TEST_F(BuildLevelTest, ALevelLongerThanTheRingPlacesItsGateWhenTheExtensionReachesIt) {
    Start(false, 12);
    // Only the ten ring places are laid by the build. The gate of level 12 belongs to entry 12, so
    // no segment can carry it yet.
    EXPECT_EQ(controller->state.pathIndex, controller->settings.ropePoolSize);
    for (RopeBase* seg : controller->state.ropePool)
        EXPECT_FALSE(seg->hasInTeleport());
    // Turns one to five lay nothing, and turns six and seven lay entries 10 and 11. The gate is
    // therefore still missing after seven turns.
    for (int turn = 0; turn < 7; ++turn)
        Turn();
    EXPECT_EQ(controller->state.closestRope, 5);
    for (RopeBase* seg : controller->state.ropePool)
        EXPECT_FALSE(seg->hasInTeleport());

    Turn(); // lays entry 12
    RopeBase* end = controller->state.ropePool.back();
    EXPECT_EQ(end->score, 12);
    EXPECT_TRUE(end->hasInTeleport());
    EXPECT_NEAR(end->meshSize().x, 1.0f, EPS);
    EXPECT_TRUE(end->childCubes().empty());
    EXPECT_FLOAT_EQ(end->length(), Chunk(12).length);

    Turn(); // entry 13: nothing shows beyond the end
    EXPECT_FALSE(controller->state.ropePool.back()->node().activeSelf());
}

TEST_F(BuildLevelTest, FromTheSixthTurnEveryTurnRecyclesTheOldestSegment) {
    Start(true);
    // Copies the pointers and not the segments, so later checks can tell a reordered ring from a
    // rebuilt one and can name the recycled segment by identity.
    std::vector<RopeBase*> ring = controller->state.ropePool;
    for (int turn = 1; turn <= 5; ++turn)
        Turn();
    EXPECT_EQ(controller->state.closestRope, 5);
    EXPECT_EQ(controller->state.ropePool, ring);

    // The score is 5 at the sixth turn: the new segment is drawn at difficulty 5, short and bare.
    Turn();
    EXPECT_EQ(controller->state.closestRope, 5);
    RopeBase* recycled = controller->state.ropePool.back();
    EXPECT_EQ(recycled, ring.front());
    EXPECT_EQ(controller->state.ropePool.front(), ring[1]);
    EXPECT_EQ(recycled->score, ring.back()->score + 1);
    EXPECT_FLOAT_EQ(recycled->length(), 4.0f);
    EXPECT_TRUE(recycled->childObstacles().empty());
    // The old last segment is now the second to last. The recycled one must start at its end and
    // take the other heading, or the zigzag breaks at the seam between old and new.
    EXPECT_LT(glm::distance(recycled->node().position(), ring.back()->outPoint()->position()), EPS);
    EXPECT_NEAR(recycled->heading(), ring.back()->heading() > 300.0f ? 45.0f : 315.0f, 0.01f);
    EXPECT_EQ(controller->state.pathIndex, controller->settings.ropePoolSize + 1);
    EXPECT_EQ(controller->state.ropesSpawnedSinceLastTeleport, 1);
}

TEST_F(BuildLevelTest, TurnsAllocateNothing) {
    Start(true);
    // With no lives left, pickups can appear. The first is due on entry 15 at the earliest, and
    // the ten turns before counting lay only up to entry 14, so laying a coin falls inside the
    // measured stretch.
    Game::userData().lives = 0;
    for (int turn = 0; turn < 10; ++turn)
        Turn();
    // Long enough to reach the longest segments, four obstacles, side blades and pool reuse.
    AllocationCount allocations;
    for (int turn = 0; turn < 300; ++turn)
        Turn();
    EXPECT_EQ(allocations.count(), 0);
    // Turn number t lays entry t + 4, so 310 turns end at entry 314. The check shows that the
    // turns really extended the path and did not pass by doing nothing.
    EXPECT_GE(controller->state.ropePool.back()->score, 300);
}

TEST_F(BuildLevelTest, TheSavedLevelFollowsTheBuild) {
    Start(false, 4);
    // A direct build, without a restart, must already move both the saved level and the score.
    controller->BuildLevel(5);
    EXPECT_EQ(Game::userData().currentLevel, 5);
    EXPECT_EQ(Game::score(), 5);
    // Endless builds leave the saved level alone.
    Game::userData().endlessMode = true;
    controller->Restart(0);
    EXPECT_EQ(Game::userData().currentLevel, 5);
    EXPECT_EQ(Game::score(), 0);
}

TEST_F(BuildLevelTest, ArrowsPointTowardTheComingTurn) {
    Start(true);
    ASSERT_FALSE(Seg(0).pathSwitch) << "the shipped path marks its corners";
    // The loop leaves out the last segment. Nothing is laid after it, so there is no turn to point
    // at and its arrow stays hidden.
    for (int i = 0; i < controller->settings.ropePoolSize - 1; ++i) {
        SCOPED_TRACE(i);
        platform::Node& arrow = *controller->state.arrows[static_cast<std::size_t>(i)];
        EXPECT_TRUE(arrow.activeSelf());
        EXPECT_LT(glm::distance(arrow.position(), Seg(i).outPoint()->position() + glm::vec3(0, 0.001f, 0)),
                  EPS);
        // A mirrored z scale flips the same arrow to the other side: 1 on a segment heading 315
        // degrees, -1 on one heading 45.
        EXPECT_EQ(arrow.localScale().z, Seg(i).heading() > 300.0f ? 1.0f : -1.0f);
    }
    EXPECT_FALSE(controller->state.arrows.back()->activeSelf());
}

TEST_F(BuildLevelTest, LifePickupsOnlyWithAtMostOneLifeOnTheDueSegment) {
    // The three values cover both sides of the limit: 0 and 1 allow a pickup, 2 does not.
    for (const int lives : {0, 1, 2}) {
        SCOPED_TRACE(lives);
        Start(true);
        Game::userData().lives = lives;
        // The due entry is drawn per run from 15 to 19, so it has to be read again after each
        // start. Twenty turns lay entries up to 24 and pass it whatever was drawn.
        const int due = controller->state.firstLife;
        ASSERT_GE(due, 15);
        ASSERT_LT(due, 20);
        int withCoin = 0;
        for (int turn = 0; turn < 20; ++turn) {
            Turn();
            RopeBase* laid = controller->state.ropePool.back();
            if (!laid->childCoins.empty()) {
                ++withCoin;
                EXPECT_EQ(laid->score, due);
                EXPECT_TRUE(laid->childObstacles().empty());
                const Coin* coin = laid->childCoins[0];
                EXPECT_EQ(coin->node().parent(), &laid->node());
                EXPECT_NEAR(coin->node().localPosition().y, coin->yPos, EPS);
            }
        }
        // A single pickup shows that the due entry is used once in this stretch and is not
        // repeated on the segments after it.
        EXPECT_EQ(withCoin, lives <= 1 ? 1 : 0);
    }
}

TEST_F(BuildLevelTest, LevelsFromThreeDrawAnotherTheme) {
    Start(false, 1);
    Theme a, b;
    a.name = "A";
    b.name = "B";
    hub->themes = {a, b};
    // With two themes and the current one ruled out, only one choice is left, so the outcome of a
    // random draw can be checked exactly.
    hub->currentTheme = a;
    controller->BuildLevel(2);
    EXPECT_EQ(hub->currentTheme.name, "A");
    controller->BuildLevel(3);
    EXPECT_EQ(hub->currentTheme.name, "B");
    controller->BuildLevel(3);
    EXPECT_EQ(hub->currentTheme.name, "A");
    // One theme only: it stays, the build does not hang.
    hub->themes = {a};
    controller->BuildLevel(4);
    EXPECT_EQ(hub->currentTheme.name, "A");
}

TEST_F(BuildLevelTest, DemonstrationPathPairsGatesOverThreeSegments) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Start(false, 1, seed);
        // The flag must be set before the restart, because the restart is what lays the
        // demonstration path.
        controller->intro.isShowingIntro = true;
        controller->Restart(3);
        EXPECT_EQ(Game::score(), 3);
        EXPECT_FLOAT_EQ(Seg(0).length(), Controller::INTRO_FIRST_LENGTH);
        int pairs = 0;
        const int n = controller->settings.ropePoolSize;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(Seg(i).score, 3 + i);
            EXPECT_TRUE(Seg(i).childObstacles().empty());
            // A pair covers three segments: the entrance at i, a hidden stretch at i + 1 and the
            // exit at i + 2.
            if (!Seg(i).hasInTeleport()) continue;
            EXPECT_NEAR(Seg(i).meshSize().x, 1.0f, EPS);
            // An entrance on one of the last two ring places has its exit beyond the ring, so
            // there is nothing to compare and it does not count as a pair.
            if (i + 2 >= n) continue;
            ++pairs;
            EXPECT_FALSE(Seg(i + 1).node().activeSelf()) << "the stretch inside the teleport is hidden";
            EXPECT_GE(Seg(i + 1).length(), 10.0f);
            EXPECT_LE(Seg(i + 1).length(), 15.0f);
            EXPECT_TRUE(Seg(i + 2).hasOutTeleport());
            EXPECT_GE(Seg(i + 2).length(), 10.0f);
            EXPECT_LE(Seg(i + 2).length(), 15.0f);
            EXPECT_EQ(Seg(i + 2).outTeleport()->node().parent(), &Seg(i + 2).node());
        }
        for (int i = 0; i < n; ++i) {
            if (Seg(i).hasOutTeleport()) {
                // Checks the pairing from the other side: no exit may stand without its entrance
                // two places earlier. The test of i comes first so that the index cannot go
                // negative.
                EXPECT_TRUE(i >= 2 && Seg(i - 2).hasInTeleport()) << i;
            }
        }
        // Without this, a seed that laid no complete pair would skip the checks above and still
        // pass.
        EXPECT_GE(pairs, 1);
    }
}

TEST_F(BuildLevelTest, HideRopesHidesEverySegment) {
    Start(true);
    controller->HideRopes();
    EXPECT_EQ(VisibleSegments(), 0);
    // Hiding changes visibility only. The closest segment is still the first, so the run's
    // position is kept.
    EXPECT_EQ(controller->GetClosestRope(), &Seg(0));
}

} // namespace
} // namespace run_test
