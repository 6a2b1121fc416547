// The chunk rules: lengths, obstacle counts and templates, the endless chunk, obstacle slots, authored and
// generated layouts.
#include "tests/run/RunFixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "actors/Obstacle.h"

namespace run_test {
namespace {

// Calls the controller's generation steps one at a time on a started run: length, obstacle count,
// template index, endless chunk, obstacle placement and whole levels. Many of these draw at
// random, so the tests repeat the call and compare the lowest and highest value, or the set of
// values seen, with the expected range. Whole layouts are read back entry by entry, including the
// entry after the last, which must be a zero chunk. Endless chunks take their difficulty from the
// game's score, so those tests set the score first.
class GenerationTest : public RunTest {
protected:
    // The base set-up has to run first, because starting a run uses what it creates.
    void SetUp() override {
        RunTest::SetUp();
        Start();
    }
};

TEST_F(GenerationTest, LengthBands) {
    struct Band {
        int level;
        int min;
        int max; // included
    };
    // Rows come in pairs around each step: 6 and 7, 14 and 15, 20 and 21, 50 and 51. The values -3
    // and 400 show that the outer bands have no further limit nearby.
    const Band bands[] = {{-3, 4, 4},  {6, 4, 4},   {7, 5, 27},  {14, 5, 27}, {15, 5, 29},
                          {20, 5, 29}, {21, 5, 34}, {50, 5, 34}, {51, 5, 39}, {400, 5, 39}};
    for (const Band& b : bands) {
        SCOPED_TRACE(b.level);
        float lo = 1000.0f, hi = -1.0f;
        // The widest band, 5 to 39, has 35 whole lengths. 800 draws give each about 22 hits if
        // they are equally likely, so missing either end is very improbable.
        for (int i = 0; i < 800; ++i) {
            const float l = controller->GetLenght(b.level);
            ASSERT_EQ(l, std::floor(l));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
        EXPECT_EQ(lo, static_cast<float>(b.min));
        EXPECT_EQ(hi, static_cast<float>(b.max));
    }
}

TEST_F(GenerationTest, ObstacleCountsAtTheBoundaries) {
    struct Case {
        float length;
        int level;
        // Two values in a set mean that the count is drawn at random for that length, and both
        // must turn up.
        std::set<int> counts;
    };
    // The rows sit on either side of each length limit. Up to level 5 the limit itself still
    // counts as the lower group: length 15 gives 0 there but 1 at level 6, and length 18 gives 1
    // there but 2 at level 6.
    const std::vector<Case> cases = {
        {15.0f, 6, {1}},     {14.9f, 6, {0}},     {17.9f, 6, {1}},     {18.0f, 6, {2}},    {24.9f, 14, {2}},
        {25.0f, 14, {2, 3}}, {29.9f, 14, {2, 3}}, {30.0f, 14, {3, 4}}, {10.9f, 15, {0}},   {11.0f, 20, {1}},
        {17.0f, 15, {2}},    {27.0f, 20, {2, 3}}, {33.0f, 20, {3, 4}}, {10.9f, 21, {0}},   {16.0f, 50, {2}},
        {28.0f, 21, {2, 3}}, {32.0f, 50, {3, 4}}, {9.9f, 51, {0}},     {10.0f, 51, {1}},   {15.0f, 51, {2}},
        {26.0f, 99, {2, 3}}, {30.0f, 51, {3, 4}}, {18.0f, 5, {1}},     {18.5f, 5, {1, 2}}, {15.0f, 5, {0}},
        {15.5f, 0, {1}},     {4.0f, 5, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " level " << c.level);
        std::set<int> seen;
        for (int i = 0; i < 200; ++i)
            seen.insert(controller->GetObstacleCount(c.length, c.level));
        EXPECT_EQ(seen, c.counts);
    }
}

TEST_F(GenerationTest, ObstacleIndexNeverRepeatsAndKeepsItsRange) {
    std::set<int> low, high;
    int previous = -1;
    for (int i = 0; i < 1000; ++i) {
        // Every third call uses the low level. This mixes the two ranges in one sequence, so the
        // rule against repeats is also tested across a change of level.
        const int level = i % 3 == 0 ? 2 : 9;
        const int index = controller->GetObstacleIndex(level);
        ASSERT_NE(index, previous) << "call " << i;
        (level < 5 ? low : high).insert(index);
        previous = index;
    }
    EXPECT_EQ(low, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(high, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(GenerationTest, EndlessChunkKeepsLateSlotsStillAndMarksAMovingFirst) {
    for (const int score : {0, 5, 12, 30, 80}) {
        // The chunk call takes no level, so the score is the only way to choose the difficulty
        // here.
        Game::SetScore(score);
        for (int i = 0; i < 300; ++i) {
            const PathChunk c = controller->GetChunk();
            ASSERT_LT(c.second, 4);
            ASSERT_LT(c.third, 4);
            ASSERT_LT(c.forth, 4);
            // Templates 4 and 5 are the moving ones, and only the first slot may hold them. The
            // flag must agree with that slot.
            ASSERT_EQ(c.moving, c.first > 3);
            ASSERT_FALSE(c.sideBlade);
            ASSERT_GE(c.obstacleIndex, 0);
            ASSERT_LT(c.obstacleIndex, controller->obstaclePoolCount());
            // Only chunks shorter than 10 are held to a value here, namely no obstacles. For
            // longer ones the count is compared with itself.
            ASSERT_EQ(c.obstacleCount, c.length < 10.0f ? 0 : c.obstacleCount);
        }
    }
    // Below level 7 lengths are 4: the first recycled segment of a run is short and bare.
    Game::SetScore(5);
    EXPECT_EQ(controller->GetChunk().length, 4.0f);
    EXPECT_EQ(controller->GetChunk().obstacleCount, 0);
}

TEST_F(GenerationTest, SpawnObstacleSlots) {
    struct Case {
        int count;
        bool skipOne;
        std::vector<float> at;
        // The fraction handed back is the slot that skipping leaves free. With three obstacles and
        // one skipped, 0.25 and 0.75 are filled and 0.5 is returned; on a length of 20 that means
        // obstacles at 5 and 15 and a free place at 10. Negative counts act like 0 and counts
        // above four like 4.
        float returns;
    };
    const Case cases[] = {
        {0, false, {}, 0.5f},
        {0, true, {}, 0.5f},
        {-2, false, {}, 0.5f},
        {1, false, {0.5f}, 0.5f},
        {1, true, {}, 0.5f},
        {2, false, {0.33f, 0.66f}, 0.66f},
        {2, true, {0.33f}, 0.66f},
        {3, false, {0.25f, 0.5f, 0.75f}, 0.5f},
        {3, true, {0.25f, 0.75f}, 0.5f},
        {4, false, {0.2f, 0.4f, 0.6f, 0.8f}, 0.6f},
        {4, true, {0.2f, 0.4f, 0.8f}, 0.6f},
        {7, false, {0.2f, 0.4f, 0.6f, 0.8f}, 0.6f},
    };
    RopeBase& seg = Seg(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.skipOne ? " skipping one" : ""));
        // The segment is reused for every row, so the obstacles of the previous row must go first
        // or the size check would count them too.
        seg.HideObstacles();
        seg.SetLength(20.0f);
        PathChunk chunk;
        chunk.obstacleCount = c.count;
        chunk.first = 0;
        chunk.second = 1;
        chunk.third = 2;
        chunk.forth = 0;
        EXPECT_FLOAT_EQ(controller->SpawnObstacle(seg, chunk, c.skipOne), c.returns);
        ASSERT_EQ(seg.childObstacles().size(), c.at.size());
        for (std::size_t i = 0; i < c.at.size(); ++i)
            EXPECT_NEAR(seg.childObstacles()[i]->node().localPosition().x, c.at[i] * 20.0f, 1e-4f);
        EXPECT_EQ(seg.hasOstacles(), !c.at.empty());
    }
}

// Builds an expected chunk from the fields the authored levels vary. The fields it does not set
// keep their defaults and still take part in the comparison.
PathChunk C(float length, int count = 0, int first = 0, int second = 0, bool moving = false,
            bool blade = false) {
    PathChunk c;
    c.length = length;
    c.obstacleCount = count;
    c.first = first;
    c.second = second;
    c.moving = moving;
    c.sideBlade = blade;
    return c;
}

TEST_F(GenerationTest, AuthoredLayouts) {
    // The row's position gives the level: row 0 is level 1 and row 5 is level 6.
    const std::vector<std::vector<PathChunk>> layouts = {
        {C(10), C(10)},
        {C(10), C(15, 1, 0), C(10)},
        {C(10), C(15, 1, 0), C(10, 1, 2), C(10)},
        {C(10), C(15, 1, 0), C(10, 1, 2), C(12, 1, 1), C(10)},
        {C(10), C(12, 1, 3, 0, true), C(12, 1, 2), C(23, 2, 1, 1), C(21, 1, 4), C(10)},
        {C(10), C(20, 2, 0, 3), C(23, 2, 2, 4), C(14, 0, 0, 0, false, true), C(16, 1, 2), C(23, 2, 3, 5),
         C(10)},
    };
    // Generate a long level first: entries past a layout read as zero chunks afterwards.
    controller->GenerateLevel(30);
    for (std::size_t l = 0; l < layouts.size(); ++l) {
        const int level = static_cast<int>(l) + 1;
        SCOPED_TRACE(level);
        controller->GenerateLevel(level);
        EXPECT_EQ(controller->state.currentLevel.index, level);
        const std::vector<PathChunk>& want = layouts[l];
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(Chunk(static_cast<int>(i)), want[i]) << "entry " << i;
        EXPECT_EQ(Chunk(static_cast<int>(want.size())), PathChunk{});
        // Level 30 fills 32 entries, so 31 was its last. Finding a zero chunk there shows that a
        // shorter level clears the old tail and not just the entry after its own end.
        EXPECT_EQ(Chunk(31), PathChunk{});
    }
}

// A saved record may name any level: the top of the int range fills a level's every chunk, no more.
TEST_F(GenerationTest, TheHighestLevelsFillEveryChunkWithoutOverflow) {
    // A level needs its number plus two entries, a sum that does not fit in an int for either of
    // these values.
    for (const int level : {INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(level);
        platform::LogCapture log;
        controller->GenerateLevel(level);
        EXPECT_EQ(controller->state.currentLevel.index, level);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "needs more chunks"));
        // The last entry has a real length, since 5 is the minimum from level 7 on. The list was
        // filled to its end although the level asked for more.
        EXPECT_GE(Chunk(Level::CHUNK_CAPACITY - 1).length, 5.0f);
    }
}

TEST_F(GenerationTest, GeneratedLevelsByBand) {
    struct Band {
        int level;
        float maxLength;
    };
    const Band bands[] = {{7, 27}, {14, 27}, {15, 29}, {20, 29}, {21, 34}, {50, 34}, {51, 39}, {120, 39}};
    for (const Band& b : bands) {
        SCOPED_TRACE(b.level);
        controller->GenerateLevel(b.level);
        EXPECT_EQ(controller->state.currentLevel.index, b.level);
        EXPECT_EQ(controller->state.currentLevel.paths.size(),
                  static_cast<std::size_t>(Level::CHUNK_CAPACITY));
        // From level 7 on the layout has two entries more than the level number, so level 120
        // fills entries 0 to 121.
        for (int i = 0; i < b.level + 2; ++i) {
            const PathChunk& c = Chunk(i);
            ASSERT_GE(c.length, 5.0f) << i;
            ASSERT_LE(c.length, b.maxLength) << i;
            // Only the first slot may hold a moving template.
            ASSERT_FALSE(
                controller->settings.templates.obstacles[static_cast<std::size_t>(c.second)]->canMove);
            ASSERT_FALSE(
                controller->settings.templates.obstacles[static_cast<std::size_t>(c.third)]->canMove);
            ASSERT_FALSE(
                controller->settings.templates.obstacles[static_cast<std::size_t>(c.forth)]->canMove);
            // A blade next to obstacles needs room: not before entry 2, on a segment longer than
            // 15, and with at least two obstacles.
            if (c.sideBlade) {
                ASSERT_GE(i, 2);
                ASSERT_GT(c.length, 15.0f);
                ASSERT_GE(c.obstacleCount, 2);
            }
        }
        EXPECT_EQ(Chunk(b.level + 2), PathChunk{});
    }
}

TEST_F(GenerationTest, EndlessStartsAtDifficultyFive) {
    Game::userData().endlessMode = true;
    for (int run = 0; run < 30; ++run) {
        controller->GenerateLevel(controller->settings.ropePoolSize - 1);
        EXPECT_EQ(Chunk(1).length, 4.0f);
        EXPECT_EQ(Chunk(1).obstacleCount, 0);
        // The limits follow a difficulty that rises along the path. Entries 2 to 9 stay in the
        // length band of levels 7 to 14, and entry 10 reaches the band that begins at level 15.
        for (int i = 2; i <= 9; ++i) {
            ASSERT_GE(Chunk(i).length, 5.0f);
            ASSERT_LE(Chunk(i).length, 27.0f);
        }
        ASSERT_GE(Chunk(10).length, 5.0f);
        ASSERT_LE(Chunk(10).length, 29.0f);
        EXPECT_EQ(Chunk(11), PathChunk{});
    }
}

} // namespace
} // namespace run_test
