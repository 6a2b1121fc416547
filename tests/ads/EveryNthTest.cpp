// The every-Nth rule behind the interstitial and rate-us moments: any count, however bad, is safe.
#include <gtest/gtest.h>

#include <climits>

#include "ads/EveryNth.h"

namespace {

TEST(EveryNthTest, MultiplesOfAPositiveCountOnlyAndNeverForZeroOrLess) {
    struct Case {
        int count;
        int n;
        bool due;
    };
    const Case cases[] = {
        {5, 5, true},   {10, 5, true},      {4, 5, false},        {6, 5, false},       {1, 1, true},
        {0, 5, false},  {-5, 5, false},     {5, 0, false},        {0, 0, false},       {5, -5, false},
        {3, -1, false}, {INT_MAX, 1, true}, {INT_MIN, -1, false}, {7, INT_MIN, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EveryNth(c.count, c.n), c.due) << c.count << " of every " << c.n;
}

} // namespace
