// What the canvas draws: hierarchy order, group alpha multiplying, image fills, real-time cross-fades,
// the letterbox clip, and frames that allocate nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestCanvas.h"
#include "platform/ui/UiGroupAlpha.h"
#include "platform/ui/UiImageView.h"
#include "support/AllocationCount.h"

using namespace platform;

namespace {

// Runs whole canvas frames and checks the draw list they leave in the test canvas. `Image` adds an
// element with an image component; a test then sets fields, calls `Frame` and reads vertices or
// batches. The list reflects the latest frame, so a changed field shows only after another
// `Frame`. Cross-fades are the exception in what is read: they are checked on the components as
// frames pass. The letterbox test builds its own canvas because it needs a landscape screen.
class UiDrawTest : public ::testing::Test {
protected:
    UiImageView* Image(const std::string& name, Node* parent, glm::vec2 pos, glm::vec2 size, Color color) {
        auto* image = ui.Element(name, parent, pos, size)->node().AddComponent<UiImageView>();
        image->color = color;
        return image;
    }
    // The vertices' x and y extent in the draw list (top-left origin, y down).
    static CanvasRect Extent(std::span<const UiVertex> v) {
        // Starts inside out, so the first vertex replaces both corners. An empty span would return
        // this inverted rect.
        CanvasRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const UiVertex& x : v) {
            r.min = glm::min(r.min, x.position);
            r.max = glm::max(r.max, x.position);
        }
        return r;
    }
    // A view into the list's own storage, so it is fetched again after each frame instead of being
    // kept.
    std::span<const UiVertex> Vertices() const { return ui.target.list.vertices(); }

    uitest::UiTestCanvas ui;
};

TEST_F(UiDrawTest, DrawsInHierarchyOrderLaterSiblingsOnTop) {
    UiImageView* back = Image("back", nullptr, {}, {400, 400}, Color::RED);
    Image("child", &back->node(), {}, {100, 100}, Color::GREEN);
    Image("front", nullptr, {}, {200, 200}, Color::BLUE);
    ui.Frame();
    // Each image is two triangles, six vertices, so the three images start at 0, 6 and 12. The
    // child comes right after its parent and before the parent's next sibling.
    ASSERT_EQ(Vertices().size(), 18u);
    EXPECT_EQ(Vertices()[0].color, Color::RED.ToVec4());
    EXPECT_EQ(Vertices()[6].color, Color::GREEN.ToVec4());
    EXPECT_EQ(Vertices()[12].color, Color::BLUE.ToVec4());
    EXPECT_EQ(ui.canvas->drawnGraphics(), 3);
}

TEST_F(UiDrawTest, GroupAlphaMultipliesDownTheTree) {
    auto* outer = ui.Element("outer", nullptr, {}, {600, 600});
    outer->node().AddComponent<UiGroupAlpha>()->alpha = 0.5f;
    auto* inner = ui.Element("inner", &outer->node(), {}, {400, 400});
    inner->node().AddComponent<UiGroupAlpha>()->alpha = 0.5f;
    Image("image", &inner->node(), {}, {100, 100}, Color::WHITE.WithAlpha(0.8f));
    Image("beside", &outer->node(), {200, 0}, {100, 100}, Color::WHITE);
    ui.Frame();
    ASSERT_EQ(Vertices().size(), 12u);
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. The image beside the
    // inner group meets only the outer one and gets 0.5.
    EXPECT_NEAR(Vertices()[0].color.w, 0.2f, 1e-5f);
    EXPECT_NEAR(Vertices()[6].color.w, 0.5f, 1e-5f);
}

TEST_F(UiDrawTest, ImagesPassTheirFillToTheDrawList) {
    struct FillCase {
        UiFillMethod method;
        float amount;
        int origin;
        // Expected extent in the list, for a 200 x 100 image whose top left is at (260, 590).
        CanvasRect extent;
    };
    // The method None ignores the amount. A horizontal fill of 0.25 keeps 50 of 200 units, at the
    // left for origin 0 and at the right for origin 1. A vertical fill from origin 0 keeps the
    // bottom, which is the larger y in the list.
    const FillCase cases[] = {
        {UiFillMethod::None, 0.3f, 0, {{260, 590}, {460, 690}}},
        {UiFillMethod::Horizontal, 0.25f, 0, {{260, 590}, {310, 690}}},
        {UiFillMethod::Horizontal, 0.25f, 1, {{410, 590}, {460, 690}}},
        {UiFillMethod::Vertical, 0.5f, 0, {{260, 640}, {460, 690}}},
        {UiFillMethod::Vertical, 1.0f, 1, {{260, 590}, {460, 690}}},
    };
    UiImageView* bar = Image("bar", nullptr, {}, {200, 100}, Color::WHITE);
    for (const FillCase& c : cases) {
        bar->fillMethod = c.method;
        bar->fillAmount = c.amount;
        bar->fillOrigin = c.origin;
        ui.Frame();
        const CanvasRect r = Extent(Vertices());
        EXPECT_NEAR(r.min.x, c.extent.min.x, 1e-3f) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(r.max.x, c.extent.max.x, 1e-3f) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(r.min.y, c.extent.min.y, 1e-3f) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(r.max.y, c.extent.max.y, 1e-3f) << static_cast<int>(c.method) << " " << c.amount;
    }
    bar->fillMethod = UiFillMethod::Radial360;
    bar->fillAmount = 0.0f;
    ui.Frame();
    // An image filled to nothing adds no vertices at all, not a degenerate shape.
    EXPECT_TRUE(ui.target.list.empty());
}

TEST_F(UiDrawTest, CrossFadesRunInRealTimeWhileTheGameClockIsStopped) {
    UiImageView* fade = Image("fade", nullptr, {}, {720, 1280}, Color::BLACK);
    auto* panel = ui.Element("panel", nullptr, {}, {100, 100});
    auto* group = panel->node().AddComponent<UiGroupAlpha>();
    // Stops the game clock, so progress in the frames below can only come from real time.
    ui.engine.clock().SetTimeScale(0.0f);
    UiCanvas::CrossFadeAlpha(*fade, 0.0f, 0.5f);
    UiCanvas::CrossFadeAlpha(*group, 0.0f, 1.0f);
    for (int i = 0; i < 15; ++i)
        ui.Frame();
    // Fifteen frames at 60 a second are 0.25 s: half of the 0.5 s fade, and a quarter of the
    // group's 1 s fade, which leaves it at 0.75.
    EXPECT_NEAR(fade->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(group->alpha, 0.75f, 0.02f);
    // The fade keeps its own alpha on the image and leaves the colour as it was set.
    EXPECT_EQ(fade->color.r, 0.0f);
    for (int i = 0; i < 45; ++i)
        ui.Frame();
    EXPECT_EQ(fade->alpha(), 0.0f);
    EXPECT_FALSE(fade->fading());
    EXPECT_NEAR(group->alpha, 0.0f, 0.02f);

    // A fade of 0 s is done at once.
    UiCanvas::CrossFadeAlpha(*fade, 1.0f, 0.0f);
    // No frame runs in between, so the zero-length fade has to take effect inside the call.
    EXPECT_EQ(fade->alpha(), 1.0f);
}

TEST(UiLetterboxTest, DrawingIsClippedToTheReference) {
    uitest::UiTestCanvas ui(1280, 720);
    ui.canvas->scaleMode = UiScaleMode::Letterbox;
    auto* image = ui.Element("wide", nullptr, {}, {2000, 100})->node().AddComponent<UiImageView>();
    (void)image;
    ui.Frame();
    ASSERT_EQ(ui.target.list.batches().size(), 1u);
    const UiBatch& b = ui.target.list.batches()[0];
    EXPECT_TRUE(b.clipped);
    EXPECT_NEAR(b.clip.width, 720.0f, 1e-3f);
    // The 720 x 1280 reference fits a 720-pixel height at scale 0.5625, which makes the screen
    // 1280 / 0.5625, about 2275.6 units wide. The clip is centred in that: (2275.6 - 720) / 2,
    // about 777.8. The 2000-wide image reaches past it on both sides.
    EXPECT_NEAR(b.clip.x, 0.5f * (1280.0f / 0.5625f - 720.0f), 1e-2f);
}

TEST_F(UiDrawTest, AShownFrameAllocatesNothing) {
    for (int i = 0; i < 40; ++i) {
        UiImageView* img =
            Image("cell" + std::to_string(i), nullptr, {float(i), 0.0f}, {50, 50}, Color::WHITE);
        img->fillMethod = i % 2 ? UiFillMethod::Radial360 : UiFillMethod::Horizontal;
        img->fillAmount = 0.6f;
    }
    // Two frames before counting let buffers grow to their working size; only steady frames are
    // measured.
    ui.Frame();
    ui.Frame();
    testsupport::AllocationCount count;
    for (int i = 0; i < 10; ++i) {
        // The tap brings pointer routing into the measured frames as well as drawing.
        ui.engine.input().Tap(ui.Screen({360.0f, 640.0f}));
        ui.Frame();
    }
    EXPECT_EQ(count.count(), 0);
}

} // namespace
