// The diagnostic panel drives the mediation manager and shows the remote configuration's state.
#include "tests/ads/AdsTestKit.h"

#include "ads/AdUIScript.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"

namespace ads_test {
namespace {

// A manager that records what the panel asks of it.
class RecordingManager : public AdMediation {
public:
    std::vector<std::string> calls;
    bool ShowInterstitial(std::string_view p) override { return Record("ShowInterstitial", p, false); }
    bool ShowRewardBasedVideo(std::string_view p) override {
        return Record("ShowRewardBasedVideo", p, false);
    }
    void ShowBanner(std::string_view p) override { Record("ShowBanner", p); }
    void ShowBannerAtTop(std::string_view p, bool autoShow) override {
        Record(autoShow ? "ShowBannerAtTop(autoShow)" : "ShowBannerAtTop", p);
    }
    void HideBanner() override { Record("HideBanner", ""); }
    void ProcessPlacementQueue() override { Record("ProcessPlacementQueue", ""); }
    platform::Routine ProcessRewardVideo(std::string placement, float delay) override {
        return Waiting(this, std::move(placement), delay);
    }

private:
    static platform::Routine Waiting(RecordingManager* self, std::string placement, float delay) {
        co_await platform::WaitForSeconds{delay};
        self->Record("ProcessRewardVideo", placement);
    }
    bool Record(const char* what, std::string_view placement, bool result = false) {
        calls.push_back(std::string(what) + (placement.empty() ? "" : " " + std::string(placement)));
        return result;
    }
};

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
    RecordingManager manager;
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
    for (int frame = 0; frame < 15; ++frame)
        engine.RunFrame(STEP);
    EXPECT_EQ(manager.calls, std::vector<std::string>{"ProcessRewardVideo extra_life_by_video"});
}

TEST_F(AdUIScriptTest, APanelThatGoesLeavesNoListenerBehind) {
    engine.scene().Destroy(&panel->node());
    engine.RunFrame(STEP);
    EXPECT_EQ(manager.onFirebaseSuccess.listenerCount(), 0);
    EXPECT_EQ(manager.onRewardVideoCacheFailed.listenerCount(), 0);
}

} // namespace
} // namespace ads_test
