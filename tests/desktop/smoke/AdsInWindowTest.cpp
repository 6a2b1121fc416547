// The sandbox ads in a real window: a press on the ad card or a banner reaches neither the screens nor the
// run, the game-over banner at the top leaves the menu bar clear, and two deaths then a share leave the
// second death's picture in the share bundle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/desktop/DesktopApp.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "tests/desktop/smoke/WindowPresses.h"
#include "ui/GameOverScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/UIManager.h"

namespace desktop {
namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AdsInWindowTest : public window::Session<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BeginSession("desktop-ads"));
        DesktopOptions o;
        o.openShareFolder = false;
        o.dataDir = m_dir + "/data";
        // Every load fills, so a banner is there within a second.
        o.adFillRate = 1.0f;
        o.exitAfter = 1000.0;
        ASSERT_NO_FATAL_FAILURE(Open(o));
        ASSERT_NE(ads(), nullptr);
        Frames(2);
    }
    template <class F> bool FramesUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            if (!m_app->RunFrame()) return false;
        return done();
    }
    // A point of the ad layer's view (canvas units, y down from the top) as window pixels.
    glm::vec2 FromView(glm::vec2 v) {
        const glm::vec2 size = canvas().scaling().screenSize;
        return canvas().CanvasToScreen({v.x, size.y - v.y});
    }
    glm::vec2 CentreOf(platform::Node& root, const char* name) {
        return window::CentreOf(canvas(), root, name);
    }
    // The player dies with no life left; below a score of 3 there is no continue offer: game over. The
    // picture of the death is taken half a second later.
    void Die() {
        Game::SetScore(1);
        Game::SetLives(0);
        m_app->game().controller().Kill(false);
        ASSERT_TRUE(FramesUntil([&] { return ui().gameOverScreen->visible(); }, 180));
        Frames(60);
    }

    platform::AdPresenter* ads() { return m_app->game().adPresenter(); }
};

TEST_F(AdsInWindowTest, APressOnTheAdCardReachesNeitherTheScreensNorTheRun) {
    int closed = 0;
    bool watched = true;
    ASSERT_TRUE(ads()->PlayFullScreen("Sandbox", "test_interstitial", false, 5.0f, true, [&](bool w) {
        ++closed;
        watched = w;
    }));
    // The start menu's play button sits in the middle, under the card.
    Tap(CentreOf(*ui().startPanel, "PlayButton"));
    Frames(40);
    EXPECT_FALSE(ui().fading());
    EXPECT_TRUE(m_app->game().controller().intro.isShowingIntro);
    EXPECT_FALSE(engine().input().GetMouseButton(0));
    EXPECT_TRUE(ads()->showing());
    // Its close button ends it early.
    const platform::UiRect x = platform::AdPresenter::CloseButtonRect();
    Tap(FromView({x.x + 0.5f * x.width, x.y + 0.5f * x.height}));
    Frames(1);
    EXPECT_FALSE(ads()->showing());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(watched);
    EXPECT_TRUE(m_app->game().controller().intro.isShowingIntro);
}

TEST_F(AdsInWindowTest, TheGameOverBannerAtTheTopLeavesTheMenuBarClearAndKeepsItsOwnTaps) {
    Game::userData().endlessMode = true;
    Game::StartRun();
    ASSERT_TRUE(FramesUntil([&] { return ads()->VisibleBanner(false) != nullptr; }, 180));
    Die();
    ASSERT_TRUE(FramesUntil([&] { return ads()->VisibleBanner(true) != nullptr; }, 180));
    EXPECT_EQ(ads()->VisibleBanner(false), nullptr);
    EXPECT_EQ(ads()->VisibleBanner(true)->placement, "challenge_mode_game_over_banner");
    Frames(2);
    // The settings button sits below the strip.
    platform::Node* settings = ui().topMenu->FindDeep("Settings");
    ASSERT_NE(settings, nullptr);
    const platform::CanvasRect r = settings->GetComponent<platform::RectTransform>()->lastFrame().world();
    const float stripBottom = canvas().scaling().screenSize.y - platform::AdPresenter::BANNER_HEIGHT;
    EXPECT_LE(r.max.y, stripBottom + 0.5f);
    // A tap on the strip stays with it; one on the button opens the settings.
    const float w = canvas().scaling().screenSize.x;
    Tap(FromView({0.5f * w, 0.5f * platform::AdPresenter::BANNER_HEIGHT}));
    Frames(5);
    EXPECT_FALSE(ui().settings->visible());
    EXPECT_TRUE(ui().gameOverScreen->visible());
    Tap(CentreOf(*ui().topMenu, "Settings"));
    Frames(30);
    EXPECT_TRUE(ui().settings->visible());
}

TEST_F(AdsInWindowTest, TwoDeathsThenAShareLeaveTheSecondDeathsPictureInTheShareBundle) {
    Game::userData().endlessMode = true;
    Game::StartRun();
    Frames(30);
    Die();
    const std::string shot = m_dir + "/data/screenshot.png";
    ASSERT_TRUE(std::filesystem::exists(shot));
    const std::string first = Bytes(shot);
    // Retry, play a moment further along, die again.
    ui().gameOverScreen->OnPlayPressed();
    Frames(120);
    Die();
    const std::string second = Bytes(shot);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    Tap(CentreOf(ui().gameOverScreen->node(), "Share"));
    Frames(2);
    EXPECT_EQ(Bytes(m_dir + "/data/share/screenshot.png"), second);
    EXPECT_NE(Bytes(m_dir + "/data/share/share.txt").find("Nooo! So close. Scored 1 on #Quillfen."),
              std::string::npos);
}

} // namespace
} // namespace desktop
