// The plain-node pool: in use means active; Pick takes over a copy when all are in use, PickSafe does not
// activate.
#include "utilities/pool/TransformPool.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/support/AllocationCount.h"
#include "tests/utilities/pool/PoolTestKit.h"

namespace pool_test {
namespace {

using HandyUtilities::PoolSystem::TransformPool;

// Tests the pool of plain nodes, where a copy's own active flag is the only record of whether it
// is in use. Pick searches from the cursor, activates what it finds and steps past it. PickSafe
// searches and steps in the same way but leaves the flag alone. When all copies are in use both
// still return the one at the cursor and report over-use, where the typed pool's PickReadyOne
// returns null.
class TransformPoolTest : public PoolFixture {
protected:
    // Hides the fixture's helper of the same name, which takes a pool of Token. Here the flag is
    // set on the node directly, as there is no component to go through.
    static void SetInUse(TransformPool& pool, const std::array<bool, 3>& inUse) {
        for (std::size_t i = 0; i < inUse.size(); ++i)
            pool.objects()[i]->SetActive(inUse[i]);
    }
};

struct PickCase {
    const char* what;
    std::array<bool, 3> inUse;
    int cursor;
    // An index from 0 to 2 in every row. These picks return a copy even when none is free, so the
    // tests use the result without a null check.
    int want;
    int cursorAfter;
    int overUse;
};

TEST_F(TransformPoolTest, PickActivatesTheFirstFreeCopyAndMovesPastIt) {
    const PickCase cases[] = {
        {"free at the cursor", {false, false, false}, 0, 0, 1, 0},
        {"skips a copy in use", {true, false, false}, 0, 1, 2, 0},
        {"wraps to the first copy", {false, true, true}, 1, 0, 1, 0},
        {"all in use: takes over the copy at the cursor", {true, true, true}, 1, 1, 2, 1},
        {"all in use at the last copy: cursor wraps", {true, true, true}, 2, 2, 0, 1},
    };
    for (const PickCase& c : cases) {
        TransformPool pool(MakeNode(c.what), 3);
        overUse = 0;
        CountOverUse(pool);
        SetInUse(pool, c.inUse);
        MoveCursorTo(pool, c.cursor);
        // With all copies in use and the cursor at 1, the pick returns copy 1, moves the cursor to
        // 2 and reports one over-use.
        platform::Node* got = pool.Pick();
        EXPECT_EQ(IndexIn(pool, got), c.want) << c.what;
        EXPECT_TRUE(got->activeSelf()) << c.what;
        EXPECT_EQ(pool.order(), c.cursorAfter) << c.what;
        EXPECT_EQ(overUse, c.overUse) << c.what;
    }
}

TEST_F(TransformPoolTest, PickSafeFindsAFreeCopyWithoutActivatingIt) {
    const PickCase cases[] = {
        {"free at the cursor", {false, false, false}, 0, 0, 1, 0},
        {"skips copies in use", {true, true, false}, 0, 2, 0, 0},
        {"all in use: the copy at the start, cursor one on", {true, true, true}, 0, 0, 1, 1},
    };
    for (const PickCase& c : cases) {
        TransformPool pool(MakeNode(c.what), 3);
        overUse = 0;
        CountOverUse(pool);
        SetInUse(pool, c.inUse);
        MoveCursorTo(pool, c.cursor);
        // The cursor moves but the copy stays free until the caller activates it, so a search that
        // comes round again can return the same one. With copies 0 and 1 in use it returns 2 and
        // the cursor wraps to 0.
        platform::Node* got = pool.PickSafe();
        EXPECT_EQ(IndexIn(pool, got), c.want) << c.what;
        EXPECT_EQ(got->activeSelf(), c.inUse[static_cast<std::size_t>(c.want)])
            << c.what << ": left as it was";
        EXPECT_EQ(pool.order(), c.cursorAfter) << c.what;
        EXPECT_EQ(overUse, c.overUse) << c.what;
    }
}

TEST_F(TransformPoolTest, NextReadyItemToPickStopsOnAFreeCopy) {
    TransformPool pool(MakeNode("Strip"), 3);
    SetInUse(pool, {false, true, false});
    EXPECT_EQ(IndexIn(pool, pool.NextReadyItemToPick()), 0);
    EXPECT_EQ(pool.order(), 0);
    // Puts the cursor on copy 1, which is in use, so the next search has to move on to copy 2 and
    // stays there.
    pool.SkipNext();
    EXPECT_EQ(IndexIn(pool, pool.NextReadyItemToPick()), 2);
    EXPECT_EQ(pool.order(), 2);
    EXPECT_EQ(pool.NextItemToPick(), pool.objects()[2]);

    // In use is the copy's own flag, so hiding the whole pool node does not free every copy.
    pool.parentNode()->SetActive(false);
    // Copy 1 still has its own flag set although its parent is hidden, so the pick passes over it
    // to copy 2. If the parent's state counted, copy 1 would look free and be returned.
    MoveCursorTo(pool, 1);
    EXPECT_EQ(IndexIn(pool, pool.Pick()), 2);
}

TEST_F(TransformPoolTest, BuildsHiddenCopiesInRotationAndResets) {
    platform::Node* sources[] = {&MakeNode("Pillar"), &MakeNode("PillarTall")};
    sources[1]->AddComponent<Marker>()->label = 9;
    TransformPool pool(sources, 5);
    EXPECT_EQ(pool.parentNode()->name(), "Pillar_pool");
    for (int i = 0; i < 5; ++i) {
        platform::Node* copy = pool.objects()[static_cast<std::size_t>(i)];
        EXPECT_EQ(copy->name(), sources[i % 2]->name());
        // Only the second source has a Marker, so it appears on copies 1 and 3 and not on 0, 2 and
        // 4.
        EXPECT_EQ(copy->GetComponent<Marker>() != nullptr, i % 2 == 1);
        EXPECT_EQ(copy->parent(), pool.parentNode());
        EXPECT_FALSE(copy->activeSelf());
    }
    // The two picks show copies 0 and 1 and move the cursor to 2, which gives Reset something to
    // undo.
    pool.Pick();
    pool.Pick();
    pool.isEmpty = true;
    pool.Reset();
    EXPECT_EQ(pool.order(), 0);
    EXPECT_FALSE(pool.isEmpty);
    for (platform::Node* copy : pool.objects())
        EXPECT_FALSE(copy->activeSelf());
}

TEST_F(TransformPoolTest, PicksDoNotAllocate) {
    TransformPool pool(MakeNode("Spike"), 3);
    CountOverUse(pool);
    // Created after the pool and its listener, whose own allocations are not part of the check.
    testsupport::AllocationCount allocations;
    for (int i = 0; i < 4; ++i)
        pool.Pick(); // the fourth takes over a copy in use
    pool.PickSafe();
    pool.NextReadyItemToPick();
    pool.NextItemToPick();
    pool.SkipNext();
    pool.Reset();
    EXPECT_EQ(allocations.count(), 0);
    // The three are the fourth Pick, PickSafe and NextReadyItemToPick, all made with every copy in
    // use. NextItemToPick and SkipNext do not search, so they report nothing.
    EXPECT_EQ(overUse, 3);
}

} // namespace
} // namespace pool_test
