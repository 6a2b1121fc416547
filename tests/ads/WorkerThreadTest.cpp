// A sandbox SDK on its real worker thread: its answer waits in the main-thread dispatcher, and the manager
// hears of it only when the main thread runs its next frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "AdapterTestKit.h"
#include "ads/AdmobAdController2.h"
#include "ads/OstrelAdManager.h"
#include "ads/RemoteVariables.h"
#include "platform/services/ads/SandboxAdmobSdk.h"

namespace {

class WorkerThreadTest : public ads_test::QuietTest {
protected:
    void SetUp() override {
        platform::SandboxAdSettings settings;
        settings.fillRate = 1.0f;
        settings.loadLatency = 0.05f;
        sdk = std::make_unique<platform::SandboxAdmobSdk>(worker, &presenter, settings);
        node = engine.scene().CreateNode("Ads");
        manager = node->AddComponent<OstrelAdManager>();
        static_cast<AdsConfig&>(*manager) = ads_test::SmallConfig();
        manager->admobAdConfig.placements = {{PLACEMENT, AdType::INTERSTITIAL, "unit", false}};
        admob = node->AddComponent<AdmobAdController2>();
        admob->sdk = sdk.get();
        admob->dispatcher = &engine.dispatcher();
        manager->baseAdControllers = {admob};
        manager->onInterstitialCached.AddListener(
            [this](AdNetwork, const std::string&, const std::optional<AdPriority>&) {
                EXPECT_TRUE(engine.dispatcher().IsMainThread());
                ++cached;
            });
    }
    void TearDown() override {
        worker.Stop();
        RemoteVariables::Instance().SetService(nullptr);
    }
    // Waits (wall clock) until the worker has handed something to the main thread.
    bool WaitForHandOver() {
        for (int i = 0; i < 400 && engine.dispatcher().Pending() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return engine.dispatcher().Pending() > 0;
    }

    static constexpr const char* PLACEMENT = "level_mode_game_over_interstitial";
    platform::SandboxWorkerThread worker;
    platform::AdPresenter presenter;
    std::unique_ptr<platform::SandboxAdmobSdk> sdk;
    // Last, so its scene (and the adapters in it) goes before the SDK they use.
    platform::Engine engine;
    platform::Node* node = nullptr;
    OstrelAdManager* manager = nullptr;
    AdmobAdController2* admob = nullptr;
    int cached = 0;
};

TEST_F(WorkerThreadTest, ALoadAnsweredOnTheWorkerReachesTheManagerOnlyAtTheNextFrame) {
    // No remote service: the configured values apply at once and the queue starts.
    manager->Init({{AdType::INTERSTITIAL, PLACEMENT}});
    for (int frame = 0; frame < 12 && manager->processingPlacement.empty(); ++frame)
        engine.RunFrame(0.1f);
    ASSERT_EQ(manager->processingPlacement, PLACEMENT) << "the waterfall never asked AdMob to load";

    ASSERT_TRUE(WaitForHandOver()) << "the worker never answered";
    // The SDK has its ad, but the manager still waits: nothing has run on the main thread yet.
    EXPECT_TRUE(admob->IsInterstitialReady(manager->admobAdConfig.placements[0]));
    EXPECT_EQ(cached, 0);
    EXPECT_EQ(manager->processingPlacement, PLACEMENT);
    EXPECT_TRUE(manager->processing);

    engine.RunFrame(0.016f);
    EXPECT_EQ(cached, 1);
    EXPECT_TRUE(manager->processingPlacement.empty());
    EXPECT_FALSE(manager->processing);
    EXPECT_TRUE(manager->ShowInterstitial(PLACEMENT));
    EXPECT_TRUE(presenter.showing());
}

// The game feeds the worker's clock every frame; a worker woken by each feed costs a context switch per
// frame for nothing. It sleeps until a task is due, then runs it.
TEST(SandboxWorkerWake, TheWorkerSleepsThroughFramesUntilATaskIsDue) {
    platform::SandboxWorkerThread worker;
    worker.SetTime(0.0);
    std::atomic<bool> ran{false};
    worker.Post(1.0f, [&ran] { ran = true; });
    // Whatever wake the post caused has passed once the worker is back asleep.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::uint64_t asleep = worker.wakeups();
    for (int frame = 1; frame < 60; ++frame)
        worker.SetTime(frame / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(worker.wakeups(), asleep) << "woken by frames with nothing due";
    EXPECT_FALSE(ran);

    worker.SetTime(1.0);
    for (int i = 0; i < 400 && !ran; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ran) << "the task due at 1 s did not run once the clock reached it";
    worker.Stop();
}

} // namespace
