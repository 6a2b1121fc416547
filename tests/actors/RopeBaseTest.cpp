// One path segment: pillars, the side blade, the obstacle query, the painted overlay, the exit gate's shift,
// hiding, chaining and the moving pillar.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "actors/RopeBase.h"
#include "actors/Teleport.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"
#include "utilities/pool/Pool.h"
#include "utilities/pool/TransformPool.h"

using HandyUtilities::PoolSystem::Pool;
using HandyUtilities::PoolSystem::TransformPool;
using platform::Node;

namespace {

// Exercises RopeBase segments in a real engine scene, with nothing mocked. The fixture builds
// inactive templates, fills the pools from them and sets up two initialised segments. Each test
// sets a length or heading, lets the segment place what a pool hands out, and reads the outcome
// back through the segment's accessors and the nodes' local positions. Placement that involves
// chance is repeated many times, so the tests check the range of outcomes and not a single draw.
constexpr float WIDTH = 1.4f;
constexpr float EPS = 1e-4f;

class RopeBaseTest : public ::testing::Test {
protected:
    // The order matters: the pools take a template by reference, so the templates come first, and
    // each template needs the holder as its parent.
    RopeBaseTest() {
        platform::SetLogQuiet(true);
        platform::Scene& s = engine.scene();
        holder = s.CreateNode("Templates");
        // Switched off before any template is created beneath it, so the templates do not take
        // part in the scene as live objects.
        holder->SetActive(false);
        pillarTemplate = s.CreateNode("Pillar", holder);
        obstacleTemplate = s.CreateNode("Obstacle", holder)->AddComponent<Obstacle>();
        coinTemplate = s.CreateNode("Coin", holder)->AddComponent<Coin>();
        gateTemplate = s.CreateNode("Gate", holder)->AddComponent<Teleport>();
        pillars = std::make_unique<TransformPool>(*pillarTemplate, 10);
        obstacles = std::make_unique<Pool<Obstacle>>(*obstacleTemplate, 5);
        obstacles->Reset();
        coins = std::make_unique<Pool<Coin>>(*coinTemplate, 2);
        coins->Reset();
        gates = std::make_unique<Pool<Teleport>>(*gateTemplate, 2);
        gates->Reset();
        a = MakeSegment("A");
        b = MakeSegment("B");
    }
    ~RopeBaseTest() override { platform::SetLogQuiet(false); }

    // Builds the smallest node tree a segment can work with, hands the parts over with SetParts
    // and only then calls Init. The mesh under the rope has x scale 1 and z scale WIDTH, which are
    // the values the mesh tests later compare with. The scene owns the node and its component, so
    // the returned pointer is not to be deleted.
    RopeBase* MakeSegment(const char* name) {
        platform::Scene& s = engine.scene();
        Node* root = s.CreateNode(name);
        RopeBase::Parts parts;
        parts.in = s.CreateNode("In", root);
        parts.out = s.CreateNode("Out", root);
        parts.rope = s.CreateNode("Rope", root);
        s.CreateNode("Mesh", parts.rope)->SetLocalScale(glm::vec3(1.0f, 0.6f, WIDTH));
        parts.paintedRope = s.CreateNode("Painted", root);
        parts.linesTransform = s.CreateNode("Lines", root);
        auto* seg = root->AddComponent<RopeBase>();
        seg->SetParts(parts);
        seg->Init();
        return seg;
    }
    void Heading(RopeBase& seg, float y) { seg.node().SetLocalEulerAngles(glm::vec3(0.0f, y, 0.0f)); }
    // The position is a share of the segment's length, so the length has to be set first: 0.5 on a
    // segment of 20 puts the obstacle at x = 10.
    Obstacle& PutObstacle(RopeBase& seg, float normPos) {
        Obstacle* o = obstacles->Pick();
        seg.PlaceObstacle(*o, normPos);
        return *o;
    }
    // Steps the engine at a fixed sixtieth of a second, so 15 frames are a quarter of a second
    // whatever the machine's speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(1.0f / 60.0f);
    }

    // Declared before the pools because members are destroyed in reverse order: the pools go while
    // the scene that holds their nodes still exists.
    platform::Engine engine{11};
    Node* holder;
    Node* pillarTemplate;
    Obstacle* obstacleTemplate;
    Coin* coinTemplate;
    Teleport* gateTemplate;
    std::unique_ptr<TransformPool> pillars;
    std::unique_ptr<Pool<Obstacle>> obstacles;
    std::unique_ptr<Pool<Coin>> coins;
    std::unique_ptr<Pool<Teleport>> gates;
    RopeBase* a;
    RopeBase* b;
};

// ---------------------------------------------------------------- pillars

struct PillarCase {
    // The table brackets the limits. A length of 8 gives no pillar and 8.01 gives one; 17 gives
    // one and 17.5 gives one or two.
    float length;
    float heading;
    // Plain segments: the counts that may occur.
    bool mayHaveOne;
    bool mayHaveTwo;
    // Expected local z, half the length: 17.5 gives 8.75. The sign is negative at heading 315
    // only; 0, 45 and even 314 give the positive side.
    float z;
};

TEST_F(RopeBaseTest, PlainPillarsByLengthAndHeading) {
    const PillarCase cases[] = {
        {8.0f, 45.0f, false, false, 0.0f},   {8.01f, 45.0f, true, false, 4.005f},
        {17.0f, 45.0f, true, false, 8.5f},   {17.5f, 45.0f, true, true, 8.75f},
        {17.5f, 315.0f, true, true, -8.75f}, {8.01f, 315.0f, true, false, -4.005f},
        {12.0f, 0.0f, true, false, 6.0f},    {12.0f, 314.0f, true, false, 6.0f},
    };
    for (const PillarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " heading " << c.heading);
        Heading(*a, c.heading);
        a->SetLength(c.length);
        int ones = 0, twos = 0;
        // Nothing is hidden between trials, so the size checks below also show that a new
        // placement replaces the earlier pillars and does not add to them.
        for (int trial = 0; trial < 200; ++trial) {
            a->PlacePillars(*pillars, false, 0.6f);
            const auto& cubes = a->childCubes();
            if (!c.mayHaveOne) {
                ASSERT_TRUE(cubes.empty());
                continue;
            }
            // Besides checking the count, this stops the test before a third pillar could index
            // past the two columns of the table below.
            ASSERT_TRUE(cubes.size() == 1 || (c.mayHaveTwo && cubes.size() == 2)) << cubes.size();
            // A single pillar stands at the middle, a pair at 0.4 and 0.6 of the length: 7 and
            // 10.5 for a length of 17.5. The second number of the first row is a filler, since the
            // loop stops at the number of pillars.
            const float expectedX[2][2] = {{0.5f, 0.0f}, {0.4f, 0.6f}};
            const int row = cubes.size() == 2 ? 1 : 0;
            for (std::size_t i = 0; i < cubes.size(); ++i) {
                EXPECT_EQ(cubes[i]->parent(), &a->node());
                EXPECT_TRUE(cubes[i]->activeSelf());
                EXPECT_NEAR(cubes[i]->localPosition().x, expectedX[row][i] * c.length, EPS);
                EXPECT_NEAR(cubes[i]->localPosition().y, RopeBase::PILLAR_HEIGHT, EPS);
                EXPECT_NEAR(cubes[i]->localPosition().z, c.z, EPS);
            }
            (cubes.size() == 2 ? twos : ones)++;
        }
        EXPECT_FALSE(a->hasSideBlade());
        if (c.mayHaveTwo) {
            // About four in ten.
            EXPECT_GT(twos, 50);
            EXPECT_LT(twos, 110);
        }
    }
}

// With the blade flag set there is exactly one pillar, even at 20, 30 and 39, where a plain
// segment could get two. Its x follows the given share while z stays half the length with the
// heading's sign: length 20 at 0.66 and heading 315 gives x = 13.2 and z = -10.
TEST_F(RopeBaseTest, SideBladeStandsWhereTheLeftOutObstacleWould) {
    struct Case {
        float length;
        float heading;
        float bladePos;
        float z;
    };
    const Case cases[] = {{8.01f, 45.0f, 0.5f, 4.005f},
                          {14.0f, 45.0f, 0.5f, 7.0f},
                          {20.0f, 315.0f, 0.66f, -10.0f},
                          {30.0f, 45.0f, 0.6f, 15.0f},
                          {39.0f, 315.0f, 0.5f, -19.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        Heading(*a, c.heading);
        a->SetLength(c.length);
        for (int trial = 0; trial < 20; ++trial) {
            a->PlacePillars(*pillars, true, c.bladePos);
            ASSERT_EQ(a->childCubes().size(), 1u);
            EXPECT_TRUE(a->hasSideBlade());
            const glm::vec3 p = a->childCubes().front()->localPosition();
            EXPECT_NEAR(p.x, c.bladePos * c.length, EPS);
            EXPECT_NEAR(p.y, RopeBase::PILLAR_HEIGHT, EPS);
            EXPECT_NEAR(p.z, c.z, EPS);
        }
    }
}

// ---------------------------------------------------------------- the obstacle query

TEST_F(RopeBaseTest, IsCloseToObstacleLooksAheadOnlyButSeesABladeBothWays) {
    struct Case {
        const char* what;
        float obstacleAt; // normalised; < 0: none
        float bladeAt;    // normalised; < 0: none
        float pointX;
        float distance;
        bool close;
    };
    // On a length of 20 the share 0.5 is x = 10. From 8 the obstacle is 2 ahead and counts; from 5
    // it is exactly 5 ahead and does not, so the limit is exclusive. A gap of zero does not count
    // as ahead either. A blade is measured both ways: 12 is 2 past it and counts, 16 is 6 past it
    // and does not.
    const Case cases[] = {
        {"ahead within", 0.5f, -1.0f, 8.0f, 5.0f, true},
        {"ahead at the distance", 0.5f, -1.0f, 5.0f, 5.0f, false},
        {"ahead beyond", 0.5f, -1.0f, 4.0f, 5.0f, false},
        {"exactly at the point", 0.5f, -1.0f, 10.0f, 5.0f, false},
        {"behind", 0.5f, -1.0f, 11.0f, 5.0f, false},
        {"blade ahead", -1.0f, 0.5f, 8.0f, 5.0f, true},
        {"blade behind", -1.0f, 0.5f, 12.0f, 5.0f, true},
        {"blade far behind", -1.0f, 0.5f, 16.0f, 5.0f, false},
        {"nothing", -1.0f, -1.0f, 8.0f, 5.0f, false},
    };
    a->SetLength(20.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both calls are needed: hiding the obstacles leaves the pillars listed, and only
        // HideCubes clears the side blade left by the previous case.
        a->HideObstacles();
        a->HideCubes();
        if (c.obstacleAt >= 0.0f) PutObstacle(*a, c.obstacleAt);
        if (c.bladeAt >= 0.0f) a->PlacePillars(*pillars, true, c.bladeAt);
        EXPECT_EQ(a->IsCloseToObstacle(glm::vec3(c.pointX, 1.0f, 0.0f), c.distance), c.close);
    }
}

// Seen from 7, the obstacle at 10 is 3 ahead and the one at 16 is 9 ahead. The farther one is
// placed first, so a query that stopped at the first obstacle ahead would fail the 3.5 check. The
// 3.0 check fails on the exclusive limit.
TEST_F(RopeBaseTest, IsCloseToObstacleTakesTheNearestAhead) {
    a->SetLength(20.0f);
    PutObstacle(*a, 0.2f); // 4, behind
    PutObstacle(*a, 0.8f); // 16
    PutObstacle(*a, 0.5f); // 10
    EXPECT_TRUE(a->IsCloseToObstacle(glm::vec3(7.0f, 0.0f, 0.0f), 3.5f));
    EXPECT_FALSE(a->IsCloseToObstacle(glm::vec3(7.0f, 0.0f, 0.0f), 3.0f));
}

// ---------------------------------------------------------------- the painted overlay

TEST_F(RopeBaseTest, PaintedOverlayParksAtZeroAndShowsOtherwise) {
    struct Case {
        float value;
        float y;
    };
    // Zero and below park the overlay, while even 0.01 brings it to height 0.
    const Case cases[] = {{0.0f, RopeBase::PARKED_OVERLAY_Y},
                          {-1.0f, RopeBase::PARKED_OVERLAY_Y},
                          {0.01f, 0.0f},
                          {12.0f, 0.0f}};
    Node* overlay = a->paintedRope();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        a->SetPaintedRopeScale(c.value, true);
        // The scale is half a width plus the value, parked or not: 12 gives 12.7 and -1 gives
        // -0.3. The x position stays half a width before the segment's origin in every case.
        EXPECT_NEAR(overlay->localScale().x, 0.5f * WIDTH + c.value, EPS);
        EXPECT_NEAR(overlay->localPosition().x, -0.5f * WIDTH, EPS);
        EXPECT_EQ(overlay->localPosition().y, c.y);
        EXPECT_EQ(overlay->localPosition().z, 0.0f);
    }
}

// ---------------------------------------------------------------- gates

TEST_F(RopeBaseTest, ExitGateShiftsTheSegmentByWholeStepsFromMinus3To9) {
    std::set<int> seen;
    for (int trial = 0; trial < 600; ++trial) {
        // PlaceTeleportOut moves the segment's own node, so without this reset the shifts would
        // add up from trial to trial.
        a->node().SetLocalPosition(glm::vec3(2.0f, 0.0f, 5.0f));
        a->PlaceTeleportOut(*gates->Pick());
        const glm::vec3 shift = a->node().localPosition() - glm::vec3(2.0f, 0.0f, 5.0f);
        // Rounding finds the nearest whole step, and the next check then rejects any fraction. Z
        // moves by the same step the other way: a step of 9 takes (2, 5) to (11, -4).
        const int d = static_cast<int>(std::lround(shift.x));
        ASSERT_NEAR(shift.x, static_cast<float>(d), EPS);
        ASSERT_NEAR(shift.z, static_cast<float>(-d), EPS);
        ASSERT_EQ(shift.y, 0.0f);
        seen.insert(d);
        ASSERT_TRUE(a->hasOutTeleport());
        ASSERT_FALSE(a->hasInTeleport());
        // The pool holds two gates, so each trial hides its gate before the next one is picked.
        a->HideTeleport();
    }
    // Thirteen values over 600 trials come to about 46 hits each if evenly spread, so both ends of
    // the range should turn up.
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// PlaceTeleportIn does three things here: it activates the gate, sets it at x equal to the length,
// and removes the obstacles and coins already on the segment. HideTeleport then deactivates the
// gate and makes the segment forget it.
TEST_F(RopeBaseTest, EntryGateStandsAtTheEndAndClearsTheSegment) {
    a->SetLength(12.0f);
    PutObstacle(*a, 0.5f);
    Coin* coin = coins->PickReadyOne();
    a->PlaceCoin(*coin);
    Teleport* gate = gates->Pick();
    EXPECT_FALSE(gate->node().activeSelf()) << "the pool does not show a gate";
    a->PlaceTeleportIn(*gate);
    EXPECT_TRUE(a->hasInTeleport());
    EXPECT_TRUE(gate->node().activeSelf());
    EXPECT_NEAR(gate->node().localPosition().x, 12.0f, EPS);
    EXPECT_FALSE(a->hasOstacles());
    EXPECT_TRUE(a->childCoins.empty());
    EXPECT_FALSE(coin->isActive());
    a->HideTeleport();
    EXPECT_FALSE(gate->isActive());
    EXPECT_EQ(a->inTeleport(), nullptr);
}

// ---------------------------------------------------------------- hiding

TEST_F(RopeBaseTest, HideObstaclesKeepsThePillarsListedButHidden) {
    a->SetLength(20.0f);
    a->PlacePillars(*pillars, false, 0.6f);
    Obstacle& o = PutObstacle(*a, 0.5f);
    // A copy, not a reference, so the later comparison is with the list as it was before hiding.
    const std::vector<Node*> cubes = a->childCubes();
    ASSERT_FALSE(cubes.empty());

    a->HideObstacles();
    EXPECT_FALSE(a->hasOstacles());
    EXPECT_TRUE(a->childObstacles().empty());
    EXPECT_FALSE(o.isActive());
    EXPECT_EQ(a->childCubes(), cubes);
    for (Node* c : cubes)
        EXPECT_FALSE(c->activeSelf());

    a->PlacePillars(*pillars, true, 0.5f);
    a->HideCubes();
    EXPECT_TRUE(a->childCubes().empty());
    EXPECT_FALSE(a->hasSideBlade());
}

// ---------------------------------------------------------------- chaining

TEST_F(RopeBaseTest, ConnectStripsTheNextAndTurnsIt) {
    a->SetLength(20.0f);
    Heading(*a, 45.0f);
    b->SetLength(15.0f);
    // The gate goes on before the obstacle and the coin, because placing it clears both and would
    // leave Connect nothing to strip.
    b->PlaceTeleportIn(*gates->Pick());
    b->PlacePillars(*pillars, false, 0.6f);
    // Kept aside because Connect empties the list, and the pillar's own state is checked
    // afterwards. A length of 15 ensures that there is a pillar to take.
    Node* oldCube = b->childCubes().front();
    PutObstacle(*b, 0.5f);
    b->PlaceCoin(*coins->PickReadyOne());
    b->SetTapped(true);
    // Left running on purpose: Connect has to stop it, or it would go on moving a pillar the
    // segment no longer lists.
    b->StartRoutine(b->MovePillar(oldCube));
    ASSERT_EQ(b->RunningRoutines(), 1);

    RopeBase& self = a->Connect(*b);
    EXPECT_EQ(&self, a);
    EXPECT_TRUE(b->childCubes().empty());
    EXPECT_FALSE(oldCube->activeSelf());
    EXPECT_FALSE(b->tapped());
    EXPECT_TRUE(b->node().activeSelf());
    EXPECT_TRUE(b->isActive());
    EXPECT_TRUE(b->childCoins.empty());
    EXPECT_FALSE(b->hasInTeleport());
    EXPECT_FALSE(b->hasOstacles());
    EXPECT_EQ(b->RunningRoutines(), 0);
    // Compared in world space, since the out point is a child of the turned segment: its local x
    // is 20 - 0.7 = 19.3, but its world position depends on the heading of 45.
    const glm::vec3 out = a->outPoint()->position();
    EXPECT_NEAR(glm::distance(b->node().position(), out), 0.0f, EPS);
    EXPECT_NEAR(b->heading(), 315.0f, 0.01f);
    EXPECT_NEAR(a->meshSize().x, RopeBase::LONG_MESH_X, EPS);

    // And back: the headings alternate, and a hidden segment is shown again.
    a->SetActive(false);
    b->Connect(*a);
    EXPECT_NEAR(a->heading(), 45.0f, 0.01f);
    EXPECT_TRUE(a->node().activeSelf());
}

// Connect chooses the mesh length by whether the segment has an entry gate at that moment, so the
// same call gives the long mesh once the gate is hidden. In both cases the mesh is centred at half
// its own length, which keeps its near end at x = 0.
TEST_F(RopeBaseTest, ASegmentEndingAtAGateKeepsItsShortMesh) {
    a->SetLength(10.0f);
    a->PlaceTeleportIn(*gates->Pick());
    a->Connect(*b);
    EXPECT_NEAR(a->meshSize().x, 1.0f, EPS);
    EXPECT_NEAR(a->mesh()->localPosition().x, 0.5f, EPS);
    a->HideTeleport();
    a->Connect(*b);
    EXPECT_NEAR(a->mesh()->localPosition().x, 0.5f * RopeBase::LONG_MESH_X, EPS);
    EXPECT_NEAR(a->meshSize().z, WIDTH, EPS);
}

// For a length of 18 the corner lies at 18 - 0.7 = 17.3 and the lines at the middle, 9.
TEST_F(RopeBaseTest, SetLengthPutsTheCornerHalfAWidthBeforeTheEnd) {
    a->SetLength(18.0f);
    EXPECT_NEAR(a->rope()->localScale().x, 18.0f, EPS);
    EXPECT_NEAR(a->outPoint()->localPosition().x, 18.0f - 0.5f * WIDTH, EPS);
    EXPECT_NEAR(a->linesTransform()->localPosition().x, 9.0f, EPS);
}

// ---------------------------------------------------------------- the moving pillar

TEST_F(RopeBaseTest, MovingPillarSlidesInUnderThePathInHalfASecond) {
    // Runs from both sides, as the pillar must stop on the side it came from.
    for (const float startZ : {9.0f, -9.0f}) {
        SCOPED_TRACE(startZ);
        Node* p = pillars->Pick();
        p->SetParent(&a->node(), false);
        p->SetLocalPosition(glm::vec3(5.0f, RopeBase::PILLAR_HEIGHT, startZ));
        a->StartRoutine(a->MovePillar(p));
        // A quarter of a second in, the pillar must still be on its way. The 20 further frames
        // make about 0.58 seconds, past the half second, so the routine has to be over by then.
        Frames(15);
        EXPECT_GT(std::fabs(p->localPosition().z), RopeBase::MOVED_PILLAR_Z + 0.5f);
        Frames(20);
        EXPECT_EQ(a->RunningRoutines(), 0);
        const float target = startZ > 0.0f ? RopeBase::MOVED_PILLAR_Z : -RopeBase::MOVED_PILLAR_Z;
        EXPECT_NEAR(p->localPosition().z, target, 0.3f);
        EXPECT_NEAR(p->localPosition().x, 5.0f, EPS);
    }
}

} // namespace
