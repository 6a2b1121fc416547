// The typed pool: building copies, the rotating and searching picks, filters and reset.
#include "utilities/pool/Pool.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/log/Log.h"
#include "tests/support/AllocationCount.h"
#include "tests/utilities/pool/PoolTestKit.h"

namespace pool_test {
namespace {

using PoolTest = PoolFixture;

// Exercises the typed pool on Token copies, whose counters record what the pool did to them. One
// cursor, read through order(), drives all the picks: Pick takes whatever is there, PickReadyOne
// searches for a free copy, and NextReadyItemToPick searches without activating. The table tests
// set the in-use flags first, then the cursor, then make one call and compare the copy, the cursor
// and the over-use count. The rest covers building, filtered views, reset, allocations and bad
// input.
TEST_F(PoolTest, PickRotatesAndHandsOutCopiesStillInUse) {
    Pool<Token> pool(MakeTemplate("Teleport"), 3);
    CountOverUse(pool);
    std::vector<int> picked;
    for (int i = 0; i < 4; ++i) {
        Token* t = pool.Pick();
        picked.push_back(IndexIn(pool, t));
        EXPECT_TRUE(t->isActive());
        EXPECT_TRUE(t->node().activeSelf());
    }
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(pool.order(), 1);
    EXPECT_EQ(overUse, 0);
}

// One row of a search test: the state before the call, then what must hold after it. The text also
// names the template and appears in failure messages.
struct SearchCase {
    const char* what;
    // One flag per copy, so the pools built from these rows must have exactly three copies.
    std::array<bool, 3> inUse;
    int cursor;
    int want; // copy index, -1 for nothing
    int cursorAfter;
    int overUse;
};

TEST_F(PoolTest, PickReadyOneTakesTheFirstFreeCopyFromTheCursor) {
    const SearchCase cases[] = {
        {"all in use: nothing, cursor one on", {true, true, true}, 0, -1, 1, 1},
        {"all in use from the last copy: cursor wraps", {true, true, true}, 2, -1, 0, 1},
        {"only the last free: cursor wraps past it", {true, true, false}, 0, 2, 0, 0},
        {"only the first free, searched from the middle", {false, true, true}, 1, 0, 1, 0},
        {"free at the cursor", {false, false, false}, 1, 1, 2, 0},
    };
    for (const SearchCase& c : cases) {
        Token& source = MakeTemplate(c.what);
        Pool<Token> pool(source, 3);
        // The counter belongs to the fixture and is shared by all rows, so it starts again from 0
        // for each pool.
        overUse = 0;
        CountOverUse(pool);
        SetInUse(pool, {c.inUse[0], c.inUse[1], c.inUse[2]});
        MoveCursorTo(pool, c.cursor);
        // The search starts at the cursor, wraps once round and leaves the cursor just past the
        // copy it took. With only copy 2 free and the cursor at 0, it takes 2 and the cursor
        // becomes 3, which wraps to 0. If nothing is free, the cursor still moves on by one.
        Token* got = pool.PickReadyOne();
        EXPECT_EQ(IndexIn(pool, got), c.want) << c.what;
        // Null is the expected result in the rows where all copies are in use.
        if (got) {
            EXPECT_TRUE(got->isActive()) << c.what;
        }
        EXPECT_EQ(pool.order(), c.cursorAfter) << c.what;
        EXPECT_EQ(overUse, c.overUse) << c.what;
    }
}

TEST_F(PoolTest, NextReadyItemToPickLooksWithoutPicking) {
    const SearchCase cases[] = {
        {"free at the cursor: stays on it", {false, true, true}, 0, 0, 0, 0},
        {"moves onto the next free copy", {true, false, true}, 0, 1, 1, 0},
        {"wraps to a free copy", {false, true, true}, 1, 0, 0, 0},
        {"all in use: the copy at the unchanged cursor", {true, true, true}, 1, 1, 1, 1},
    };
    for (const SearchCase& c : cases) {
        Pool<Token> pool(MakeTemplate(c.what), 3);
        overUse = 0;
        CountOverUse(pool);
        SetInUse(pool, {c.inUse[0], c.inUse[1], c.inUse[2]});
        MoveCursorTo(pool, c.cursor);
        // Leaves the cursor on the copy it found, not past it: with copy 1 free and the cursor at
        // 0, the cursor ends at 1. If all are in use it returns the copy at the unchanged cursor
        // and reports over-use, so the result is not null in any row here.
        Token* got = pool.NextReadyItemToPick();
        EXPECT_EQ(IndexIn(pool, got), c.want) << c.what;
        EXPECT_EQ(got->isActive(), c.inUse[static_cast<std::size_t>(c.want)])
            << c.what << ": it must not pick";
        EXPECT_EQ(pool.order(), c.cursorAfter) << c.what;
        EXPECT_EQ(overUse, c.overUse) << c.what;
        // Looking at the next item must agree with the cursor just left behind, so a Pick after
        // this search would get the same copy.
        EXPECT_EQ(pool.NextItemToPick(), pool[c.cursorAfter]) << c.what;
    }
}

TEST_F(PoolTest, MultiSourcePoolMakesCopiesInRotation) {
    Token* sources[] = {&MakeTemplate("Pillar", 0), &MakeTemplate("PillarTall", 1),
                        &MakeTemplate("PillarWide", 2)};
    Pool<Token> pool(sources, 50);
    ASSERT_EQ(pool.size(), 50);
    EXPECT_EQ(pool.parentNode()->name(), "Pillar_pool");
    int perKind[3] = {0, 0, 0};
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(pool[i]->kind, i % 3) << "copy " << i;
        ++perKind[pool[i]->kind];
    }
    // 50 is 16 full rounds of three plus two more copies, which go to the first two templates: 17,
    // 17 and 16.
    EXPECT_EQ(perKind[0], 17);
    EXPECT_EQ(perKind[1], 17);
    EXPECT_EQ(perKind[2], 16);
}

TEST_F(PoolTest, CopiesCarryTheTemplateUnderThePoolNode) {
    Token& source = MakeTemplate("Coin");
    source.node().AddComponent<Marker>()->label = 5;
    // A child node and a second component on the template show that the whole node is copied, not
    // just the pooled component.
    engine.scene().CreateNode("Sparkle", source.nodePtr());
    Pool<Token> pool(source, 4);

    platform::Node* parent = pool.parentNode();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), "Coin_pool");
    EXPECT_EQ(parent->childCount(), 4);
    for (Token* copy : pool) {
        EXPECT_NE(copy, &source);
        EXPECT_EQ(copy->node().parent(), parent);
        EXPECT_EQ(copy->node().name(), "Coin");
        ASSERT_NE(copy->node().GetComponent<Marker>(), nullptr);
        EXPECT_EQ(copy->node().GetComponent<Marker>()->label, 5);
        EXPECT_NE(copy->node().Find("Sparkle"), nullptr);
        // Init runs once on each copy and, as checked after the loop, not at all on the template.
        EXPECT_EQ(copy->initCalls, 1);
        EXPECT_EQ(copy->cachedTransform(), copy->nodePtr());
        EXPECT_FALSE(copy->isActive());
        EXPECT_FALSE(copy->node().activeSelf());
    }
    EXPECT_EQ(source.initCalls, 0);
    // Building leaves the template as it was: still shown, and with its one child.
    EXPECT_TRUE(source.node().activeSelf());
    EXPECT_EQ(source.node().childCount(), 1);

    // A template node with two pooled components: the copies hold the counterpart of the one given.
    Token& first = MakeTemplate("Twin", 1);
    Token* second = first.node().AddComponent<Token>();
    second->kind = 2;
    // Both components have the same type, so finding the copy's component by type alone could give
    // the first one, of kind 1. The copy must hold the one matching the component passed in, of
    // kind 2.
    Pool<Token> twins(*second, 2);
    for (Token* copy : twins)
        EXPECT_EQ(copy->kind, 2);
}

TEST_F(PoolTest, GetObjectsFiltersByReadiness) {
    Pool<Token> pool(MakeTemplate("Obstacle"), 3);
    SetInUse(pool, {true, false, true});
    // Generic, because it is given both filtered views and the pool itself. It keeps the order of
    // iteration, so the checks below cover order as well as content.
    const auto indices = [&](const auto& view) {
        std::vector<int> out;
        for (Token* t : view)
            out.push_back(IndexIn(pool, t));
        return out;
    };
    EXPECT_EQ(indices(pool.GetObjects(true)), (std::vector<int>{1}));
    EXPECT_EQ(indices(pool.GetObjects(false)), (std::vector<int>{0, 2}));
    EXPECT_EQ(indices(pool.GetObjects()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(indices(pool), (std::vector<int>{0, 1, 2}));
    SetInUse(pool, {true, true, true});
    EXPECT_TRUE(pool.GetObjects(true).Empty());
    EXPECT_EQ(pool.GetObjects(false).Count(), 3);
}

TEST_F(PoolTest, ResetReturnsEveryCopyAndRewinds) {
    Pool<Token> pool(MakeTemplate("Coin"), 3);
    // Two picks leave copies 0 and 1 in use and the cursor at 2. Copy 2 was never picked, yet it
    // must be reset too.
    pool.Pick();
    pool.Pick();
    // Set by hand here, to show that Reset clears it.
    pool.isEmpty = true;
    pool.Reset();
    EXPECT_EQ(pool.order(), 0);
    EXPECT_FALSE(pool.isEmpty);
    for (Token* t : pool) {
        EXPECT_FALSE(t->isActive());
        EXPECT_FALSE(t->node().activeSelf());
        EXPECT_EQ(t->resetCalls, 1) << "Reset goes through each copy's ResetObject";
    }
}

TEST_F(PoolTest, PicksAndViewsDoNotAllocate) {
    Pool<Token> pool(MakeTemplate("Coin"), 4);
    CountOverUse(pool);
    int seen = 0;
    // Starts after the pool, its copies and the over-use listener exist, so only the calls below
    // are counted.
    testsupport::AllocationCount allocations;
    pool.Pick();
    pool.PickReadyOne();
    pool.SkipNext();
    pool.NextItemToPick();
    pool.NextReadyItemToPick();
    SetInUse(pool, {true, true, true, true});
    pool.PickReadyOne();        // over-use
    pool.NextReadyItemToPick(); // over-use
    // All four copies are in use and of kind 0, so each adds 1 and seen becomes 4. The loop over
    // free copies finds none and adds nothing.
    for (Token* t : pool.GetObjects(false))
        seen += t->kind + 1;
    for (Token* t : pool.GetObjects(true))
        seen += t->kind + 1;
    pool.Reset();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(overUse, 2);
}

TEST_F(PoolTest, BadInputLogsAndStaysSafe) {
    platform::LogCapture log;
    Pool<Token> empty(MakeTemplate("Nothing"), 0);
    EXPECT_EQ(empty.Pick(), nullptr);
    EXPECT_EQ(empty.PickReadyOne(), nullptr);
    EXPECT_EQ(empty.NextItemToPick(), nullptr);
    EXPECT_EQ(empty.NextReadyItemToPick(), nullptr);
    EXPECT_EQ(empty[0], nullptr);
    // Matches one error for each of the five calls on the empty pool.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 5);

    log.Clear();
    Pool<Token> negative(MakeTemplate("Negative"), -3);
    EXPECT_EQ(negative.size(), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "negative"));

    log.Clear();
    // The gap is dropped before the rotation starts, so the four copies come out as A, B, A, B. If
    // null kept its turn, the kinds would not alternate.
    Token* withGap[] = {&MakeTemplate("A", 0), nullptr, &MakeTemplate("B", 1)};
    Pool<Token> gapped(withGap, 4);
    ASSERT_EQ(gapped.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gapped[i]->kind, i % 2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "missing"));

    // With no usable template the requested size is ignored: there are no copies and no parent
    // node is created.
    Token* none[] = {nullptr};
    Pool<Token> unbuilt(none, 3);
    EXPECT_EQ(unbuilt.size(), 0);
    EXPECT_EQ(unbuilt.parentNode(), nullptr);
    EXPECT_EQ(unbuilt.Pick(), nullptr);
}

} // namespace
} // namespace pool_test
