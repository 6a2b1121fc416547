// Rect layout: point and stretched anchors, pivots, parent rects and scale, and moving by position.
#include <gtest/gtest.h>

#include "UiTestCanvas.h"

using namespace platform;

namespace {

// Checks anchored rectangle layout against numbers worked out by hand. The fixture builds a 400 x
// 200 parent rect, and `Child` hangs rects under it from `RectCase` rows, so the expected values
// follow from that one parent, with y pointing up. The first two tests set anchors, size and scale
// and read the world rect back; the last two write a position or size and check which stored field
// took up the change.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // World rect expected inside a 400 x 200 parent whose bottom left sits at (100, 50).
    glm::vec2 min, max;
};

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        parent = scene.CreateNode("parent")->AddComponent<RectTransform>();
        parent->SetRootRect({{100.0f, 50.0f}, {500.0f, 250.0f}});
    }
    // Copies only the layout inputs; min and max are never read here, so tests without an expected
    // rect pass {} for them.
    RectTransform* Child(const RectCase& c) {
        auto* rt = scene.CreateNode(c.name, &parent->node())->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        return rt;
    }
    // Declared before `scene`, which binds to a reference taken from it; members are initialised
    // in declaration order.
    Engine engine;
    Scene& scene = engine.scene();
    RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, WorldRectFollowsAnchorsPivotAndSize) {
    // Worked example, top-left corner: anchor (0, 1) is world (100, 250), the offset (10, -10)
    // puts the pivot at (110, 240), and a top-left pivot lets the 50 x 20 size run right and down
    // to (160, 220). With stretched anchors sizeDelta is added to the anchored span: 400 - 20 =
    // 380 wide.
    const RectCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130}, {350, 170}},
        {"centre moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, -10},
         {100, 40},
         {270, 120},
         {370, 160}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {50, 20},
         {110, 220},
         {160, 240}},
        {"bottom-right corner, pivot there", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {60, 30}, {440, 50}, {500, 80}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {500, 250}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70}, {490, 230}},
        {"horizontal band at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {100, 215}, {500, 245}},
        {"vertical half, left", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {300, 250}},
    };
    for (const RectCase& c : cases) {
        const CanvasRect r = Child(c)->worldRect();
        EXPECT_NEAR(r.min.x, c.min.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.min.y, c.min.y, 1e-3f) << c.name;
        EXPECT_NEAR(r.max.x, c.max.x, 1e-3f) << c.name;
        EXPECT_NEAR(r.max.y, c.max.y, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, NestedRectsAndScaleAroundThePivot) {
    // A 200 x 100 panel in the parent's middle, scaled by a half around its pivot.
    auto* panel = Child({"panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {}, {}});
    panel->SetLocalScale({0.5f, 0.5f});
    // A stretched child with a 10-unit margin, measured in the panel's unscaled units.
    auto* inner = scene.CreateNode("inner", &panel->node())->AddComponent<RectTransform>();
    inner->StretchToParent();
    inner->sizeDelta = {-20.0f, -20.0f};

    const CanvasRect p = panel->worldRect();
    EXPECT_NEAR(p.width(), 100.0f, 1e-3f);
    EXPECT_NEAR(p.center().x, 300.0f, 1e-3f);
    const CanvasRect r = inner->worldRect();
    // The panel spans x 250 to 350 in the world. The inner rect is 200 - 20 = 180 units wide,
    // halved to 90 and centred on 300.
    EXPECT_NEAR(r.min.x, 255.0f, 1e-3f);
    EXPECT_NEAR(r.max.x, 345.0f, 1e-3f);
    EXPECT_NEAR(r.min.y, 130.0f, 1e-3f);
    EXPECT_NEAR(r.max.y, 170.0f, 1e-3f);
    // The size stays in local units, so the panel's scale does not show in it.
    EXPECT_NEAR(inner->size().x, 180.0f, 1e-3f);
}

TEST_F(RectTransformTest, PositionsRoundTripThroughParentSpace) {
    auto* panel = Child({"panel", {0, 0}, {0, 0}, {0, 0}, {40, 30}, {200, 100}, {}, {}});
    panel->SetLocalScale({2.0f, 2.0f});
    auto* icon = Child({"icon", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {}, {}});
    // Passing false keeps the anchored values, so the zero offset now counts from the panel's
    // corner.
    icon->node().SetParent(&panel->node(), false);

    // The icon sits on the panel's top-right corner: (100 + 40 + 2 * 200, 50 + 30 + 2 * 100).
    EXPECT_NEAR(icon->position().x, 540.0f, 1e-3f);
    EXPECT_NEAR(icon->position().y, 280.0f, 1e-3f);
    EXPECT_NEAR(icon->localPosition().x, 200.0f, 1e-3f);

    // The panel's pivot is at (140, 80) with scale 2, so the local position is (200 / 2, 100 / 2).
    // The anchor lies at local x 200, which leaves an anchored x of 100 - 200 = -100.
    icon->SetPosition({340.0f, 180.0f});
    EXPECT_NEAR(icon->localPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(icon->localPosition().y, 50.0f, 1e-3f);
    EXPECT_NEAR(icon->anchoredPosition.x, -100.0f, 1e-3f);

    icon->SetLocalPosition({0.0f, 0.0f});
    EXPECT_NEAR(icon->position().x, 140.0f, 1e-3f);
    EXPECT_NEAR(icon->position().y, 80.0f, 1e-3f);
}

TEST_F(RectTransformTest, SetSizeKeepsStretchedAnchors) {
    auto* band = Child({"band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50}, {}, {}});
    band->SetSize({300.0f, 80.0f});
    // The anchors already span 400, so a width of 300 is stored as 300 - 400 = -100.
    EXPECT_NEAR(band->sizeDelta.x, -100.0f, 1e-3f);
    EXPECT_NEAR(band->worldRect().width(), 300.0f, 1e-3f);
    EXPECT_NEAR(band->worldRect().height(), 80.0f, 1e-3f);
}

} // namespace
