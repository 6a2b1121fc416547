// The paint trail and the drips: strips that stop at the segment's end, drips laid in turn on a fixed set of
// markers, the corner's quiet zone, the drip's growth and the side it runs down.
#include "tests/run/RunFixture.h"

#include "tests/support/AllocationCount.h"

using testsupport::AllocationCount;

#include <cmath>
#include <cstddef>

#include "platform/math/MathUtil.h"
#include "platform/scene/Node.h"

namespace run_test {
namespace {

// Drives the paint functions directly on the first segments of a fresh endless run, whose start
// has already laid one strip and one drip. A drip is a small record in a list, and its index names
// the marker that shows it; markers are taken in turn, so a full list drops its oldest drip when a
// new one arrives. Sliding moves a shared next-drip position forward by each drip's width. Updates
// shape a marker from the drip's timer first and advance the timer afterwards, so a shape shows
// the time before the step. The tests set the next-drip position or the marker shapes by hand to
// get known starting values.
constexpr float EPS = 1e-3f;

class PaintTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        Start(true);
    }
    Controller::SpillTransform& Marker(int i) const {
        return controller->paint.spillTransformPool[static_cast<std::size_t>(i)];
    }
    // The corner's local x on a segment.
    float CornerX(const RopeBase& seg) const {
        return seg.node().InverseTransformPoint(seg.outPoint()->position()).x;
    }
    // Puts a marker's drip and drop into a known shape, so a test can tell what an update touched.
    static void Shape(const Controller::SpillTransform& m, float value) {
        m.quad->SetLocalScale(glm::vec3(0.7f, value, -1.0f));
        m.circle->SetLocalScale(glm::vec3(0.7f, value, -1.0f));
        m.circle->SetLocalPosition(glm::vec3(0.3f, value, 0.2f));
    }
};

TEST_F(PaintTest, ANegativeWidthLaysNothing) {
    const std::size_t drips = controller->paint.spills.size();
    // This is the marker that the next drip would take. Its position is recorded as well, to show
    // that a refused drip does not even move it.
    const int order = controller->paint.spillOrder;
    const float next = controller->paint.lastSpillXpos;
    const glm::vec3 markerAt = Marker(order).transfrom->position();

    controller->AddSpill(Seg(0), -0.25f, 0.0f, 3.0f);

    EXPECT_EQ(controller->paint.spills.size(), drips);
    EXPECT_EQ(controller->paint.spillOrder, order);
    EXPECT_FLOAT_EQ(controller->paint.lastSpillXpos, next);
    EXPECT_EQ(Marker(order).transfrom->position(), markerAt);
}

TEST_F(PaintTest, MarkersAreUsedInTurnAndTheListKeepsTheNewest) {
    const int amount = controller->settings.spillAmount;
    ASSERT_EQ(static_cast<int>(controller->paint.spillTransformPool.size()), amount);
    // The run start laid the first drip on marker 0.
    ASSERT_EQ(controller->paint.spills.size(), 1u);
    // Taken before the list fills up. An unchanged capacity at the end shows that the storage was
    // reserved in advance and that replacing the oldest drip does not make it grow.
    const std::size_t capacity = controller->paint.spills.capacity();

    AllocationCount allocations;
    // Starts at 1 because the run start has already used marker 0. The loop fills the list exactly
    // and ends on the last marker.
    for (int i = 1; i < amount; ++i)
        controller->AddSpill(Seg(0), 0.1f, 0.0f, 1.0f);
    ASSERT_EQ(static_cast<int>(controller->paint.spills.size()), amount);
    EXPECT_EQ(controller->paint.spills.back().index, amount - 1);

    // Must be read before the call, since laying a drip moves this position on. The drip should be
    // found at the old value.
    const float next = controller->paint.lastSpillXpos;
    controller->AddSpill(Seg(0), 0.1f, 0.0f, 2.5f);

    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(controller->paint.spills.capacity(), capacity);
    EXPECT_EQ(static_cast<int>(controller->paint.spills.size()), amount);
    EXPECT_EQ(controller->paint.spills.back().index, 0);
    EXPECT_FLOAT_EQ(controller->paint.spills.back().length, 2.5f);
    // The oldest (the run start's drip on marker 0) left the list.
    EXPECT_EQ(controller->paint.spills.front().index, 1);
    const glm::vec3 local = Seg(0).node().InverseTransformPoint(Marker(0).transfrom->position());
    EXPECT_NEAR(local.x, next, EPS);
}

TEST_F(PaintTest, AStripStartsAtThePlayersBackAndFacesAlongTheSegment) {
    const float back = player->node().localPosition().x - player->meshSize().x;
    // An infinite second argument leaves the start at the player's back. A finite one can start
    // the strip elsewhere, as the next test does with 10.
    controller->AddNewPaint(Seg(0), platform::INFINITY_F);

    ASSERT_NE(controller->paint.currentPaint, nullptr);
    EXPECT_TRUE(controller->paint.currentPaint->activeSelf());
    EXPECT_FLOAT_EQ(controller->paint.paintStartPoint, back);
    EXPECT_FLOAT_EQ(controller->paint.currentPaintLocalX, back);
    // A new strip is already as wide as the player, from back to front, so no bare gap shows
    // beneath the player before the first stretch.
    EXPECT_NEAR(controller->paint.currentPaint->localScale().x, 2.0f * player->meshSize().x, EPS);
    const glm::vec3 local = Seg(0).node().InverseTransformPoint(controller->paint.currentPaint->position());
    EXPECT_NEAR(local.x, back, EPS);
    EXPECT_NEAR(local.y, 0.0f, EPS);
    EXPECT_NEAR(local.z, 0.0f, EPS);
    EXPECT_LT(platform::Angle(controller->paint.currentPaint->rotation(), Seg(0).node().rotation()), 0.01f);
}

TEST_F(PaintTest, TheStripFollowsThePlayerButNeverPassesTheSegmentsEnd) {
    RopeBase& seg = Seg(0);
    const float length = seg.length();
    ASSERT_GT(length, 20.0f);
    // The strip begins at local x 10, so every expected width below is measured from there.
    controller->AddNewPaint(seg, 10.0f);
    const glm::vec3 before = controller->paint.currentPaint->localScale();
    // The player's half-width is 1: its front is at x + 1.
    struct Case {
        float x;
        float width;
    };
    // The width is the player's front minus the strip's start, held between 0 and the rest of the
    // segment. At x = 14 the front is at 15, which gives 5; on overrunning the corner the width
    // stays at the length minus 10.
    const Case cases[] = {
        {5.0f, 0.0f},                    // behind the strip's start
        {9.0f, 0.0f},                    // front exactly at the start
        {14.0f, 5.0f},                   // sliding
        {length - 1.0f, length - 10.0f}, // front at the end
        {length + 3.0f, length - 10.0f}, // overran the corner
        {1e6f, length - 10.0f},          // stayed on far too long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        controller->StretchPaint(seg, c.x);
        const glm::vec3 scale = controller->paint.currentPaint->localScale();
        EXPECT_NEAR(scale.x, c.width, EPS);
        EXPECT_FLOAT_EQ(scale.y, before.y);
        EXPECT_FLOAT_EQ(scale.z, before.z);
    }

    // Without a strip there is nothing to stretch.
    controller->paint.currentPaint = nullptr;
    // Nothing is compared afterwards. The check is that the call returns without touching a strip
    // that is not there.
    controller->StretchPaint(seg, 20.0f);
}

TEST_F(PaintTest, DripsFollowTheSlideButNotCloseToTheCorner) {
    RopeBase& seg = Seg(0);
    const float corner = CornerX(seg);
    // The quiet zone before the corner is as wide as the widest possible drip, measured from the
    // player's centre.
    const float widest = controller->paint.spillSettings.width.max();
    const float half = player->meshSize().x;
    struct Case {
        const char* name;
        float x;
        float lastSpill;
        bool lays;
    };
    // A drip needs the player's back to be strictly past the last position, so equality lays
    // nothing. The corner rows put the back half a unit past it, which leaves the corner zone as
    // the only reason to refuse.
    const Case cases[] = {
        {"back short of the last drip", 10.0f, 10.0f - half + 0.01f, false},
        {"back on the last drip", 10.0f, 10.0f - half, false},
        {"back past the last drip", 10.0f, 10.0f - half - 0.5f, true},
        {"just outside the corner zone", corner - widest - 0.05f, corner - widest - half - 0.5f, true},
        {"just inside the corner zone", corner - widest + 0.05f, corner - widest - half - 0.5f, false},
        {"at the corner", corner, corner - half - 0.5f, false},
        {"past the corner", corner + 2.0f, corner - 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, because a row that lays a drip moves the position on for the next
        // one.
        controller->paint.lastSpillXpos = c.lastSpill;
        const int order = controller->paint.spillOrder;
        controller->DropSpillsAlongTheWay(seg, c.x);
        if (c.lays) {
            // The expected value is one higher and not wrapped to 0, which holds while few markers
            // are in use. Only two rows of the table lay a drip.
            EXPECT_EQ(controller->paint.spillOrder, order + 1);
            const Controller::Spill& drip = controller->paint.spills.back();
            EXPECT_GE(drip.width, controller->paint.spillSettings.width.min());
            EXPECT_LE(drip.width, widest);
            EXPECT_GE(drip.length, controller->paint.spillSettings.length.min());
            EXPECT_LE(drip.length, controller->paint.spillSettings.length.max());
            EXPECT_FLOAT_EQ(controller->paint.lastSpillXpos, c.lastSpill + drip.width);
        } else {
            EXPECT_EQ(controller->paint.spillOrder, order);
            EXPECT_FLOAT_EQ(controller->paint.lastSpillXpos, c.lastSpill);
        }
    }
}

TEST_F(PaintTest, DripsRunDownTheOuterSideOfEachZigZag) {
    struct Case {
        int segment;
        float heading;
        float side;
    };
    // The two headings are mirror images, so the outer side has negative z on one and positive z
    // on the other.
    const Case cases[] = {{0, 45.0f, -1.0f}, {1, 315.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        RopeBase& seg = Seg(c.segment);
        ASSERT_NEAR(seg.heading(), c.heading, 0.01f);
        controller->paint.lastSpillXpos = 3.0f;
        const int index = controller->paint.spillOrder;
        controller->AddSpill(seg, 0.5f, 0.0f, 2.0f);

        const Controller::SpillTransform& m = Marker(index);
        const glm::vec3 local = seg.node().InverseTransformPoint(m.transfrom->position());
        EXPECT_NEAR(local.x, 3.0f, EPS);
        EXPECT_NEAR(local.y, 0.006f, EPS);
        // The drip hangs at half the path's width plus 0.006, just outside the side face. The
        // height above uses the same small offset, which keeps the drip off the surface of the
        // path.
        EXPECT_NEAR(local.z, c.side * (0.5f * seg.meshSize().z + 0.006f), EPS);
        EXPECT_LT(platform::Angle(m.transfrom->rotation(), seg.node().rotation()), 0.01f);
        // Body and drop start flat, mirrored to face away from the path.
        EXPECT_EQ(m.quad->localScale(), glm::vec3(0.5f, 0.0f, -c.side));
        EXPECT_EQ(m.circle->localScale(), glm::vec3(0.5f, 0.0f, -c.side));
        // The position was set to 3 and the drip is 0.5 wide, so the next one may start at 3.5.
        EXPECT_FLOAT_EQ(controller->paint.lastSpillXpos, 3.5f);
    }
}

TEST_F(PaintTest, ADripEasesInAndStopsAtTheEndOfItsTimer) {
    const platform::AnimationCurve ease = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const Controller::SpillTransform& m = Marker(0);
    struct Case {
        float timer;
        // How far the drip has grown at that time; negative for a finished drip that is left alone.
        float grown;
    };
    // The curve is symmetric about its middle, so half the time gives half the growth. At 1 the
    // timer has run out.
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        // Length 1 keeps the drop scaling; width 2 doubles it.
        Controller::Spill drip(1.0f, 1.0f, 2.0f, 0);
        // With speed 1 this step only brings the timer to the row's value. Whatever it draws on
        // the marker is overwritten by the known shape set next.
        drip = drip.Update(c.timer, ease, m);
        ASSERT_FLOAT_EQ(drip.timer(), c.timer);
        Shape(m, 9.0f);

        // The update returns the advanced drip and does not change the one it is called on, so the
        // result has to be assigned or the timer would stand still.
        drip = drip.Update(0.25f, ease, m);

        if (c.grown < 0.0f) {
            // A finished drip keeps its timer at 1 and leaves the marker alone, so all three
            // values are still the 9 set before the update.
            EXPECT_FLOAT_EQ(drip.timer(), 1.0f);
            EXPECT_FLOAT_EQ(m.quad->localScale().y, 9.0f);
            EXPECT_FLOAT_EQ(m.circle->localScale().y, 9.0f);
            EXPECT_FLOAT_EQ(m.circle->localPosition().y, 9.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(drip.timer(), c.timer + 0.25f);
        EXPECT_NEAR(m.quad->localScale().y, c.grown, EPS);
        // The drop's height is the width times the growth, 2 x 0.5 = 1 in the middle row, while
        // its centre moves down by the growth alone.
        EXPECT_NEAR(m.circle->localScale().y, 2.0f * c.grown, EPS);
        EXPECT_NEAR(m.circle->localPosition().y, -c.grown, EPS);
        // Only the growing axis changes.
        EXPECT_FLOAT_EQ(m.quad->localScale().x, 0.7f);
        EXPECT_FLOAT_EQ(m.circle->localScale().z, -1.0f);
        EXPECT_FLOAT_EQ(m.circle->localPosition().x, 0.3f);
        EXPECT_FLOAT_EQ(m.circle->localPosition().z, 0.2f);
    }
}

TEST_F(PaintTest, ALongDripStopsScalingItsDropButKeepsGrowing) {
    const platform::AnimationCurve ease = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const Controller::SpillTransform& m = Marker(0);
    Shape(m, 9.0f);
    // Length 4, width 0.8, one timer unit per second, stepped by a quarter; each row is the shape after an
    // update at that timer.
    struct Step {
        float timer;
        float body;
        float drop;
    };
    // The curve gives 0.15625 at a quarter, 0.5 at half and 0.84375 at three quarters; times the
    // length of 4 these are 0.625, 2 and 3.375. The drop is 0.8 x 0.625 = 0.5 high when last
    // scaled. The final row does not reach 4, because a drip whose timer has run out is not drawn
    // again.
    const Step steps[] = {
        {0.0f, 0.0f, 0.0f},    {0.25f, 0.625f, 0.5f}, // growth 4 x 0.15625: the drop still scales
        {0.5f, 2.0f, 0.5f},                           // past 1: the drop keeps its size and only hangs lower
        {0.75f, 3.375f, 0.5f}, {1.0f, 3.375f, 0.5f},  // finished: left as it was
    };
    Controller::Spill drip(4.0f, 1.0f, 0.8f, 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.timer);
        ASSERT_FLOAT_EQ(drip.timer(), s.timer);
        drip = drip.Update(0.25f, ease, m);
        EXPECT_NEAR(m.quad->localScale().y, s.body, EPS);
        EXPECT_NEAR(m.circle->localPosition().y, -s.body, EPS);
        EXPECT_NEAR(m.circle->localScale().y, s.drop, EPS);
    }
    EXPECT_FLOAT_EQ(drip.timer(), 1.0f);
}

TEST_F(PaintTest, EveryLiveDripGrowsOnItsOwnMarker) {
    for (int i = 0; i < 3; ++i)
        controller->AddSpill(Seg(0), 0.5f, 0.0f, 0.8f);
    const auto& spills = controller->paint.spills;
    // Gives all live drips a shape that no update would produce, so a marker that was missed still
    // shows 9 and fails the check below.
    for (const Controller::Spill& drip : spills)
        Shape(Marker(drip.index), 9.0f);

    // The timers advance, but the shapes come from the old timers of 0, so each drip is still flat
    // after this call.
    controller->UpdateSpills(0.2f);
    for (const Controller::Spill& drip : spills) {
        SCOPED_TRACE(drip.index);
        EXPECT_NEAR(drip.timer(), drip.speed * 0.2f, 1e-5f);
        EXPECT_NEAR(Marker(drip.index).quad->localScale().y, 0.0f, EPS);
    }
    // A step of zero time redraws each drip from its present timer without moving it, so the shape
    // and the timer can be compared directly.
    controller->UpdateSpills(0.0f);
    for (const Controller::Spill& drip : spills) {
        SCOPED_TRACE(drip.index);
        // Each drip has its own length and speed, so its growth is worked out separately. A drip
        // drawn on another drip's marker would not match.
        const float grown = drip.length * controller->paint.spillCurve.Evaluate(drip.timer());
        EXPECT_GT(grown, 0.0f);
        EXPECT_NEAR(Marker(drip.index).quad->localScale().y, grown, EPS);
    }
}

TEST_F(PaintTest, SlidingAlongAllocatesNothing) {
    RopeBase& seg = Seg(0);
    const float start = player->node().localPosition().x;
    const float half = player->meshSize().x;
    // Counting starts after the run has been set up, so only the work done in each frame is
    // measured.
    AllocationCount allocations;
    // Passes over the segment, each into the corner zone and past the end, laying more drips than there are
    // markers.
    float x = start;
    for (int frame = 0; frame < 2000; ++frame) {
        x += controller->settings.speed / 60.0f;
        if (x > seg.length() + 1.0f) {
            x = start;
            // The position must go back together with the player. Left near the end of the
            // segment, it would hold back drips until the player caught up with it again.
            controller->paint.lastSpillXpos = x - half;
        }
        controller->UpdateSpills(1.0f / 60.0f);
        controller->StretchPaint(seg, x);
        controller->DropSpillsAlongTheWay(seg, x);
    }
    EXPECT_EQ(allocations.count(), 0);
    // A full list shows that enough drips were laid to use every marker, so the count of zero
    // allocations is not the result of an idle loop.
    EXPECT_EQ(static_cast<int>(controller->paint.spills.size()), controller->settings.spillAmount);
}

} // namespace
} // namespace run_test
