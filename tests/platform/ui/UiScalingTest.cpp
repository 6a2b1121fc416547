// Canvas scaling: the whole 720 x 1280 layout shows on portrait phones from 9:16 to 9:21 and on a wide
// desktop window, with anchored elements following the screen's edges.
#include <gtest/gtest.h>

#include "UiTestCanvas.h"

using namespace platform;

namespace {

// Checks how a 720 x 1280 reference canvas is fitted to screens of other shapes. The first tests
// call UiScaling::Compute directly and compare its scale, root rectangle and flags with values
// worked out by hand. The later ones run a UiTestCanvas for a frame, so that layout, draw list and
// point mapping are checked against the scaling the canvas itself arrived at.
struct ScreenCase {
    int width, height;
    float scale;
    glm::vec2 canvasSize;
};

TEST(UiScalingTest, FitsTheReferenceInsideTheScreen) {
    // The expected scale is the smaller of width / 720 and height / 1280, and the canvas is the
    // screen divided by it. At 1080 x 2520 that is min(1.5, 1.97) = 1.5, giving 2520 / 1.5 = 1680
    // units of height.
    const ScreenCase cases[] = {
        {540, 960, 0.75f, {720.0f, 1280.0f}},
        {1080, 1920, 1.5f, {720.0f, 1280.0f}},
        {1080, 2520, 1.5f, {720.0f, 1680.0f}},
        {1280, 720, 0.5625f, {1280.0f / 0.5625f, 1280.0f}},
    };
    for (const ScreenCase& c : cases) {
        const UiScaling s = UiScaling::Compute({static_cast<float>(c.width), static_cast<float>(c.height)},
                                               {}, {720.0f, 1280.0f}, UiScaleMode::Expand);
        EXPECT_NEAR(s.scale, c.scale, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(s.root.width(), c.canvasSize.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(s.root.height(), c.canvasSize.y, 1e-2f) << c.width << "x" << c.height;
        EXPECT_FALSE(s.clip);
    }
}

TEST(UiScalingTest, LetterboxKeepsTheReferenceCentredAndClipped) {
    const UiScaling s = UiScaling::Compute({1280.0f, 720.0f}, {}, {720.0f, 1280.0f}, UiScaleMode::Letterbox);
    EXPECT_TRUE(s.clip);
    EXPECT_NEAR(s.root.width(), 720.0f, 1e-3f);
    // Height sets the scale, 720 / 1280 = 0.5625, so the screen is about 2275.6 units wide and the
    // 720-unit root has its centre near 1137.8.
    EXPECT_NEAR(s.root.center().x, 0.5f * 1280.0f / 0.5625f, 1e-2f);
}

TEST(UiScalingTest, SafeAreaShrinksTheScaleAndHoldsTheCanvas) {
    // A notch takes 120 px off the top of a 1080 x 2400 phone.
    const UiScaling s = UiScaling::Compute({1080.0f, 2400.0f}, {{0.0f, 0.0f}, {1080.0f, 2280.0f}},
                                           {720.0f, 1280.0f}, UiScaleMode::Expand);
    // Width still decides: 1080 / 720 = 1.5 is below 2280 / 1280 = 1.78. The root ends at 2280 /
    // 1.5 = 1520 units, while screenSize still counts the notch, 2400 / 1.5 = 1600.
    EXPECT_NEAR(s.scale, 1.5f, 1e-4f);
    EXPECT_NEAR(s.root.max.y * s.scale, 2280.0f, 1e-2f);
    EXPECT_NEAR(s.screenSize.y, 1600.0f, 1e-2f);
}

TEST(UiScalingTest, AnUnusableScreenFallsBackToTheReference) {
    const UiScaling s = UiScaling::Compute({0.0f, 0.0f}, {}, {720.0f, 1280.0f}, UiScaleMode::Expand);
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(s.scale, 1.0f);
    EXPECT_NEAR(s.root.width(), 720.0f, 1e-3f);
}

// A menu laid out for 720 x 1280: a top bar, corner buttons, a centred panel, a bottom band, a background.
TEST(UiScalingTest, ReferenceLayoutStaysOnScreenAtEverySize) {
    const int sizes[][2] = {{540, 960}, {1080, 1920}, {1080, 2520}, {1280, 720}, {2560, 1080}};
    for (const auto& size : sizes) {
        uitest::UiTestCanvas ui(size[0], size[1]);
        std::vector<RectTransform*> elements;
        auto* bar = ui.Element("bar", nullptr, {0.0f, -60.0f}, {0.0f, 120.0f}, {0.5f, 1.0f});
        // Anchored to both top corners with a size delta of 0 in x, the bar is as wide as its
        // parent; 120 high and centred 60 below the top, it just touches the edge.
        bar->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        elements.push_back(bar);
        elements.push_back(ui.Element("settings", nullptr, {-70.0f, -70.0f}, {100.0f, 100.0f}, {1.0f, 1.0f}));
        elements.push_back(ui.Element("share", nullptr, {70.0f, 70.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}));
        elements.push_back(ui.Element("panel", nullptr, {0.0f, 0.0f}, {680.0f, 900.0f}));
        auto* band = ui.Element("band", nullptr, {0.0f, 100.0f}, {700.0f, 160.0f}, {0.5f, 0.0f});
        elements.push_back(band);
        auto* background = ui.Element("background", nullptr, {}, {});
        background->StretchToParent();
        elements.push_back(background);
        ui.Frame();

        const UiScaling& s = ui.canvas->scaling();
        const CanvasRect screen{{0.0f, 0.0f}, s.screenSize};
        for (const RectTransform* e : elements)
            EXPECT_TRUE(e->worldRect().Inside(screen))
                << e->node().name() << " at " << size[0] << "x" << size[1];
        EXPECT_NEAR(background->worldRect().width(), s.screenSize.x, 1e-2f);
        // The draw list covers the screen in canvas units.
        EXPECT_NEAR(ui.target.list.canvasWidth() * s.scale, static_cast<float>(size[0]), 0.5f);
        EXPECT_NEAR(ui.target.list.canvasHeight() * s.scale, static_cast<float>(size[1]), 0.5f);
    }
}

TEST(UiScalingTest, ScreenPointsMapToCanvasPoints) {
    uitest::UiTestCanvas ui(1080, 1920);
    ui.Frame();
    // The scale is 1080 / 720 = 1.5 here, so the pixel maps to 540 / 1.5 = 360 and 960 / 1.5 =
    // 640.
    const glm::vec2 p = ui.canvas->ScreenToCanvas({540.0f, 960.0f});
    EXPECT_NEAR(p.x, 360.0f, 1e-3f);
    EXPECT_NEAR(p.y, 640.0f, 1e-3f);
    EXPECT_NEAR(ui.canvas->CanvasToScreen(p).x, 540.0f, 1e-3f);
}

} // namespace
