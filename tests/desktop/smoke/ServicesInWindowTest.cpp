// The game services in a real window: the start menu's achievements button opens the achievements panel
// over the menu, with an achievement earned in an earlier session shown as earned; its back button closes
// it. QF_SCREEN_SHOTS=<dir> keeps the picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/desktop/DesktopApp.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiText.h"
#include "scene/GameScene.h"
#include "tests/desktop/smoke/WindowPresses.h"
#include "ui/GameServicesPanels.h"
#include "ui/UIManager.h"

namespace desktop {
namespace {

// Runs the desktop app in a real window over a temporary folder whose saved preferences already
// hold one earned achievement, and drives it by tapping. Frames run until 0.5 s on the engine
// clock first, because a tap aims at the rect as last drawn. The panel is then opened and frames
// run to 1.1 s, past the screenshot due at 1.0 s, so the picture shows the open panel.
TEST(ServicesInWindowTest, TheAchievementsButtonOpensThePanelWithTheEarnedAchievement) {
    platform::SetLogQuiet(true);
    // Set before the app exists, since OpenAL Soft takes its driver choice from the environment;
    // the null driver needs no sound device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string root = window::MakeSessionDir("desktop-services");
    ASSERT_FALSE(root.empty());
    const char* keep = std::getenv("QF_SCREEN_SHOTS");
    // An unset or empty variable puts the pictures under root, where they are deleted with it at
    // the end.
    const std::string shots = keep && *keep ? std::string(keep) + "/services" : root + "/shots";
    std::filesystem::create_directories(root + "/data");
    // A player who reached level 5 in an earlier session.
    std::ofstream(root + "/data/prefs.json")
        << R"({"ints":{"gameservices.achievement.quillfen.achievement.level_5":1}})";
    {
        DesktopOptions o;
        o.dataDir = root + "/data";
        o.outDir = shots;
        o.noAds = true;
        o.screenshotAt = {1.0};
        o.exitAfter = 1000.0;
        DesktopApp app(o, std::chrono::steady_clock::now());
        ASSERT_EQ(app.Start(), EXIT_OK);
        platform::UiCanvas& canvas = *app.game().hub().screens.canvas;
        auto tap = [&](platform::Node& node) { window::Tap(app, window::CentreOf(canvas, node)); };
        while (app.game().engine().clock().realtime() < 0.5)
            ASSERT_TRUE(app.RunFrame());
        platform::Node* button = app.game().hub().ui->startPanel->FindDeep("Achievements");
        ASSERT_NE(button, nullptr);
        tap(*button);
        while (app.game().engine().clock().realtime() < 1.1)
            ASSERT_TRUE(app.RunFrame());
        GameServicesPanels& panels = *app.game().hub().screens.servicesPanels;
        ASSERT_TRUE(panels.achievementsShown());
        int earned = 0;
        // An empty state text marks a row as earned, so the one saved achievement must give
        // exactly one such row.
        for (const GameServicesPanels::AchievementRow& row : panels.achievementRows())
            earned += row.state->text().empty() ? 1 : 0;
        EXPECT_EQ(earned, 1);
        EXPECT_TRUE(std::filesystem::exists(shots + "/quillfen-1s.png"));
        tap(*panels.achievementsBack()->nodePtr());
        ASSERT_TRUE(app.RunFrame());
        ASSERT_TRUE(app.RunFrame());
        EXPECT_FALSE(panels.achievementsShown());
    }
    // The app was destroyed at the end of the block above, so it no longer uses the folder.
    std::filesystem::remove_all(root);
    platform::SetLogQuiet(false);
}

} // namespace
} // namespace desktop
