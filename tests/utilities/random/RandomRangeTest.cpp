// Random ranges: integer draws exclude the top, float draws include both ends, Increase shifts both.
#include "utilities/random/RandomFloatRange.h"
#include "utilities/random/RandomIntRange.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Engine.h"

namespace {

using HandyUtilities::RandomFloatRange;
using HandyUtilities::RandomIntRange;

// Draws many values from integer and float ranges and checks both the limits and that the values
// reach across the range. Get without an argument uses the random source of the current engine, so
// those tests create an engine first. Get with a source needs none. Fixed seeds make each run
// repeat the same draws.
constexpr int DRAWS = 2000;

TEST(RandomIntRange, DrawsFromMinToBelowMax) {
    platform::Engine engine(11);
    struct Case {
        RandomIntRange range;
        // The exact set of values expected. Comparing sets catches a value outside the range as
        // well as one that never comes up.
        std::set<int> values;
    };
    const Case cases[] = {
        {RandomIntRange(3, 3), {3}},       {RandomIntRange(0, 1), {0}}, {RandomIntRange(2, 5), {2, 3, 4}},
        {RandomIntRange(-2, 0), {-2, -1}}, {RandomIntRange(5, 2), {5}}, // swapped ends give min
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < DRAWS; ++i)
            seen.insert(c.range.Get());
        EXPECT_EQ(seen, c.values) << c.range.min() << ".." << c.range.max();
    }
}

TEST(RandomIntRange, EditsAndIncrease) {
    RandomIntRange range(2, 5);
    range.Increase(3);
    EXPECT_EQ(range.min(), 5);
    EXPECT_EQ(range.max(), 8);
    // Narrows the range to 1 up to but not including 2, so 1 is the only possible draw.
    range.SetMin(1);
    range.SetMax(2);
    platform::Random random(3);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(range.Get(random), 1);
}

TEST(RandomFloatRange, StaysWithinBothEnds) {
    platform::Engine engine(5);
    RandomFloatRange range(1.0f, 2.0f);
    // Both start beyond the opposite end of the range, so the first draw replaces them both.
    float low = 10, high = -10;
    for (int i = 0; i < DRAWS; ++i) {
        const float v = range.Get();
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Limits alone would also pass if every draw were 1.5. These two checks require draws within
    // 0.05 of each end.
    EXPECT_LT(low, 1.05f);
    EXPECT_GT(high, 1.95f);
    EXPECT_FLOAT_EQ(RandomFloatRange(4.0f, 4.0f).Get(), 4.0f);

    range.Increase(0.5f);
    EXPECT_FLOAT_EQ(range.min(), 1.5f);
    EXPECT_FLOAT_EQ(range.max(), 2.5f);
    for (int i = 0; i < DRAWS; ++i) {
        const float v = range.Get();
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
    }
    // After Increase the minimum is 1.5, so this closes the range to a single value.
    range.SetMax(1.5f);
    EXPECT_FLOAT_EQ(range.Get(), 1.5f);
}

TEST(RandomFloatRange, UsesTheCurrentEngineSource) {
    platform::Engine first(42);
    const RandomFloatRange range(0.0f, 100.0f);
    const float a = range.Get();
    // Same seed as the engine, so its first draw must equal the engine's first. This holds only
    // while nothing else draws from the engine before range.Get().
    platform::Random replay(42);
    EXPECT_FLOAT_EQ(a, range.Get(replay));
}

} // namespace
