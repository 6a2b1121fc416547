// The ads diagnostic panel: built only when asked for and the ads are on, drawn over every screen, its
// buttons reach the manager with the placements they name, its status line follows the remote
// configuration, and its texts are baked into the glyph atlas.
#include "tests/game/HubFixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdUIScript.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "scene/AdsDebugPanel.h"
#include "scene/GameScene.h"
#include "scene/ScreensSetup.h"
#include "tests/support/RecordingMediation.h"

namespace scene {
namespace {

// Tests the ads panel in two settings: inside a whole GameScene built under each combination of
// options, and alone on the hub fixture with a recording manager. In the second, a press goes
// through the button's handler, sometimes some engine frames too, and ends as text in
// manager.calls. State travels the other way: a flag or an event of the manager ends as text in
// panel.status. Make has to come before Press, because it fills the panel that Press searches.
constexpr float STEP = 1.0f / 60.0f;

TEST(AdsDebugPanelScene, ThePanelIsBuiltOnlyWithTheFlagAndTheAds) {
    struct Case {
        bool ads;
        bool adsDebug;
        bool built;
        bool refused;
    };
    // Asking for the panel without ads is the one combination that must log an error; ads without
    // the flag just leave the panel out, with no such line.
    const Case cases[] = {
        {false, false, false, false},
        {true, false, false, false},
        {false, true, false, true},
        {true, true, true, false},
    };
    platform::SetLogQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ads ") + (c.ads ? "on" : "off") + ", flag " + (c.adsDebug ? "on" : "off"));
        // A new capture for each case, so an error line from one combination cannot count for the
        // next.
        platform::LogCapture log;
        GameSceneOptions o;
        o.ads = c.ads;
        o.adsDebug = c.adsDebug;
        auto game = std::make_unique<GameScene>(o);
        game->Step(STEP);
        const AdsDebugPanel& panel = game->adsDebugPanel();
        EXPECT_EQ(panel.root != nullptr, c.built);
        EXPECT_EQ(game->hub().canvas->FindDeep("AdsDebugPanel") != nullptr, c.built);
        EXPECT_EQ(log.Contains(platform::LogLevel::Error, "ads debug"), c.refused);
        // Over every screen and dialog: the canvas's last child.
        if (c.built) {
            platform::Node* canvas = game->hub().canvas;
            EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), panel.root);
        }
        // Camera::main is static and outlives the scene, so it is cleared by hand once the scene
        // is gone and the next case starts without the old pointer.
        game.reset();
        platform::Camera::main = nullptr;
    }
    platform::SetLogQuiet(false);
}

class AdsDebugPanelTest : public hub_test::HubTest {
protected:
    void Make(const bool* configLoaded = nullptr) {
        Start();
        panel = BuildAdsDebugPanel(engine.scene(), hub, manager, configLoaded);
        ASSERT_NE(panel.root, nullptr);
        engine.RunFrame(STEP);
    }
    // Calls the button's handler directly, with no pointer event or hit test. A failed ASSERT
    // returns from this helper only, not from the calling test.
    void Press(const char* button) {
        platform::Node* node = panel.root->FindDeep(button);
        ASSERT_NE(node, nullptr) << button;
        ASSERT_NE(node->GetComponent<platform::UiButton>(), nullptr) << button;
        node->GetComponent<platform::UiButton>()->Press();
    }

    // Whole call lists are compared, so an extra or reordered call fails as well as a missing one.
    RecordingMediation manager;
    AdsDebugPanel panel;
};

TEST_F(AdsDebugPanelTest, EachButtonAsksTheManagerForItsPlacement) {
    struct Case {
        const char* button;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Clear", {"HideBanner"}},
        {"BannerTop", {"ShowBannerAtTop(autoShow) home_banner"}},
        {"BannerBottom", {}},
        {"ShowBanner", {"ShowBanner level_mode_game_play_banner"}},
        {"ShowInterstitial", {"ShowInterstitial level_mode_game_over_interstitial"}},
        {"ShowRewardVideo", {"ShowRewardBasedVideo continue_by_video"}},
        {"PreloadInterstitial", {"ProcessPlacementQueue"}},
        // The manager's caching routine waits a second on the panel first.
        {"PreloadRewardVideo", {"ProcessRewardVideo continue_by_video"}},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        manager.calls.clear();
        Press(c.button);
        // 75 frames are 1.25 s, enough to outlast the one-second wait; the other buttons get the
        // same time, so a late stray call shows too.
        for (int i = 0; i < 75; ++i)
            engine.RunFrame(STEP);
        EXPECT_EQ(manager.calls, c.calls);
    }
}

TEST_F(AdsDebugPanelTest, TheStatusLineShowsTheRemoteConfigurationsState) {
    struct Case {
        const char* what;
        bool loadedBefore;
        AdMediation::Event AdMediation::*event; // null: none after start
        const char* shown;
    };
    const Case cases[] = {
        {"nothing yet", false, nullptr, AdUIScript::STATUS_PENDING},
        {"applied before the panel", true, nullptr, AdUIScript::STATUS_LOADED},
        {"applied later", false, &AdMediation::onFirebaseSuccess, AdUIScript::STATUS_LOADED},
        {"failed", false, &AdMediation::onFirebaseFailed, AdUIScript::STATUS_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is cycled by hand to give each case a new engine and hub; the framework's
        // own SetUp before and TearDown after keep the calls paired.
        TearDown();
        SetUp();
        // The panel is given this flag's address, so it is static to outlive the loop pass, and it
        // is set before Make builds the panel.
        static bool loaded;
        loaded = c.loadedBefore;
        Make(&loaded);
        if (c.event) (manager.*c.event).RaiseEvent();
        engine.RunFrame(STEP);
        EXPECT_EQ(panel.status->text(), c.shown);
    }
}

TEST_F(AdsDebugPanelTest, CloseHidesThePanelAndItDrawsOverTheScreens) {
    Make();
    platform::Node* canvas = hub.canvas;
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), panel.root) << "the canvas's last child";
    EXPECT_TRUE(panel.root->activeSelf());
    Press("Close");
    EXPECT_FALSE(panel.root->activeSelf());
    // Close only hides: unlike Clear, it must not ask the manager to hide the banner.
    EXPECT_TRUE(manager.calls.empty());
}

TEST_F(AdsDebugPanelTest, EveryTextOfThePanelIsInTheGlyphAtlasTexts) {
    Make();
    std::vector<platform::UiText*> labels;
    panel.root->GetComponentsInChildren(labels, true);
    ASSERT_FALSE(labels.empty());
    const std::vector<std::string> baked = InterfaceTexts(Local::Language::en);
    std::vector<std::string> shown;
    for (const platform::UiText* label : labels)
        shown.push_back(label->text());
    // The label shows one status at a time, so the walk over labels would miss the others; all
    // three are added here.
    for (const char* status :
         {AdUIScript::STATUS_LOADED, AdUIScript::STATUS_FAILED, AdUIScript::STATUS_PENDING})
        shown.emplace_back(status);
    for (const std::string& text : shown) {
        if (text.empty()) continue;
        // The whole string must be listed: a text whose letters all occur in other baked texts
        // still fails.
        EXPECT_NE(std::find(baked.begin(), baked.end(), text), baked.end()) << text;
    }
}

} // namespace
} // namespace scene
