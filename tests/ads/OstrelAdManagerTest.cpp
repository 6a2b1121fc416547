// The mediation manager against adapters the test answers by hand: the queue, the waterfall, its
// time-out, re-queues after closes, and the banner slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestKit.h"
#include "ads/OstrelAdManager.h"
#include "ads/RemoteVariables.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/fake/FakeRemoteSettings.h"

namespace {

// Drives the manager on a real engine while hand-made adapters take the place of the ad networks.
// The fixture registers two of them, AdMob and Vungle, with the same placements. A test queues
// requests through Init, runs frames past the one-second wait before a load, then calls an
// adapter's cached or failed callback or lets the time-out expire, and reads from the recorded
// calls which network was asked next. The adapters do not answer by themselves, so a load stays in
// flight until the test or the time-out ends it.
class HandAdapter : public BaseAdController {
public:
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<HandAdapter>(*this);
    }
    std::vector<std::string> loads;
    // Stays false in these tests, so a placement still counts as empty after its load was answered
    // as cached. The re-queue test for closed reward videos depends on that.
    bool ready = false;
    bool autoCachedSkip = false;
    void CacheInterstitial(const AdnetworkPlacement& e) override { loads.push_back("I:" + e.name); }
    void CacheRewardedVideo(const AdnetworkPlacement& e) override { loads.push_back("R:" + e.name); }
    bool IsInterstitialReady(const AdnetworkPlacement&) override { return ready; }
    bool IsRewardVideoReady(const AdnetworkPlacement&) override { return ready; }
    void ShowInterstitial(std::string_view p) override { loads.push_back("show:" + std::string(p)); }
    void ShowBannerAtBottom(std::string_view p, bool) override {
        loads.push_back("banner:" + std::string(p));
    }
    // Recorded apart from loads, so a test can tell a banner that was put up after loading from
    // one that was merely requested through ShowBannerAtBottom.
    void ShowBanner(std::string_view p, bool) override { shown.push_back(std::string(p)); }
    std::vector<std::string> shown;
    void HideBanner() override { loads.push_back("hide"); }
    void HideBanner(std::string_view p) override { loads.push_back("hide:" + std::string(p)); }
};

AdnetworkConfig Serves(std::initializer_list<std::pair<const char*, AdType>> entries) {
    AdnetworkConfig c;
    for (const auto& [name, type] : entries)
        c.placements.push_back({name, type, "unit", false});
    return c;
}

class OstrelAdManagerTest : public ads_test::QuietTest {
protected:
    void SetUp() override {
        node = engine.scene().CreateNode("Ads");
        manager = node->AddComponent<OstrelAdManager>();
        // Assigning through the base reference replaces the configuration part alone and leaves
        // the rest of the manager as AddComponent made it.
        static_cast<AdsConfig&>(*manager) = ads_test::SmallConfig();
        // Both networks serve the same placements, so the order comes from the priorities in
        // SmallConfig: for interstitials AdMob has rank 1 and Vungle rank 2.
        const AdnetworkConfig served = Serves({{"level_mode_game_over_interstitial", AdType::INTERSTITIAL},
                                               {"continue_by_video", AdType::REWARD_VIDEO},
                                               {"extra_life_by_video", AdType::REWARD_VIDEO},
                                               {"home_banner", AdType::BANNER}});
        manager->admobAdConfig.placements = served.placements;
        manager->vungleAdConfig.placements = served.placements;
        admob = node->AddComponent<HandAdapter>();
        admob->adNetwork = AdNetwork::ADMOB;
        vungle = node->AddComponent<HandAdapter>();
        vungle->adNetwork = AdNetwork::VUNGLE;
        for (HandAdapter* a : {admob, vungle}) {
            a->dispatcher = &engine.dispatcher();
            a->bannerActive = true;
            manager->baseAdControllers.push_back(a);
        }
    }
    // Instance() is shared by the whole process, while the service a test sets on it is local to
    // that test. Without this the next test would start with a pointer to a destroyed object.
    void TearDown() override { RemoteVariables::Instance().SetService(nullptr); }
    // Steps in tenths of a second: Run(1.2f) gives about twelve frames, enough to pass the
    // one-second wait before one load but not before two.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f)
            engine.RunFrame(0.1f);
    }
    void Init(std::vector<OstrelAdRequest> requests) { manager->Init(std::move(requests)); }

    platform::Engine engine;
    platform::Node* node = nullptr;
    OstrelAdManager* manager = nullptr;
    HandAdapter* admob = nullptr;
    HandAdapter* vungle = nullptr;
};

// The record of this placement in SmallConfig is switched off, yet the tests below expect it to
// load: the switch does not hold back caching.
const OstrelAdRequest INTER{AdType::INTERSTITIAL, "level_mode_game_over_interstitial"};
const OstrelAdRequest CONTINUE{AdType::REWARD_VIDEO, "continue_by_video"};
const OstrelAdRequest LIFE{AdType::REWARD_VIDEO, "extra_life_by_video"};

TEST_F(OstrelAdManagerTest, NothingIsCachedBeforeTheRemoteConfigurationAndShowsQueueBehindIt) {
    platform::FakeRemoteSettings remote;
    RemoteVariables::Instance().SetService(&remote);
    Init({INTER});
    Run(2.0f);
    EXPECT_TRUE(admob->loads.empty());
    EXPECT_FALSE(manager->ShowInterstitial(INTER.placement));
    EXPECT_TRUE(manager->processing);
    // The service has still delivered nothing, but a load goes out by 3.2 seconds in all. A silent
    // remote configuration delays the queue and does not block it.
    Run(1.2f);
    ASSERT_EQ(admob->loads.size(), 1u);
    remote.DeliverNothing();
    Run(1.2f);
    // The hook does not start a second routine beside the running one.
    EXPECT_EQ(admob->loads.size(), 1u);
}

struct WaterfallCase {
    const char* name;
    bool admobCaches;
    std::vector<std::string> vungleLoads;
};

class WaterfallTest : public OstrelAdManagerTest, public ::testing::WithParamInterface<WaterfallCase> {};

TEST_P(WaterfallTest, TheFirstAnswerThatCachesEndsItAFailureMovesOn) {
    const WaterfallCase& c = GetParam();
    Init({INTER});
    Run(1.2f);
    // Comparing the whole list also proves that AdMob was asked once and for nothing else.
    ASSERT_EQ(admob->loads, std::vector<std::string>{"I:level_mode_game_over_interstitial"});
    if (c.admobCaches)
        admob->OnInterstitialCached(AdNetwork::ADMOB, INTER.placement);
    else
        admob->OnInterstitialCacheFailed(AdNetwork::ADMOB, INTER.placement);
    // No frame runs between the answer and this check, so a failure has to reach the next network
    // within the callback itself.
    EXPECT_EQ(vungle->loads, c.vungleLoads);
}

INSTANTIATE_TEST_SUITE_P(Answers, WaterfallTest,
                         ::testing::Values(WaterfallCase{"cached", true, {}},
                                           WaterfallCase{
                                               "failed", false, {"I:level_mode_game_over_interstitial"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OstrelAdManagerTest, ALoadWithNoAnswerTimesOutAndALateAnswerChangesNothing) {
    Init({INTER});
    Run(1.2f);
    // The extra half second lets the time-out fall inside the run whatever the frame rounding.
    // Vungle's own wait has then just begun.
    Run(manager->loadTimeoutSeconds + 0.5f);
    EXPECT_EQ(vungle->loads.size(), 1u);
    // AdMob's late failure is not the one awaited now.
    admob->OnInterstitialCacheFailed(AdNetwork::ADMOB, INTER.placement);
    // Vungle is the last network in the interstitial list, so a late failure counted against it
    // would leave the placement with nothing to wait for. That it is still being processed shows
    // the answer was ignored.
    EXPECT_EQ(manager->processingPlacement, INTER.placement);
}

TEST_F(OstrelAdManagerTest, ShowingWhileProcessingReturnsFalseAndQueuesNothing) {
    Init({INTER, CONTINUE});
    Run(1.2f);
    // Read once the first load is in flight. No frame runs before the second reading, so a
    // difference could come from the show call alone.
    const std::size_t queued = manager->placementQueue.size();
    EXPECT_FALSE(manager->ShowRewardBasedVideo(CONTINUE.placement));
    EXPECT_EQ(manager->placementQueue.size(), queued);
}

TEST_F(OstrelAdManagerTest, ClosesQueueTheirPlacementAgainAndAdmobAlsoTheOtherEmptyRewardPlacements) {
    Init({CONTINUE, LIFE});
    Run(1.2f);
    admob->OnRewardVideoCached(AdNetwork::ADMOB, CONTINUE.placement);
    // The second request waits its own second after the first is answered, hence another run
    // before its answer.
    Run(1.2f);
    admob->OnRewardVideoCached(AdNetwork::ADMOB, LIFE.placement);
    ASSERT_FALSE(manager->processing);
    struct Case {
        AdNetwork network;
        std::vector<std::string> queued;
    };
    // Closing continue_by_video on Vungle queues that placement alone. On AdMob
    // extra_life_by_video follows it, and the comparison fixes that order, the closed placement
    // first.
    for (const Case& c : {Case{AdNetwork::VUNGLE, {"continue_by_video"}},
                          Case{AdNetwork::ADMOB, {"continue_by_video", "extra_life_by_video"}}}) {
        manager->processing = true; // hold the queue still to read it
        manager->placementQueue.clear();
        manager->OnCloseRewardVideo(c.network, CONTINUE.placement, true);
        std::vector<std::string> queued;
        for (const OstrelAdRequest& r : manager->placementQueue)
            queued.push_back(r.placement);
        EXPECT_EQ(queued, c.queued) << AdNetworkName(c.network);
    }
}

TEST_F(OstrelAdManagerTest, HidingAllBannersEndsTheBannerWaterfallHidingOnePlacementDoesNot) {
    Init({});
    manager->ShowBannerAtBottom("home_banner", true);
    ASSERT_TRUE(manager->bannerCacheQueue.has_value());
    // Two adapters can serve the banner. The first was taken off the queue and asked at once, so
    // one is left.
    EXPECT_EQ(manager->bannerCacheQueue->size(), 1u);
    manager->HideBanner("home_banner");
    EXPECT_EQ(manager->bannerCacheQueue->size(), 1u);
    manager->HideBanner();
    // The queue is emptied but still present, which is why it can be dereferenced here.
    EXPECT_TRUE(manager->bannerCacheQueue->empty());
    // A banner that loads for a placement no longer current is not shown.
    manager->currentBannerPlacement = "level_mode_game_play_banner";
    manager->bannerEnabled = true;
    admob->loads.clear();
    manager->OnBannerCached(admob, "home_banner", true);
    EXPECT_TRUE(admob->loads.empty());
}

TEST_F(OstrelAdManagerTest, ALateBannerAnswerAfterItsTimeOutIsNotShownBesideTheNextNetworks) {
    Init({});
    manager->ShowBannerAtBottom("home_banner", true);
    ASSERT_EQ(manager->bannerAdControllers.size(), 2u);
    // The order is read from the manager, since SmallConfig ranks AdMob alone for banners and
    // gives Vungle no rank. The casts hold because the fixture registers nothing but HandAdapters.
    auto* first = static_cast<HandAdapter*>(manager->bannerAdControllers[0]);
    auto* second = static_cast<HandAdapter*>(manager->bannerAdControllers[1]);
    ASSERT_EQ(first->loads, std::vector<std::string>{"banner:home_banner"});
    Run(manager->bannerLoadTimeoutSeconds + 0.5f);
    ASSERT_EQ(second->loads, std::vector<std::string>{"banner:home_banner"})
        << "the time-out did not move on";
    // Both networks were asked for the same placement, so its name cannot tell a late answer from
    // the awaited one. The adapter passed along with it has to.
    manager->OnBannerCached(first, "home_banner", true);
    EXPECT_TRUE(first->shown.empty()) << "the timed-out network's banner was shown";
    manager->OnBannerCached(second, "home_banner", true);
    EXPECT_EQ(second->shown, std::vector<std::string>{"home_banner"});
    EXPECT_TRUE(first->shown.empty());
}

} // namespace
