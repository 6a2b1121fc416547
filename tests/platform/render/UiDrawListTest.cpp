// The UI draw list: fill amounts cut images the right way, batches break only on texture or clip changes,
// glyphs carry their atlas cells, outlines join an earlier outline batch only where the draw order cannot
// show it, and a full list drops the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/UiDrawList.h"

namespace {

using platform::Color;
using platform::UiDrawList;
using platform::UiFillMethod;
using platform::UiImage;
using platform::UiRect;

// Each test adds images, rects or glyphs to a UiDrawList and reads back its vertices, batches or
// covered rows, so nothing is rendered. Cover folds the triangles into a Covered, whose limits
// start inverted so that the first vertex replaces them. A plain rect or a glyph is two triangles,
// six vertices, which is where the expected counts and offsets come from. The solid texel and the
// clip are state on the list and affect what is added after them, so they are set before the
// shapes they concern.
struct Covered {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float area = 0.0f;
    float u0 = 1e9f, u1 = -1e9f;
};

// Reads the vertices as plain triangles, three at a time. The areas are summed without sign, so
// winding does not matter but overlapping triangles would count twice. An 80 x 40 quad gives 1600
// + 1600 = 3200.
Covered Cover(const UiDrawList& list) {
    Covered c;
    const auto v = list.vertices();
    for (std::size_t i = 0; i < v.size(); ++i) {
        c.x0 = std::min(c.x0, v[i].position.x);
        c.x1 = std::max(c.x1, v[i].position.x);
        c.y0 = std::min(c.y0, v[i].position.y);
        c.y1 = std::max(c.y1, v[i].position.y);
        c.u0 = std::min(c.u0, v[i].uv.x);
        c.u1 = std::max(c.u1, v[i].uv.x);
        if (i % 3 == 2) {
            const glm::vec2 a = v[i - 2].position, b = v[i - 1].position, d = v[i].position;
            c.area += 0.5f * std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x));
        }
    }
    return c;
}

TEST(UiDrawListTest, FillAmountCutsTheImageFromItsOrigin) {
    // Spans x 100 to 180 and y 200 to 240 with its centre at (140, 220). Y grows downwards, so the
    // bottom half is y 220 to 240.
    const UiRect r{100, 200, 80, 40};
    struct Case {
        const char* name;
        UiFillMethod method;
        float amount;
        int origin;
        bool clockwise;
        Covered want;
    };
    const float full = 80.0f * 40.0f;
    // Origin 0 is left or bottom and 1 is right or top for the straight fills; for the radial one
    // 0 is bottom, 1 right and 2 top. A quarter from the left keeps 0.25 * 80 = 20 units, so x
    // ends at 120 and u at 0.25. A clockwise radial quarter from the top sweeps the upper right 40
    // x 20, which is 800 of 3200. At three quarters the limits are those of the whole image, and
    // only the area of 2400 shows the cut.
    const Case cases[] = {
        {"no fill method draws it whole",
         UiFillMethod::None,
         0.3f,
         0,
         true,
         {100, 200, 180, 240, full, 0, 1}},
        {"from the left", UiFillMethod::Horizontal, 0.25f, 0, true, {100, 200, 120, 240, full / 4, 0, 0.25f}},
        {"from the right",
         UiFillMethod::Horizontal,
         0.25f,
         1,
         true,
         {160, 200, 180, 240, full / 4, 0.75f, 1}},
        {"from the bottom", UiFillMethod::Vertical, 0.5f, 0, true, {100, 220, 180, 240, full / 2, 0, 1}},
        {"from the top", UiFillMethod::Vertical, 0.5f, 1, true, {100, 200, 180, 220, full / 2, 0, 1}},
        {"radial quarter from the top, clockwise",
         UiFillMethod::Radial360,
         0.25f,
         2,
         true,
         {140, 200, 180, 220, full / 4, 0.5f, 1}},
        {"radial quarter from the top, counter-clockwise",
         UiFillMethod::Radial360,
         0.25f,
         2,
         false,
         {100, 200, 140, 220, full / 4, 0, 0.5f}},
        {"radial half from the bottom, clockwise",
         UiFillMethod::Radial360,
         0.5f,
         0,
         true,
         {100, 200, 140, 240, full / 2, 0, 0.5f}},
        {"radial three quarters from the right",
         UiFillMethod::Radial360,
         0.75f,
         1,
         true,
         {100, 200, 180, 240, 0.75f * full, 0, 1}},
        {"radial full", UiFillMethod::Radial360, 1.0f, 0, true, {100, 200, 180, 240, full, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList list;
        UiImage image;
        image.rect = r;
        image.fill = c.method;
        image.fillAmount = c.amount;
        image.fillOrigin = c.origin;
        image.clockwise = c.clockwise;
        list.AddImage(image);
        const Covered got = Cover(list);
        EXPECT_NEAR(got.x0, c.want.x0, 1e-3f);
        EXPECT_NEAR(got.y0, c.want.y0, 1e-3f);
        EXPECT_NEAR(got.x1, c.want.x1, 1e-3f);
        EXPECT_NEAR(got.y1, c.want.y1, 1e-3f);
        EXPECT_NEAR(got.area, c.want.area, 1e-2f);
        // The u range must shrink with the shape: a fill cuts the picture off and does not squeeze
        // it into the smaller rect.
        EXPECT_NEAR(got.u0, c.want.u0, 1e-4f);
        EXPECT_NEAR(got.u1, c.want.u1, 1e-4f);
    }
    // A fill of zero must add no vertices at all. The table cannot express this, because Cover of
    // an empty list returns the inverted limits.
    UiDrawList empty;
    UiImage none;
    none.rect = r;
    none.fill = UiFillMethod::Radial360;
    none.fillAmount = 0.0f;
    empty.AddImage(none);
    EXPECT_TRUE(empty.empty());
}

TEST(UiDrawListTest, BatchesBreakOnlyOnTextureOrClipChanges) {
    UiDrawList list;
    list.AddRect({0, 0, 10, 10}, Color::RED);
    list.AddRect({10, 0, 10, 10}, Color::BLUE);
    list.AddGlyph({0, 20, 8, 12}, {0.5f, 0.25f, 0.625f, 0.5f}, Color::WHITE, 3);
    list.AddGlyph({8, 20, 8, 12}, {0.625f, 0.25f, 0.75f, 0.5f}, Color::WHITE, 3);
    // The glyph that follows has the same texture as the two before it, so the clip alone has to
    // start the third batch.
    list.SetClip({0, 0, 50, 50});
    list.AddGlyph({16, 20, 8, 12}, {0, 0, 0.1f, 0.1f}, Color::WHITE, 3);
    list.ClearClip();
    list.AddRect({0, 40, 10, 10}, Color::GREEN);
    const auto b = list.batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].texture, 0);
    EXPECT_EQ(b[0].count, 12);
    EXPECT_EQ(b[1].texture, 3);
    EXPECT_EQ(b[1].count, 12);
    EXPECT_TRUE(b[2].clipped);
    EXPECT_EQ(b[2].clip.width, 50.0f);
    EXPECT_FALSE(b[3].clipped);
    // The two rects, the two glyphs and the clipped glyph come first: 12 + 12 + 6 = 30.
    EXPECT_EQ(b[3].first, 30);
    // A glyph's corners take its atlas cell: top left (u0, v0), bottom right (u1, v1).
    const auto v = list.vertices();
    // The rects take vertices 0 to 11, so the first glyph starts at 12, and the third vertex of a
    // quad is its bottom right corner.
    EXPECT_EQ(v[12].uv, glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(v[14].uv, glm::vec2(0.625f, 0.5f));
    EXPECT_EQ(v[0].color, Color::RED.ToVec4());

    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.batches().empty());
}

TEST(UiDrawListTest, WithASolidTexelPlainRectsJoinTheTextsBatch) {
    UiDrawList list;
    list.SetSolidTexel(3, {0.9f, 0.8f});
    list.AddRect({0, 0, 10, 10}, Color::RED);
    list.AddGlyph({0, 20, 8, 12}, {0.5f, 0.25f, 0.625f, 0.5f}, Color::WHITE, 3);
    UiImage filled;
    filled.rect = {0, 30, 20, 20};
    filled.fill = UiFillMethod::Radial360;
    filled.fillAmount = 0.6f;
    list.AddImage(filled);
    // An image of its own texture still breaks the batch.
    UiImage icon;
    icon.rect = {0, 60, 20, 20};
    icon.texture = 5;
    list.AddImage(icon);
    const auto b = list.batches();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].texture, 3);
    EXPECT_EQ(b[1].texture, 5);
    const auto v = list.vertices();
    // The rect holds vertices 0 to 5 and the glyph 6 to 11. The radial fill starts at 12, and its
    // vertex count is not assumed here, so the loop runs to the end of the batch.
    for (int i = 0; i < b[0].count; ++i) {
        // The rect's and the fill's corners all sample the solid texel; the glyph keeps its cell.
        if (i >= 6 && i < 12) continue;
        EXPECT_EQ(v[static_cast<std::size_t>(i)].uv, glm::vec2(0.9f, 0.8f)) << i;
    }
    EXPECT_EQ(v[6].uv, glm::vec2(0.5f, 0.25f));

    // Clear forgets it: the atlas may be gone by the next frame.
    list.Clear();
    list.AddRect({0, 0, 10, 10}, Color::RED);
    EXPECT_EQ(list.batches()[0].texture, 0);
}

// Two outlined texts as a text adds them (its outline, then its letter), with what else is drawn between.
TEST(UiDrawListTest, AnOutlineJoinsTheLastOutlineBatchOnlyWhereNothingSinceIsUnderIt) {
    const Color ring{0.0f, 0.0f, 0.1f, 0.85f};
    // An outline's vertices carry this cell in their color field, while the ring colour sits on
    // the batch. That is why a different ring colour cannot join.
    const glm::vec4 cell{0.1f, 0.1f, 0.2f, 0.2f};
    const glm::vec2 reach{0.01f, 0.01f};
    struct Case {
        const char* name;
        UiRect second;
        Color secondRing;
        bool secondFiltered;
        // The clip set for this case is 500 x 500 and holds both texts whole, so a mere difference
        // in clip state is enough to prevent joining.
        bool clipSecond;
        // A plain rect drawn after the first text.
        UiRect between;
        bool joins;
    };
    // The first letter spans x 5 to 15. The second outline in "over the first letter" starts at
    // exactly 15 and is still expected not to join. The rect in "over a rect drawn since" spans x
    // 190 to 290 and y 10 to 110, so it lies under the outline at x 200 to 220, y 0 to 20.
    const Case cases[] = {
        {"apart, alike: one outline batch", {200, 0, 20, 20}, ring, false, false, {0, 0, 0, 0}, true},
        {"over the first letter", {15, 0, 20, 20}, ring, false, false, {0, 0, 0, 0}, false},
        {"over a rect drawn since", {200, 0, 20, 20}, ring, false, false, {190, 10, 100, 100}, false},
        {"a rect drawn since elsewhere", {200, 0, 20, 20}, ring, false, false, {0, 300, 100, 100}, true},
        {"another ring colour", {200, 0, 20, 20}, Color{1, 1, 1, 0.85f}, false, false, {0, 0, 0, 0}, false},
        {"filtered against nearest", {200, 0, 20, 20}, ring, true, false, {0, 0, 0, 0}, false},
        {"under a clip", {200, 0, 20, 20}, ring, false, true, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList list;
        // With the texel set, the rect in between shares the first letter's batch, so the batch
        // counts below are the same with or without it.
        list.SetSolidTexel(3, {0.9f, 0.9f});
        list.AddGlyphOutline({0, 0, 20, 20}, {0, 0, 0.3f, 0.3f}, cell, reach, ring, false, 3);
        list.AddGlyph({5, 5, 10, 10}, {0.1f, 0.1f, 0.2f, 0.2f}, Color::WHITE, 3);
        if (c.between.width > 0) list.AddRect(c.between, Color::RED);
        if (c.clipSecond) list.SetClip({0, 0, 500, 500});
        // Twice the first outline's reach, so a joined batch shows that reach is kept per vertex.
        list.AddGlyphOutline(c.second, {0, 0, 0.3f, 0.3f}, cell, reach * 2.0f, c.secondRing, c.secondFiltered,
                             3);
        list.AddGlyph({c.second.x + 5, 5, 10, 10}, {0.1f, 0.1f, 0.2f, 0.2f}, Color::GREEN, 3);
        const auto b = list.batches();
        const auto v = list.vertices();
        ASSERT_EQ(v.size(), c.between.width > 0 ? 30u : 24u);
        if (c.joins) {
            // Joining changes the vertex order: the second outline goes in at 6 to 11, behind the
            // first one, and everything drawn since moves up by six to start at 12.
            ASSERT_EQ(b.size(), 2u);
            EXPECT_TRUE(b[0].outlined);
            EXPECT_EQ(b[0].count, 12);
            EXPECT_FALSE(b[1].outlined);
            EXPECT_EQ(b[1].first, 12);
            // Each outline keeps its own reach and cell; the letters, moved along, their colours.
            EXPECT_EQ(v[0].reach, reach);
            EXPECT_EQ(v[6].reach, reach * 2.0f);
            EXPECT_EQ(v[6].position, glm::vec2(c.second.x, c.second.y));
            EXPECT_EQ(v[11].color, cell);
            EXPECT_EQ(v[12].color, Color::WHITE.ToVec4());
            EXPECT_EQ(v.back().color, Color::GREEN.ToVec4());
        } else {
            ASSERT_EQ(b.size(), 4u);
            EXPECT_TRUE(b[0].outlined);
            EXPECT_FALSE(b[1].outlined);
            EXPECT_TRUE(b[2].outlined);
            EXPECT_EQ(b[2].filtered, c.secondFiltered);
            EXPECT_EQ(b[2].outline, c.secondRing);
            EXPECT_EQ(b[2].count, 6);
            EXPECT_FALSE(b[3].outlined);
            // The second outline starts at vertex 12, or at 18 when a rect was drawn in between,
            // so its place is read from the batch.
            EXPECT_EQ(v[static_cast<std::size_t>(b[2].first)].position, glm::vec2(c.second.x, c.second.y));
        }
        int total = 0;
        // Batches must follow each other without gap or overlap. If an insertion failed to move
        // the start of the later batches, it would show here.
        for (const auto& batch : b) {
            EXPECT_EQ(batch.first, total);
            total += batch.count;
        }
        EXPECT_EQ(total, static_cast<int>(v.size()));
    }
}

// A canvas of 720 x 1280: the band at the bottom that opaque plain rects cover edge to edge.
TEST(UiDrawListTest, OpaqueRectsAcrossTheBottomEdgeMarkTheRowsTheyCover) {
    struct Rect {
        UiRect r;
        Color c;
        int texture;
    };
    const Color opaque{0.9f, 0.9f, 0.95f, 1.0f};
    struct Case {
        const char* name;
        std::vector<Rect> rects;
        bool clipped;
        // The y from which every row down to the canvas bottom is covered; 1280 means that none
        // is.
        float want;
    };
    // The banner reaches 1180 + 100 = 1280, so it counts from 1180. The line ends at 1176 + 4 =
    // 1180 and extends the band only if the banner is already there; added first, it touches no
    // covered row and is not looked at again. Overshooting is fine, as with x -10 to 730 and y up
    // to 1290, but starting at x 1 or having an alpha of 0.99 is not.
    const Case cases[] = {
        {"a banner", {{{0, 1180, 720, 100}, opaque, 0}}, false, 1180},
        {"a banner and the line on its top",
         {{{0, 1180, 720, 100}, opaque, 0}, {{0, 1176, 720, 4}, opaque, 0}},
         false,
         1176},
        {"the line first: only the banner counts",
         {{{0, 1176, 720, 4}, opaque, 0}, {{0, 1180, 720, 100}, opaque, 0}},
         false,
         1180},
        {"wider than the canvas", {{{-10, 1200, 740, 90}, opaque, 0}}, false, 1200},
        {"translucent", {{{0, 1180, 720, 100}, Color{1, 1, 1, 0.99f}, 0}}, false, 1280},
        {"short of an edge", {{{1, 1180, 719, 100}, opaque, 0}}, false, 1280},
        {"above the bottom edge", {{{0, 1000, 720, 100}, opaque, 0}}, false, 1280},
        {"an image of its own texture", {{{0, 1180, 720, 100}, opaque, 5}}, false, 1280},
        {"under a clip", {{{0, 1180, 720, 100}, opaque, 0}}, true, 1280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList list;
        list.SetSolidTexel(3, {0.9f, 0.9f});
        // The clip is the whole canvas and cuts nothing off, yet a rect drawn under any clip is
        // expected not to count.
        if (c.clipped) list.SetClip({0, 0, 720, 1280});
        for (const Rect& r : c.rects) {
            UiImage image;
            image.rect = r.r;
            image.color = r.c;
            image.texture = r.texture;
            list.AddImage(image);
        }
        EXPECT_EQ(list.coveredFromRow(), c.want);
        list.Clear();
        EXPECT_EQ(list.coveredFromRow(), 1280.0f) << "a new frame starts uncovered";
    }
}

TEST(UiDrawListTest, AFullListDropsTheRestAndSaysSoOnce) {
    // Room for 12 vertices is two rects. The third and fourth each need six more and are dropped
    // whole, with one error logged for both.
    UiDrawList list(12, 4);
    platform::LogCapture log;
    for (int i = 0; i < 4; ++i)
        list.AddRect({0, 0, 1, 1}, Color::WHITE);
    EXPECT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    // A width of 0 is refused, so the width stays at its starting value of 720.
    list.SetCanvasSize(0, 100);
    EXPECT_EQ(list.canvasWidth(), 720.0f) << "an unusable canvas size is refused";
}

} // namespace
