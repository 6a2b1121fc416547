// The engine random source: range ends, reproducibility per seed.
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Random.h"

using platform::Random;

// All draws come from one generator with a fixed seed, so a failure repeats on the next run.
TEST(RandomTest, IntegerRangeExcludesUpperEndAndFloatRangeIncludesBoth) {
    struct Case {
        int min, max;
        std::set<int> expected;
    };
    // An empty or reversed range gives min: 3..3 yields 3, and 5..2 yields 5.
    const Case cases[] = {{2, 5, {2, 3, 4}}, {0, 1, {0}}, {3, 3, {3}}, {5, 2, {5}}, {-3, 0, {-3, -2, -1}}};
    Random r(42);
    for (const auto& c : cases) {
        std::set<int> seen;
        // 2000 draws over at most three values make a missed value practically impossible, so the
        // whole set can be compared.
        for (int i = 0; i < 2000; ++i)
            seen.insert(r.Range(c.min, c.max));
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.Range(0.3f, 0.6f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0.3f);
    EXPECT_LE(hi, 0.6f);
    for (int i = 0; i < 100000; ++i)
        EXPECT_LT(r.Value01(), 1.0f);
}

TEST(RandomTest, SameSeedSameSequenceAndStateRestores) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
    // Taken after 100 draws, so restoring must return to this point in the sequence, not to the
    // seed.
    const auto state = a.GetState();
    const int next = a.Range(0, 1000000);
    a.SetState(state);
    EXPECT_EQ(a.Range(0, 1000000), next);
}
