// A canvas with a landscape arrangement: the screens wider than tall take the landscape reference and
// every element its landscape placement, shown or hidden; turning back restores portrait, changes made
// meanwhile included, and elements made after a turn take the orientation on their first layout.
#include <gtest/gtest.h>

#include "UiTestCanvas.h"

using namespace platform;

namespace {

const RectTransform::Placement LANDSCAPE{
    {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-100.0f, -60.0f}, {160.0f, 80.0f}};

struct TurnCase {
    const char* name;
    int width, height;
    bool landscape;
    // Pixels per canvas unit, the reference of that orientation fitted inside the screen.
    float scale;
};

TEST(UiCanvasTurnTest, TheOrientationPicksTheReferenceAndThePlacements) {
    const TurnCase cases[] = {
        {"portrait phone", 390, 844, false, 390.0f / 720.0f},
        // The portrait column would give it 390 / 1280.
        {"landscape phone", 844, 390, true, 390.0f / 720.0f},
        {"16:9 window", 1280, 720, true, 1.0f},
        {"square stays portrait", 800, 800, false, 800.0f / 1280.0f},
        {"portrait tablet", 768, 1024, false, 1024.0f / 1280.0f},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::UiTestCanvas ui(c.width, c.height);
        ui.canvas->landscapeReferenceSize = {1280.0f, 720.0f};
        RectTransform* shown = ui.Element("shown", nullptr, {0.0f, 100.0f}, {200.0f, 100.0f});
        shown->SetLandscapePlacement(LANDSCAPE);
        RectTransform* hidden = ui.Element("hidden", nullptr, {0.0f, -100.0f}, {200.0f, 100.0f});
        hidden->SetLandscapePlacement(LANDSCAPE);
        hidden->node().SetActive(false);
        RectTransform* single = ui.Element("single", nullptr, {10.0f, 20.0f}, {30.0f, 40.0f});
        ui.Frame();
        EXPECT_EQ(ui.canvas->landscape(), c.landscape);
        EXPECT_NEAR(ui.canvas->scale(), c.scale, 1e-4f);
        for (RectTransform* r : {shown, hidden}) {
            EXPECT_EQ(r->anchorMin, c.landscape ? LANDSCAPE.anchorMin : glm::vec2(0.5f)) << r->node().name();
            EXPECT_EQ(r->anchoredPosition.x, c.landscape ? -100.0f : 0.0f) << r->node().name();
        }
        EXPECT_EQ(single->anchoredPosition, glm::vec2(10.0f, 20.0f));
    }
}

TEST(UiCanvasTurnTest, TurningBackRestoresPortraitWithWhatChangedMeanwhile) {
    uitest::UiTestCanvas ui(390, 844);
    ui.canvas->landscapeReferenceSize = {1280.0f, 720.0f};
    RectTransform* button = ui.Element("button", nullptr, {0.0f, 100.0f}, {200.0f, 100.0f});
    button->SetLandscapePlacement(LANDSCAPE);
    ui.Frame();
    // Moved in portrait (a refusal's shake, a slide), then turned.
    button->anchoredPosition.x = 12.0f;
    const int before = button->turns();
    ui.engine.screen().width = 844;
    ui.engine.screen().height = 390;
    ui.Frame();
    EXPECT_TRUE(ui.canvas->landscape());
    EXPECT_GT(button->turns(), before);
    EXPECT_EQ(button->anchoredPosition, LANDSCAPE.anchoredPosition);
    const CanvasRect screen{{0.0f, 0.0f}, ui.canvas->scaling().screenSize};
    EXPECT_TRUE(button->lastFrame().world().Inside(screen));
    EXPECT_NEAR(button->lastFrame().world().max.x, screen.max.x - 20.0f, 1e-3f);

    // An element made while landscape takes its landscape placement at once; laid out, a plain one is
    // marked landscape too, so a placement given later lands where it should.
    RectTransform* late = ui.Element("late", nullptr, {0.0f, 0.0f}, {50.0f, 50.0f});
    ui.Frame();
    late->SetLandscapePlacement(LANDSCAPE);
    EXPECT_EQ(late->anchoredPosition, LANDSCAPE.anchoredPosition);

    ui.engine.screen().width = 390;
    ui.engine.screen().height = 844;
    ui.Frame();
    EXPECT_FALSE(ui.canvas->landscape());
    EXPECT_EQ(ui.canvas->turns(), 2);
    EXPECT_EQ(button->anchoredPosition, glm::vec2(12.0f, 100.0f));
    EXPECT_EQ(late->anchoredPosition, glm::vec2(0.0f, 0.0f));
}

TEST(UiCanvasTurnTest, WithoutALandscapeReferenceAWideScreenKeepsThePortraitOne) {
    uitest::UiTestCanvas ui(1280, 720);
    RectTransform* button = ui.Element("button", nullptr, {0.0f, 100.0f}, {200.0f, 100.0f});
    button->SetLandscapePlacement(LANDSCAPE);
    ui.Frame();
    EXPECT_FALSE(ui.canvas->landscape());
    EXPECT_NEAR(ui.canvas->scale(), 720.0f / 1280.0f, 1e-4f);
    EXPECT_EQ(button->anchoredPosition, glm::vec2(0.0f, 100.0f));
}

} // namespace
