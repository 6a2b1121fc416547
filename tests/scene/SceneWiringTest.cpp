// The scene as the hosts make it: the result screens count with the ad configuration and the remote values,
// the services' buttons open their panels, the share goes out through the share sheet, and a passed level 15
// lands in the attribution log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ads/AdsService.h"
#include "ads/RemoteVariables.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/ui/UiText.h"
#include "scene/GameScene.h"
#include "ui/GameOverScreen.h"
#include "ui/GameServicesPanels.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/UIManager.h"

namespace scene {
namespace {

// Builds a whole GameScene on a temporary folder and checks what reaches the screens, the panels
// and the files on disk. Make writes the optional remote document, constructs the scene and steps
// it. A test then sets the user data, calls a screen or button method directly, and reads the
// outcome from the hub, the ad statistics, the captured log or a file under data. The user data is
// reached through static calls on Game, so tests set the values they depend on after Make.
constexpr float STEP = 1.0f / 60.0f;

// A file that cannot be opened gives an empty string, so a missing log or share file fails the
// caller's find check instead of throwing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SceneWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        // mkdtemp overwrites the X's in place, so the template has to be a writable array and not
        // a string literal.
        char dir[] = "/tmp/qf-scene-wiring-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
    }
    void TearDown() override {
        // The scene goes first, while its folder still exists. Camera::main is static and outlives
        // the scene, so it is cleared before the next test can see it.
        m_game.reset();
        platform::Camera::main = nullptr;
        std::filesystem::remove_all(m_dir);
        platform::SetLogQuiet(false);
    }
    // `remote`: the remote settings document, or empty for none.
    void Make(bool ads, const std::string& remote = "") {
        GameSceneOptions o;
        o.dataDir = m_dir + "/data";
        std::filesystem::create_directories(o.dataDir);
        o.ads = ads;
        o.adFillRate = 1.0f;
        // With no remote text, remoteConfig keeps its default, and a remote.json left by an
        // earlier Make in the same test is not named to the scene.
        if (!remote.empty()) {
            o.remoteConfig = m_dir + "/remote.json";
            // The temporary stream closes at the end of this statement, so the document is fully
            // on disk before the scene is constructed.
            std::ofstream(o.remoteConfig) << remote;
        }
        m_game = std::make_unique<GameScene>(o);
        // 30 steps of 1/60 s give the scene half a second of game time to start up.
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_game->Step(STEP);
    }
    // Looked up through m_game on each call, so it follows the current scene after another Make; a
    // reference kept across Make would dangle.
    GameOverScreen& over() { return *m_game->hub().gameOverScreen; }
    LevelCompletedScreen& done() { return *m_game->hub().levelCompletedScreen; }

    std::unique_ptr<GameScene> m_game;
    std::string m_dir;
};

TEST_F(SceneWiringTest, TheResultScreensCountWithTheConfiguredAndThenTheRemotePeriods) {
    struct Case {
        const char* what;
        const char* remote;
        const char* logic;
        int attempts, challenge, levelFailed, levelComplete;
    };
    // assets/ads.json has "B", 3 and 5, 5, 5.
    const Case cases[] = {
        {"configured", "", "B", 3, 5, 5, 5},
        {"remote", R"({"ad_logic_type": "A", "attempts_ad_count": 4, "challenge_mode_ad_count": 2,
                       "level_failed_ad_count": 7, "level_complete_ad_count": 9})",
         "A", 4, 2, 7, 9},
        {"remote zero", R"({"challenge_mode_ad_count": 0})", "B", 3, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the old scene before the next is built. The assignment in Make alone would
        // construct the new scene while the old one was still alive.
        m_game.reset();
        Make(true, c.remote);
        // Expected even in the case without a remote document, so loaded means the loading step is
        // over, not that remote values came in.
        ASSERT_TRUE(RemoteVariables::Instance().loaded);
        // The logic type and the attempts count must reach both screens; the challenge and
        // level-failed counts are read here, the level-complete count on the other screen.
        EXPECT_EQ(over().adLogicType, c.logic);
        EXPECT_EQ(over().attemptsAdCount, c.attempts);
        EXPECT_EQ(over().challengeAdCount, c.challenge);
        EXPECT_EQ(over().levelFailedAdCount, c.levelFailed);
        EXPECT_EQ(done().adLogicType, c.logic);
        EXPECT_EQ(done().attemptsAdCount, c.attempts);
        EXPECT_EQ(done().levelCompleteAdCount, c.levelComplete);
    }
}

// Every game over of an endless run with the remote count 0: no interstitial, and nothing divides by it.
TEST_F(SceneWiringTest, ARemoteCountOfZeroNeverShowsTheGameOverInterstitial) {
    Make(true, R"({"challenge_mode_ad_count": 0})");
    Game::userData().endlessMode = true;
    platform::AdPresenter& ads = *m_game->adPresenter();
    // Six passes go beyond the configured challenge count of 5, so the loop is long enough to
    // notice that count being used in place of the remote 0.
    for (int i = 0; i < 6; ++i) {
        over().Show();
        Frames(5);
        EXPECT_FALSE(ads.showing()) << "game over " << i + 1;
    }
    EXPECT_EQ(ads.stats().interstitials, 0);
    // The attempts are still counted, one for each Show, although no ad comes of them.
    EXPECT_EQ(AdsService::SharedInstance()->challengeModeAttempt, 6);
}

TEST_F(SceneWiringTest, TheAchievementsAndLeaderboardButtonsOpenTheirPanelsOverTheScreens) {
    Make(false);
    GameServicesPanels* panels = m_game->hub().screens.servicesPanels;
    ASSERT_NE(panels, nullptr);
    // Level 5 reached earns the first level achievement.
    Game::userData().currentLevel = 5;
    Game::IncrementLevel();
    Frames(2);
    UIManager& ui = *m_game->hub().ui;
    ui.OnAchievementsPressed();
    ASSERT_TRUE(panels->achievementsShown());
    // Tells a row that passed its check from a row that was not in the list, which the loop alone
    // would let through.
    bool listed = false;
    for (const GameServicesPanels::AchievementRow& row : panels->achievementRows()) {
        if (row.id != "quillfen.achievement.level_5") continue;
        listed = true;
        // An earned achievement shows no "LOCKED".
        EXPECT_TRUE(row.state->text().empty());
    }
    EXPECT_TRUE(listed);
    panels->Close();
    over().OnGameCenterPressed();
    EXPECT_TRUE(panels->leaderboardsShown());
    // Looks for the digit only, so the label around the number does not matter.
    EXPECT_NE(panels->levelBoard().value->text().find('5'), std::string::npos);
    // The panels draw over the screens: they come after them under the canvas.
    const platform::Node* canvas = m_game->hub().canvas;
    int panelsAt = -1, overAt = -1, i = 0;
    for (const platform::Node* c = canvas->firstChild(); c; c = c->nextSibling(), ++i) {
        if (c == panels->nodePtr()) panelsAt = i;
        if (c == over().nodePtr()) overAt = i;
    }
    // If the panels were not a direct child of the canvas, panelsAt would stay -1 and this would
    // fail.
    EXPECT_GT(panelsAt, overAt);
}

TEST_F(SceneWiringTest, TheShareGoesOutWithTheLevelTextThroughTheShareSheet) {
    Make(false);
    Game::userData().endlessMode = false;
    Game::userData().currentLevel = 7;
    // Starts after Make and before the press, so the captured lines come from the share and not
    // from the scene's start.
    platform::LogCapture log;
    m_game->hub().ui->OnSharePressed();
    const std::string text = "😱 💥 I’m on level 7. Having a blast in #Quillfen. Play now!";
    EXPECT_TRUE(log.Contains("sharecontent : " + text));
    // Before any death the message goes alone.
    EXPECT_NE(ReadFile(m_dir + "/data/share/share.txt").find(text), std::string::npos);
}

TEST_F(SceneWiringTest, PassingLevelFifteenIsInTheAttributionLog) {
    Make(true);
    Game::userData().endlessMode = false;
    Game::userData().currentLevel = 15;
    done().Show();
    // Read straight after Show with no frame in between, so the event has to be in the file by the
    // time Show returns.
    const std::string log = ReadFile(m_dir + "/data/attribution.log");
    const std::size_t at = log.find("\"LEVEL_15_COMPLETED\"");
    ASSERT_NE(at, std::string::npos) << log;
    // The search starts at the event's name, so a level payload of an earlier event cannot satisfy
    // it. The level is written as the string "15", not as a number.
    EXPECT_NE(log.find("{\"level\":\"15\"}", at), std::string::npos) << log;
}

} // namespace
} // namespace scene
