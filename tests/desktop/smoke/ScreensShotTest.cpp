// The screens in a real window, as a player meets them: start menu, play, pause and its count-down, the
// continue offer, game over, the platform's dialog and settings, in a few languages and window shapes. Each
// picture is checked for text where the screen puts it; QF_SCREEN_SHOTS=<dir> keeps the pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/desktop/DesktopApp.h"
#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "services/Local.h"
#include "tests/desktop/smoke/WindowPresses.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameDialog.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/PlayScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/TutorialScreen.h"
#include "ui/UIManager.h"

namespace desktop {
namespace {

struct Case {
    const char* lang;
    int width;
    int height;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        stbi_image_free(data);
        return true;
    }
    // Near-white pixels (text) in a box given in fractions of the picture, y from the top.
    int WhiteIn(float x0, float y0, float x1, float y1) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                n += p[0] > 235 && p[1] > 235 && p[2] > 235 ? 1 : 0;
            }
        return n;
    }
};

class ScreensShotTest : public window::Session<::testing::TestWithParam<Case>> {
protected:
    void SetUp() override {
        Local::ClearLanguageOverride();
        ASSERT_NO_FATAL_FAILURE(BeginSession("screens"));
        const char* keep = std::getenv("QF_SCREEN_SHOTS");
        m_shots = keep && *keep ? std::string(keep) + "/" + Name() : m_dir + "/shots";
        std::filesystem::create_directories(m_shots);
    }
    void TearDown() override {
        Session::TearDown();
        Local::ClearLanguageOverride();
    }
    std::string Name() const {
        return std::string(GetParam().lang) + "-" + std::to_string(GetParam().width) + "x" +
               std::to_string(GetParam().height);
    }

    struct Step {
        double at;
        std::function<void()> action;
        // The picture taken at this moment, when named.
        const char* shot;
    };

    void Play(std::vector<Step> steps) {
        DesktopOptions o;
        o.dataDir = m_dir + "/data";
        o.outDir = m_shots;
        o.lang = GetParam().lang;
        o.width = GetParam().width;
        o.height = GetParam().height;
        // The screens' own road: without the sandbox ads no banner covers a control and the extra life's
        // video is unavailable.
        o.noAds = true;
        for (const Step& s : steps)
            if (s.shot) o.screenshotAt.push_back(s.at);
        o.exitAfter = 1000.0;
        ASSERT_NO_FATAL_FAILURE(Open(o));
        for (const Step& s : steps) {
            while (engine().clock().realtime() + 1e-6 < s.at)
                ASSERT_TRUE(m_app->RunFrame());
            if (s.action) s.action();
            // The picture of this moment is written by the frame that reaches it.
            if (s.shot) {
                ASSERT_TRUE(m_app->RunFrame());
            }
        }
    }
    std::string ShotPath(double at) const {
        char name[64];
        std::snprintf(name, sizeof name, "/quillfen-%gs.png", at);
        return m_shots + name;
    }

    // A press on the element named `name` below `root`, where the window shows it.
    void TapOn(platform::Node& root, const char* name) {
        platform::Node* n = root.FindDeep(name);
        ASSERT_NE(n, nullptr) << name;
        window::Tap(*m_app, window::CentreOf(canvas(), *n));
    }

    std::string m_shots;
};

TEST_P(ScreensShotTest, TheScreensOfTheRoadShowTheirTextsWhereThePlayerLooks) {
    struct Expect {
        double at;
        const char* what;
        // Where text must be (fractions, y from the top) and how many white pixels at least.
        float x0, y0, x1, y1;
        int minWhite;
    };
    std::vector<Expect> expects;
    auto shot = [&](double at, const char* what, float x0, float y0, float x1, float y1) {
        expects.push_back({at, what, x0, y0, x1, y1, 40});
        return what;
    };
    std::vector<Step> steps = {
        {0.6, nullptr, shot(0.6, "start menu", 0.2f, 0.40f, 0.8f, 0.58f)},
        {0.7,
         [&] {
             Game::userData().endlessMode = true;
             TapOn(*ui().startPanel, "PlayButton");
         },
         nullptr},
        {2.0, nullptr, shot(2.0, "play", 0.3f, 0.05f, 0.7f, 0.35f)},
        {2.1, [&] { TapOn(ui().playScreen->node(), "Pause"); }, nullptr},
        {2.6, nullptr, shot(2.6, "paused", 0.25f, 0.4f, 0.75f, 0.6f)},
        {2.7, [&] { TapOn(ui().playScreen->node(), "Resume"); }, nullptr},
        {3.0, nullptr, shot(3.0, "count-down", 0.3f, 0.3f, 0.7f, 0.55f)},
        {4.5,
         [&] {
             Game::SetScore(5);
             m_app->game().controller().SetActive(false);
             Game::KillPlayer();
         },
         nullptr},
        {6.0, nullptr, shot(6.0, "continue offer", 0.15f, 0.2f, 0.85f, 0.8f)},
        // The offer runs out five seconds after it opened: game over.
        {10.2, [&] { EXPECT_TRUE(ui().gameOverScreen->visible()); }, nullptr},
        {11.0, nullptr, shot(11.0, "game over", 0.15f, 0.05f, 0.85f, 0.6f)},
        {11.1, [&] { TapOn(ui().gameOverScreen->node(), "ExtraLife"); }, nullptr},
        {11.6, nullptr, shot(11.6, "video unavailable", 0.15f, 0.35f, 0.85f, 0.65f)},
        {11.8,
         [&] {
             auto* dialog = m_app->game().hub().screens.dialog;
             ASSERT_TRUE(dialog->open());
             TapOn(dialog->node(), "Submit");
         },
         nullptr},
        {12.3, [&] { TapOn(*ui().topMenu, "Settings"); }, nullptr},
        {12.8, nullptr, shot(12.8, "settings", 0.2f, 0.2f, 0.8f, 0.8f)},
    };
    Play(std::move(steps));
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.what);
        Picture p;
        ASSERT_TRUE(p.Load(ShotPath(e.at))) << ShotPath(e.at);
        EXPECT_EQ(p.width, GetParam().width);
        EXPECT_GT(p.WhiteIn(e.x0, e.y0, e.x1, e.y1), e.minWhite);
    }
    EXPECT_TRUE(ui().settings->visible());
}

// A few languages and shapes by default; QF_SCREEN_CASES="th:540x960,ru:1280x720" asks for others.
std::vector<Case> Cases() {
    static std::vector<std::string> langs;
    std::vector<Case> cases;
    if (const char* env = std::getenv("QF_SCREEN_CASES"); env && *env) {
        std::string list = env;
        for (std::size_t at = 0; at < list.size();) {
            std::size_t end = list.find(',', at);
            if (end == std::string::npos) end = list.size();
            const std::string item = list.substr(at, end - at);
            at = end + 1;
            int w = 0, h = 0;
            const std::size_t colon = item.find(':');
            if (colon == std::string::npos || std::sscanf(item.c_str() + colon + 1, "%dx%d", &w, &h) != 2)
                continue;
            langs.push_back(item.substr(0, colon));
            cases.push_back({nullptr, w, h});
        }
        for (std::size_t i = 0; i < cases.size(); ++i)
            cases[i].lang = langs[i].c_str();
        if (!cases.empty()) return cases;
    }
    return {{"en", 540, 960}, {"ja", 540, 960}, {"th", 720, 1280}, {"fr", 1280, 720}};
}

// Level mode from a fresh save: the tutorial's finger at the first corner, and level complete at the gate.
TEST_P(ScreensShotTest, TheFirstLevelShowsTheTutorialAndThenLevelComplete) {
    std::vector<Step> steps = {
        {0.7, [&] { TapOn(*ui().startPanel, "LevelMode"); }, nullptr},
        {3.0, [&] { EXPECT_TRUE(ui().tutorialScreen->visible()); }, "tutorial"},
        {3.1, [&] { TapOn(ui().tutorialScreen->node(), "PlayButton"); }, nullptr},
        {4.5, [&] { EXPECT_TRUE(ui().levelCompletedScreen->visible()); }, "level complete"},
    };
    Play(std::move(steps));
    Picture tutorial;
    ASSERT_TRUE(tutorial.Load(ShotPath(3.0)));
    // "TAP TO TURN" just above the middle.
    EXPECT_GT(tutorial.WhiteIn(0.1f, 0.35f, 0.9f, 0.5f), 40);
    Picture done;
    ASSERT_TRUE(done.Load(ShotPath(4.5)));
    // The card's title and buttons in the middle of the window.
    EXPECT_GT(done.WhiteIn(0.15f, 0.3f, 0.85f, 0.7f), 200);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensShotTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n = std::string(info.param.lang) + "_" + std::to_string(info.param.width) + "x" +
                    std::to_string(info.param.height);
    return n;
});

} // namespace
} // namespace desktop
