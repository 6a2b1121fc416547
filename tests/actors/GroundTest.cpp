// The ground's 3 x 3 tiles: how they are built, and which row or column jumps ahead as the target moves.
#include <ostream>
#include <set>
#include <string>

#include "actors/ProceduralGround.h"
#include "platform/render/MeshRenderer.h"
#include "tests/actors/ActorKit.h"
#include "tests/support/AllocationCount.h"

using testsupport::AllocationCount;

namespace actors_test {
namespace {

using platform::Node;

// Checks a 3 x 3 grid of tiles that follows a target by moving tiles instead of making new ones.
// Build lays the grid through Init and Prepare, in that order; StepTo then moves the target and
// runs one frame, in which the grid may shift by one row or column. ExpectGridAround compares
// currentCenter and the nine positions, so a tile stored under the wrong index fails as well as a
// misplaced one. Positions are in the ground's own frame.
constexpr float SIZE = 10.0f;
constexpr float Y = -3.0f;

class GroundTest : public ActorTest {
protected:
    // A ground of tiles SIZE wide at height Y, initialised and prepared around `target`.
    void Build(const glm::vec3& groundPosition = glm::vec3(0.0f)) {
        platform::Scene& s = engine.scene();
        tile = s.CreateNode("Tile", Holder());
        // The template carries the values Init is expected to pick up: the height as its local y,
        // the tile size as its x and z scale.
        tile->SetLocalPosition(glm::vec3(0.0f, Y, 0.0f));
        tile->SetLocalScale(glm::vec3(SIZE, 1.0f, SIZE));
        tile->AddComponent<platform::MeshRenderer>(platform::MeshKind::Box, nullptr);
        Node* root = s.CreateNode("Ground");
        root->SetPosition(groundPosition);
        ground = root->AddComponent<ProceduralGround>();
        ground->tileTemplate = tile;
        target = s.CreateNode("Player");
        ground->Init();
        ground->Prepare(target);
    }
    // Moves the target to a point of the ground's frame and runs one frame.
    void StepTo(const glm::vec3& local) {
        // The point is given in the ground's frame, but the target is not a child of the ground,
        // so it has to be turned into a world position first.
        target->SetPosition(ground->node().TransformPoint(local));
        Frames(1);
    }
    // Every tile [i][j] lies one tile from the centre per index step, at the ground's height.
    void ExpectGridAround(const glm::vec3& centre) const {
        // Exact comparison works because the coordinates are small whole numbers, which floats
        // hold and add without rounding.
        EXPECT_EQ(ground->currentCenter, centre);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(ground->tilePool[i][j]->localPosition(),
                          centre + glm::vec3(static_cast<float>(i - 1) * SIZE, 0.0f,
                                             static_cast<float>(j - 1) * SIZE))
                    << "tile [" << i << "][" << j << "]";
    }

    Node* tile = nullptr;
    Node* target = nullptr;
    ProceduralGround* ground = nullptr;
};

TEST_F(GroundTest, InitLaysNineNamedTilesAroundTheOriginAndHidesTheTemplate) {
    Build();
    EXPECT_FLOAT_EQ(ground->tileSize, SIZE);
    EXPECT_FLOAT_EQ(ground->yPos, Y);
    EXPECT_FALSE(tile->activeSelf());
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Node* t = ground->tilePool[i][j];
            EXPECT_EQ(t->parent(), &ground->node());
            EXPECT_TRUE(t->activeInHierarchy());
            EXPECT_EQ(t->name(), "tile_x" + std::to_string(i) + "_z" + std::to_string(j));
            names.insert(t->name());
        }
    }
    // A set drops duplicates, so nine entries mean nine different names.
    EXPECT_EQ(names.size(), 9u);
    ExpectGridAround(glm::vec3(0.0f, Y, 0.0f));
    EXPECT_EQ(ground->GetCenterTile(), ground->tilePool[1][1]);
    EXPECT_EQ(ground->GetTopCenterTile(), ground->tilePool[1][2]);
}

// One target position and the centres expected over two frames. The two are equal when a single
// shift, or none, is enough.
struct Move {
    const char* name;
    glm::vec3 to;
    // The centre after the first and the second frame there.
    glm::vec3 first;
    glm::vec3 second;
};

// GoogleTest prints the parameter of a failing case with this.
std::ostream& operator<<(std::ostream& os, const Move& m) {
    return os << m.name;
}

class GroundMoveTest : public GroundTest, public ::testing::WithParamInterface<Move> {};

// The target is put at the same point twice, so a change in the second frame can only be the grid
// still catching up.
TEST_P(GroundMoveTest, ShiftsAtMostOneRowOrColumnPerFrame) {
    Build();
    StepTo(GetParam().to);
    ExpectGridAround(GetParam().first);
    StepTo(GetParam().to);
    ExpectGridAround(GetParam().second);
}

// A shift needs a neighbour strictly nearer than the centre tile: at z = 6 the next tile is 4 away
// against 6, but at z = 5 both are 5 away and nothing moves. Only neighbours sharing an edge
// count. For (7, 6) the right tile is about 6.7 away and the one ahead about 8.1, so the grid goes
// right first and ahead in the next frame.
INSTANTIATE_TEST_SUITE_P(
    Moves, GroundMoveTest,
    ::testing::Values(Move{"Ahead", {0, 0, 6}, {0, Y, 10}, {0, Y, 10}},
                      Move{"Behind", {0, 0, -6}, {0, Y, -10}, {0, Y, -10}},
                      Move{"Right", {6, 0, 0}, {10, Y, 0}, {10, Y, 0}},
                      Move{"Left", {-6, 0, 0}, {-10, Y, 0}, {-10, Y, 0}},
                      Move{"OnTheBorder", {0, 0, 5}, {0, Y, 0}, {0, Y, 0}},
                      Move{"OnTheCorner", {5, 0, -5}, {0, Y, 0}, {0, Y, 0}},
                      // Equal distances: [1, 2] is scanned before [2, 1], [0, 1] before [1, 0].
                      Move{"DiagonalAheadRight", {6, 0, 6}, {0, Y, 10}, {10, Y, 10}},
                      Move{"DiagonalBehindLeft", {-6, 0, -6}, {-10, Y, 0}, {-10, Y, -10}},
                      Move{"NearerToTheRight", {7, 0, 6}, {10, Y, 0}, {10, Y, 10}},
                      // Height plays no part.
                      Move{"HighAbove", {0, 40, 6}, {0, Y, 10}, {0, Y, 10}}),
    [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

TEST_F(GroundTest, TheRowThatFellBehindJumpsToTheFront) {
    Build();
    Node* behind[3];
    for (int i = 0; i < 3; ++i)
        behind[i] = ground->tilePool[i][0];
    StepTo({0, 0, 6});
    for (int i = 0; i < 3; ++i) {
        // The same nodes are reused: the row at z = -10 moves three tiles to z = 20 and changes
        // its index from 0 to 2, so the pool stays ordered by position.
        EXPECT_EQ(ground->tilePool[i][2], behind[i]);
        EXPECT_FLOAT_EQ(behind[i]->localPosition().z, 20.0f);
    }
}

TEST_F(GroundTest, ATeleportedTargetIsCaughtUpOneTilePerFrame) {
    Build();
    // With the target at 35 the centre gains one tile a frame up to 30. There it stops, because 30
    // and 40 are equally far away.
    const float expected[] = {10.0f, 20.0f, 30.0f, 30.0f};
    for (float z : expected) {
        StepTo({0, 0, 35});
        EXPECT_FLOAT_EQ(ground->currentCenter.z, z);
    }
}

TEST_F(GroundTest, FollowsInTheGroundsOwnFrame) {
    Build(glm::vec3(100.0f, 0.0f, 0.0f));
    // World x 106 is 6 in the frame of a ground at 100, just past the border at 5. Read as a world
    // position it would lie many tiles away.
    target->SetPosition(glm::vec3(106.0f, 0.0f, 0.0f));
    Frames(1);
    ExpectGridAround(glm::vec3(10.0f, Y, 0.0f));
}

TEST_F(GroundTest, PrepareLaysTheTilesBackAroundTheOrigin) {
    Build();
    StepTo({0, 0, 6});
    StepTo({6, 0, 12});
    // The grid is centred on (10, 10) by now. Prepare goes back to the origin even though the
    // target still stands at (6, 12).
    ground->Prepare(target);
    ExpectGridAround(glm::vec3(0.0f, Y, 0.0f));
    EXPECT_EQ(ground->target, target);
}

TEST_F(GroundTest, WithoutATemplateThereIsNoGroundAndNothingBreaks) {
    platform::LogCapture log;
    ground = engine.scene().CreateNode("Ground")->AddComponent<ProceduralGround>();
    ground->Init();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no tile template"));
    EXPECT_FALSE(ground->initialised());
    // The calls after a failed Init must be harmless, including the per-frame step with a target
    // handed over.
    ground->Prepare(engine.scene().CreateNode("Player"));
    Frames(2);
    EXPECT_EQ(ground->GetCenterTile(), nullptr);
}

TEST_F(GroundTest, FollowingAllocatesNothing) {
    Build();
    // Created after Build, so that the allocations made while setting up are not counted.
    AllocationCount count;
    for (int k = 1; k <= 200; ++k)
        StepTo({0.5f * static_cast<float>(k), 0, static_cast<float>(k)});
    // The walk crosses a tile border every ten frames in z and every twenty in x, so shifts are
    // among the frames measured, and one shift a frame is enough to keep up.
    EXPECT_EQ(count.count(), 0);
    EXPECT_FLOAT_EQ(ground->currentCenter.z, 200.0f);
}

} // namespace
} // namespace actors_test
