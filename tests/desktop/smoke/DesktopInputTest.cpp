// The host's input in a real window: the start menu's play button starts a run without steering it, the
// space bar taps the middle of the screen, and Escape, focus loss or iconifying send a run in play to the
// background (the game pauses itself after its first second).
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cstdlib>

#include "app/desktop/DesktopApp.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "tests/desktop/smoke/WindowPresses.h"
#include "ui/ShapeSelector.h"

namespace desktop {
namespace {

class DesktopInputTest : public window::Session<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BeginSession("desktop-input"));
        DesktopOptions o;
        o.dataDir = m_dir;
        // Fixed steps: the frames below are game time, however slowly they are drawn.
        o.exitAfter = 1000.0;
        ASSERT_NO_FATAL_FAILURE(Open(o));
        Frames(2);
    }

    glm::vec2 Centre() {
        const platform::Screen& s = engine().screen();
        return {0.5f * static_cast<float>(s.width), 0.5f * static_cast<float>(s.height)};
    }
    // The start menu's play button sits in the middle of the window; the run starts at full black.
    void StartRunFromTitle() {
        Tap(Centre());
        for (int i = 0; i < 60 && controller().intro.isShowingIntro; ++i)
            Frames(1);
        ASSERT_FALSE(controller().intro.isShowingIntro);
    }
    Controller& controller() { return m_app->game().controller(); }
    float timeScale() { return engine().clock().timeScale(); }
};

TEST_F(DesktopInputTest, ThePlayButtonStartsARunOfTheShownModeAtFullBlackAndTheRunNeverSeesTheTap) {
    ASSERT_TRUE(controller().intro.isShowingIntro);
    Game::userData().endlessMode = false;
    Tap(Centre());
    Frames(1);
    // The touch went to the button, not to the run; the run waits for the fade.
    EXPECT_FALSE(engine().input().GetMouseButtonDown(0));
    EXPECT_TRUE(controller().intro.isShowingIntro);
    Frames(30);
    EXPECT_FALSE(controller().intro.isShowingIntro);
    EXPECT_FALSE(Game::userData().endlessMode);
}

// A finger on the shape carousel drags it (and never reaches the run); let go, it settles on a cell.
TEST_F(DesktopInputTest, DraggingTheCarouselSelectsAnotherShape) {
    ShapeSelector& carousel = *m_app->game().hub().shapeSelector;
    ASSERT_EQ(carousel.selectedCell(), 0);
    const platform::CanvasRect r =
        carousel.node().GetComponent<platform::RectTransform>()->lastFrame().world();
    platform::UiCanvas& canvas = *m_app->game().hub().screens.canvas;
    glm::vec2 p = canvas.CanvasToScreen(0.5f * (r.min + r.max));
    m_app->OnPointerDown(p);
    Frames(1);
    for (int i = 0; i < 20; ++i) {
        p.x -= 12.0f;
        m_app->OnPointerMove(p);
        Frames(1);
        EXPECT_FALSE(engine().input().GetMouseButton(0));
    }
    m_app->OnPointerUp(p);
    Frames(120);
    EXPECT_GT(carousel.selectedCell(), 0);
    const float target = -carousel.cells[static_cast<std::size_t>(carousel.selectedCell())].localX;
    EXPECT_NEAR(carousel.containerX, target, 1.0f);
    EXPECT_TRUE(controller().intro.isShowingIntro);
}

TEST_F(DesktopInputTest, PointerAndSpaceBarReachTheRunAsTouches) {
    StartRunFromTitle();
    const glm::vec2 p{100.0f, 700.0f};
    m_app->OnPointerDown(p);
    Frames(1);
    EXPECT_TRUE(engine().input().GetMouseButtonDown(0));
    EXPECT_EQ(engine().input().mousePosition(), p);
    m_app->OnPointerUp(p);
    Frames(1);
    EXPECT_TRUE(engine().input().GetMouseButtonUp(0));

    m_app->OnKey(GLFW_KEY_SPACE, true);
    m_app->OnKey(GLFW_KEY_SPACE, false);
    Frames(1);
    EXPECT_TRUE(engine().input().GetMouseButtonDown(0));
    EXPECT_EQ(engine().input().mousePosition(), Centre());
    EXPECT_TRUE(engine().input().GetKeyDown(platform::Key::Space));
}

TEST_F(DesktopInputTest, EscapeFocusLossAndIconifyPauseARunInPlay) {
    struct Case {
        const char* what;
        void (*leave)(DesktopApp&);
        void (*comeBack)(DesktopApp&);
    };
    const Case cases[] = {
        {"escape", [](DesktopApp& a) { a.OnKey(GLFW_KEY_ESCAPE, true); },
         [](DesktopApp& a) { a.OnKey(GLFW_KEY_ESCAPE, true); }},
        {"focus", [](DesktopApp& a) { a.OnFocused(false); }, [](DesktopApp& a) { a.OnFocused(true); }},
        {"iconify", [](DesktopApp& a) { a.OnIconified(true); }, [](DesktopApp& a) { a.OnIconified(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // An endless run (the tutorial of level 1 is never paused) whose first straight outlasts the
        // first second, so it lives without a tap.
        Game::userData().endlessMode = true;
        controller().settings.firstPathLenght = 40.0f;
        StartRunFromTitle();
        // In the first second of play the game does not pause.
        c.leave(*m_app);
        c.comeBack(*m_app);
        EXPECT_EQ(timeScale(), 1.0f);
        Frames(90);
        c.leave(*m_app);
        EXPECT_EQ(timeScale(), 0.0f);
        // Coming back does not resume by itself: the player presses resume.
        c.comeBack(*m_app);
        Frames(1);
        EXPECT_EQ(timeScale(), 0.0f);
    }
}

TEST_F(DesktopInputTest, ANewFramebufferSizeIsTheEnginesScreen) {
    m_app->OnFramebufferResized(600, 1000);
    EXPECT_EQ(engine().screen().width, 600);
    EXPECT_EQ(engine().screen().height, 1000);
    Frames(1);
}

} // namespace
} // namespace desktop
