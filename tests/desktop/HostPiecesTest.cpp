// The host's small pieces: pointer positions in framebuffer pixels, the background rule's state, the
// screenshot moments, and the connection.
#include <gtest/gtest.h>

#include "app/desktop/BackgroundState.h"
#include "app/desktop/DesktopServices.h"
#include "app/desktop/GlfwWindow.h"
#include "app/desktop/ScreenshotSchedule.h"

namespace desktop {
namespace {

TEST(HostPiecesTest, PointerPositionsBecomeFramebufferPixelsFromTheBottomLeft) {
    struct Case {
        double x, y;
        int ww, wh, fw, fh;
        float ex, ey;
    };
    const Case cases[] = {
        {0, 0, 540, 960, 540, 960, 0, 960},         // top left of the window
        {540, 960, 540, 960, 540, 960, 540, 0},     // bottom right
        {270, 480, 540, 960, 1080, 1920, 540, 960}, // HiDPI: twice the pixels
        {100, 100, 540, 960, 810, 1440, 150, 1290}, // a 1.5 scale
        {10, 10, 0, 0, 540, 960, 0, 0},             // a window of no size yet
    };
    for (const Case& c : cases) {
        const glm::vec2 p = GlfwWindow::ToFramebuffer(c.x, c.y, c.ww, c.wh, c.fw, c.fh);
        EXPECT_FLOAT_EQ(p.x, c.ex) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.ey) << c.x << "," << c.y;
    }
}

TEST(HostPiecesTest, TheGameHearsOnlyChangesOfTheBackgroundState) {
    using R = BackgroundState::Reason;
    BackgroundState s;
    s.Arm();
    EXPECT_TRUE(s.Set(R::Unfocused, true));   // focus lost: to the background
    EXPECT_FALSE(s.Set(R::Iconified, true));  // iconified as well: no news
    EXPECT_FALSE(s.Set(R::Unfocused, false)); // focus back, still iconified
    EXPECT_TRUE(s.inBackground());
    EXPECT_TRUE(s.Set(R::Iconified, false)); // restored: to the foreground
    EXPECT_FALSE(s.inBackground());
    EXPECT_TRUE(s.ToggleEscape());
    EXPECT_TRUE(s.inBackground());
    EXPECT_FALSE(s.Set(R::Unfocused, true));
    EXPECT_FALSE(s.ToggleEscape()); // still unfocused
    EXPECT_TRUE(s.Set(R::Unfocused, false));
    EXPECT_FALSE(s.Set(R::Unfocused, false)); // a repeat is no change
}

// A bare X server's start-up: the focus goes and comes back before the player has seen the window.
TEST(HostPiecesTest, ChangesCountOnlyOnceTheWindowWasShownAndFocused) {
    using R = BackgroundState::Reason;
    BackgroundState s;
    EXPECT_FALSE(s.Set(R::Unfocused, true));
    EXPECT_FALSE(s.Set(R::Iconified, true));
    EXPECT_FALSE(s.inBackground());
    EXPECT_FALSE(s.ToggleEscape());
    // Focused (or used) once: the app starts from the foreground and the next loss counts.
    s.Arm();
    EXPECT_FALSE(s.inBackground());
    EXPECT_FALSE(s.Set(R::Unfocused, false));
    EXPECT_TRUE(s.Set(R::Unfocused, true));
    s.Arm();
    EXPECT_TRUE(s.inBackground());
    EXPECT_TRUE(s.Set(R::Unfocused, false));
}

TEST(HostPiecesTest, ScreenshotMomentsFallIntoTheFrameThatReachesThem) {
    ScreenshotSchedule s({0.0, 1.0, 1.005, 1.01, 3.0}, "/out");
    std::vector<std::pair<long, std::string>> taken;
    for (long f = 0; f < 400 && !s.done(); ++f) {
        const double before = f / 60.0, after = (f + 1) / 60.0;
        if (!s.DueThisFrame(before, after)) continue;
        for (const std::string& p : s.TakeDue(after))
            taken.emplace_back(f, p);
    }
    const std::vector<std::pair<long, std::string>> expected = {
        {0, "/out/quillfen-0s.png"},
        {59, "/out/quillfen-1s.png"},
        // 1.005 s and 1.01 s are reached by the same frame and share its picture.
        {60, "/out/quillfen-1.005s.png"},
        {60, "/out/quillfen-1.01s.png"},
        {179, "/out/quillfen-3s.png"},
    };
    EXPECT_EQ(taken, expected);
    EXPECT_FALSE(s.DueThisFrame(10.0, 11.0));
}

TEST(HostPiecesTest, OfflineMeansNoConnection) {
    EXPECT_TRUE(DesktopServices(false).reachability.IsConnected());
    EXPECT_FALSE(DesktopServices(true).reachability.IsConnected());
}

} // namespace
} // namespace desktop
