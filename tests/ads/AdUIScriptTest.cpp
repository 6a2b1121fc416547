// The diagnostic panel drives the mediation manager and shows the remote configuration's state.
#include "tests/ads/AdsTestKit.h"

#include <memory>

#include "ads/AdUIScript.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "tests/support/RecordingMediation.h"

namespace ads_test {
namespace {

// Puts the diagnostic panel on a scene node with a recording manager in place of the real one. The
// node stays inactive until the manager is set, and one frame then lets the panel subscribe. From
// there the tests work in both directions: they raise the manager's events and read the panel's
// status, or call the panel's buttons and read the manager's recorded calls.
class AdUIScriptTest : public QuietTest {
protected:
    AdUIScriptTest() {
        platform::Node* node = engine.scene().CreateNode("AdsDebug");
        node->SetActive(false);
        panel = node->AddComponent<AdUIScript>();
        panel->manager = &manager;
        node->SetActive(true);
        engine.RunFrame(STEP);
    }
    static constexpr float STEP = 0.1f;

    platform::Engine engine;
    RecordingMediation manager;
    AdUIScript* panel = nullptr;
};

TEST_F(AdUIScriptTest, TheStatusLineFollowsTheRemoteConfiguration) {
    EXPECT_EQ(panel->firebaseStatus, "");
    manager.onFirebasePending.RaiseEvent();
    EXPECT_EQ(panel->firebaseStatus, AdUIScript::STATUS_PENDING);
    manager.onFirebaseFailed.RaiseEvent();
    EXPECT_EQ(panel->firebaseStatus, AdUIScript::STATUS_FAILED);
    manager.onFirebaseSuccess.RaiseEvent();
    EXPECT_EQ(panel->firebaseStatus, AdUIScript::STATUS_LOADED);
    // These events do not touch the status line, but the panel must have subscribed to them
    // exactly once.
    EXPECT_EQ(manager.onInterstitialCached.listenerCount(), 1);
    EXPECT_EQ(manager.onProcessRewardVideo.listenerCount(), 1);
}

TEST_F(AdUIScriptTest, TheButtonsReachTheManager) {
    panel->Clear();
    panel->ShowBannerAtTop();
    panel->ShowBannerAtBottom();
    panel->ShowBanner("level_mode_game_over_banner");
    panel->ShowInterstitial("sub_bootup_interstitial");
    panel->ShowRewardVideo("continue_by_video");
    panel->PreloadInterstitial("ignored");
    // Calls are compared in order. The panel supplies the placement for the top banner itself,
    // ShowBannerAtBottom adds no line, and the name given to PreloadInterstitial does not reach
    // the queue call.
    const std::vector<std::string> expected = {
        "HideBanner",
        "ShowBannerAtTop(autoShow) home_banner",
        "ShowBanner level_mode_game_over_banner",
        "ShowInterstitial sub_bootup_interstitial",
        "ShowRewardBasedVideo continue_by_video",
        "ProcessPlacementQueue",
    };
    EXPECT_EQ(manager.calls, expected);
}

TEST_F(AdUIScriptTest, PreloadingAVideoRunsTheManagersRoutineOnThePanel) {
    panel->PreloadRewardVideo("extra_life_by_video");
    EXPECT_EQ(panel->RunningRoutines(), 1);
    // Fifteen steps of 0.1 make 1.5 seconds for the routine to do its work.
    for (int frame = 0; frame < 15; ++frame)
        engine.RunFrame(STEP);
    EXPECT_EQ(manager.calls, std::vector<std::string>{"ProcessRewardVideo extra_life_by_video"});
}

TEST_F(AdUIScriptTest, APanelThatGoesLeavesNoListenerBehind) {
    engine.scene().Destroy(&panel->node());
    engine.RunFrame(STEP);
    EXPECT_EQ(manager.onFirebaseSuccess.listenerCount(), 0);
    EXPECT_EQ(manager.onRewardVideoCacheFailed.listenerCount(), 0);
    EXPECT_EQ(manager.onGone.listenerCount(), 0);
}

// The scene may destroy the manager's node before the panel's: the panel must then forget it rather than
// remove its listeners from freed events (under AddressSanitizer, a use after free at shutdown).
TEST(AdUIScriptLifetime, AManagerThatGoesFirstIsForgottenAndItsButtonsDoNothing) {
    platform::SetLogQuiet(true);
    platform::Engine engine;
    auto manager = std::make_unique<RecordingMediation>();
    platform::Node* node = engine.scene().CreateNode("AdsDebug");
    auto* panel = node->AddComponent<AdUIScript>();
    panel->manager = manager.get();
    // The manager is set after the component was added, so the panel subscribes during this frame.
    engine.RunFrame(0.1f);
    ASSERT_EQ(manager->onGone.listenerCount(), 1);

    // The manager goes while the panel is still alive, which must clear the panel's pointer.
    manager.reset();
    EXPECT_EQ(panel->manager, nullptr);
    panel->ShowInterstitial("sub_bootup_interstitial");
    panel->PreloadRewardVideo("extra_life_by_video");
    // With no manager the preload button must not start a routine at all.
    EXPECT_EQ(panel->RunningRoutines(), 0);
    engine.scene().Destroy(node);
    engine.RunFrame(0.1f);
    platform::SetLogQuiet(false);
}

} // namespace
} // namespace ads_test
