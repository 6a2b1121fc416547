// Each adapter on its own sandbox SDK: what a load is answered with and when, what a show reports, how the
// reward is decided, and that every event reaches the game only when the main thread runs its queue.
#include <gtest/gtest.h>

#include <memory>

#include "AdapterTestKit.h"
#include "ads/AdmobAdController.h"
#include "ads/AdmobAdController2.h"
#include "ads/ApplovinAdController.h"
#include "ads/AudienceNetworkAdController.h"
#include "ads/ChartboostAdController.h"
#include "ads/UnityAdsController.h"
#include "ads/VungleAdController.h"
#include "platform/services/ads/SandboxAdmobSdk.h"
#include "platform/services/ads/SandboxApplovinSdk.h"
#include "platform/services/ads/SandboxAudienceNetworkSdk.h"
#include "platform/services/ads/SandboxChartboostSdk.h"
#include "platform/services/ads/SandboxUnityAdsSdk.h"
#include "platform/services/ads/SandboxVungleSdk.h"

using ads_test::Entries;
using ads_test::Lines;

namespace {

// Runs the adapters against sandbox SDKs with time stepped by hand. A test asks an adapter to load
// or show, Worker moves the SDK's side forward, Drain runs what was handed to the main thread, and
// events.Take() returns and clears the recorded lines. An empty Take between Worker and Drain
// shows that an answer is still waiting for the main thread. Full-screen ads meet in one
// presenter, where Watch or CloseEarly ends the card that is up.
const AdnetworkPlacement INTER{"level_mode_game_over_interstitial", AdType::INTERSTITIAL, "u-inter", false};
const AdnetworkPlacement INTER2{"challenge_mode_game_over_interstitial", AdType::INTERSTITIAL, "u-inter2",
                                false};
const AdnetworkPlacement VIDEO{"continue_by_video", AdType::REWARD_VIDEO, "u-rewarded-video", false};
const AdnetworkPlacement BANNER{"home_banner", AdType::BANNER, "u-banner", false};

// ---- Unity Ads ----

class UnityAdsAdapterTest : public ads_test::AdapterTest {
protected:
    void SetUp() override {
        // Keep holds a second reference in the base fixture. Members of this class are destroyed
        // before those of the base, so with `sdk` alone the SDK would go while the engine's scene
        // still held an adapter with a raw pointer to it.
        sdk = Keep(std::make_shared<platform::SandboxUnityAdsSdk>(worker, &engine.dispatcher(), &presenter,
                                                                  settings));
        unity = Add<UnityAdsController>();
        unity->sdk = sdk.get();
        // Copies, because the constants are shared with the other fixtures and only Unity's
        // entries are marked autoCached.
        AdnetworkPlacement inter = INTER, video = VIDEO;
        inter.autoCached = video.autoCached = true;
        const AdnetworkConfig config = Entries({inter, video});
        unity->Init(&config);
    }
    // Unity loads on its own once asked whether it is ready.
    void Ready() {
        // These first answers are ignored: the questions themselves set the loading off, and
        // Settle gives it time to finish before the same questions are asserted.
        unity->IsRewardVideoReady(VIDEO);
        unity->IsInterstitialReady(INTER);
        Settle();
        // A failed ASSERT returns from this helper only, and the calling test carries on after it.
        ASSERT_TRUE(unity->IsRewardVideoReady(VIDEO));
        ASSERT_TRUE(unity->IsInterstitialReady(INTER));
    }
    std::shared_ptr<platform::SandboxUnityAdsSdk> sdk;
    UnityAdsController* unity = nullptr;
};

TEST_F(UnityAdsAdapterTest, LoadsAreNeverAnsweredButTheSdkFillsByItself) {
    unity->CacheInterstitial(INTER);
    unity->CacheRewardedVideo(VIDEO);
    // Eight rounds of one second, far beyond the 0.5 second load latency, so an answer that was
    // coming would have been recorded by now.
    Settle();
    EXPECT_EQ(events.Take(), Lines{});
    // The request still leaves a trace: the adapter remembers the placement asked for, though it
    // raises no event.
    EXPECT_EQ(unity->currentInterPlacement, INTER.name);
    EXPECT_EQ(unity->currentRewardPlacement, VIDEO.name);
    Ready();
    EXPECT_EQ(events.Take(), Lines{});
}

TEST_F(UnityAdsAdapterTest, ShowResultsDecideTheCloseAndTheReward) {
    struct Case {
        const char* name;
        bool video;
        bool watch;
        Lines expected;
    };
    // Finishing or skipping changes only the video's last digit; an interstitial closes with the
    // same line either way.
    const Case cases[] = {
        {"video finished", true, true, {"ropened", "rclosed:continue_by_video:1"}},
        {"video skipped", true, false, {"ropened", "rclosed:continue_by_video:0"}},
        {"interstitial finished", false, true, {"iopened", "iclosed:level_mode_game_over_interstitial"}},
        {"interstitial skipped", false, false, {"iopened", "iclosed:level_mode_game_over_interstitial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made ready again for every row, so that no row depends on what the previous show left
        // behind.
        Ready();
        events.Take();
        if (c.video)
            unity->ShowRewardBasedVideo(VIDEO.name);
        else
            unity->ShowInterstitial(INTER.name);
        if (c.watch)
            Watch();
        else
            CloseEarly();
        // The result is handed to the main thread: nothing is closed before it runs its queue.
        Worker(0.1);
        // The single line is the opened event, which needed no Drain. The close joins it only
        // after the queue has run.
        EXPECT_EQ(events.lines.size(), 1u);
        Drain();
        EXPECT_EQ(events.Take(), c.expected);
    }
}

TEST_F(UnityAdsAdapterTest, AShowThatFailsReportsOpenedAndNothingMore) {
    Ready();
    // Another ad's card is up, so Unity's cannot show.
    ASSERT_TRUE(presenter.PlayFullScreen("Other", "x", false, 5.0f, true, nullptr));
    // Opened is reported although Unity's card never comes up, so that event alone does not prove
    // an ad was seen. Neither a close nor a reward follows it.
    unity->ShowRewardBasedVideo(VIDEO.name);
    Settle();
    EXPECT_EQ(events.Take(), Lines{"ropened"});
}

// ---- Vungle and Chartboost: loads fail until the SDK has said it is initialised ----

struct InitGatedCase {
    const char* name;
    std::function<BaseAdController*(ads_test::AdapterTest&)> make;
};

// Runs the same test bodies on both networks through the BaseAdController pointer. The parameter
// is the network's name, and SetUp builds only the matching SDK, so the other SDK pointer stays
// null.
class InitGatedAdapterTest : public ads_test::AdapterTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        const AdnetworkConfig config = Entries({INTER, VIDEO});
        // Wrapped in std::string because comparing a const char* with a literal would compare
        // addresses, not text.
        if (std::string(GetParam()) == "Vungle") {
            vungleSdk = Keep(std::make_shared<platform::SandboxVungleSdk>(worker, &engine.dispatcher(),
                                                                          &presenter, settings));
            auto* v = Add<VungleAdController>();
            v->sdk = vungleSdk.get();
            v->Init(&config);
            adapter = v;
        } else {
            chartboostSdk = Keep(std::make_shared<platform::SandboxChartboostSdk>(
                worker, &engine.dispatcher(), &presenter, settings));
            auto* c = Add<ChartboostAdController>();
            c->sdk = chartboostSdk.get();
            // The SDK pointer is set before OnEnable and Init, and Start comes last, so the
            // adapter is fully set up before the SDK begins its start-up.
            c->OnEnable();
            c->Init(&config);
            chartboostSdk->Start();
            adapter = c;
        }
    }
    std::shared_ptr<platform::SandboxVungleSdk> vungleSdk;
    std::shared_ptr<platform::SandboxChartboostSdk> chartboostSdk;
    BaseAdController* adapter = nullptr;
};

TEST_P(InitGatedAdapterTest, LoadsBeforeTheInitialisedEventFailAtOnceAndWorkAfterIt) {
    // No worker time has passed since SetUp, so the initialised event is still to come. Both
    // failures are raised inside the calls themselves, without Worker or Drain.
    adapter->CacheInterstitial(INTER);
    adapter->CacheRewardedVideo(VIDEO);
    EXPECT_EQ(events.Take(), (Lines{"ifailed:" + INTER.name, "rfailed:" + VIDEO.name}));
    // The initialised event comes on the main thread after the SDK's start-up.
    Worker(settings.initLatency);
    Drain();
    // The same placements are asked for again: an early failure does not bar a later load.
    adapter->CacheInterstitial(INTER);
    adapter->CacheRewardedVideo(VIDEO);
    EXPECT_EQ(events.Take(), Lines{});
    // Exactly the latency is enough, since a task due at the very end of the span still runs.
    Worker(settings.loadLatency);
    EXPECT_EQ(events.Take(), Lines{}) << "answered before the main thread ran";
    Drain();
    EXPECT_EQ(events.Take(), (Lines{"icached:" + INTER.name, "rcached:" + VIDEO.name}));
    EXPECT_TRUE(adapter->IsInterstitialReady(INTER));
    EXPECT_TRUE(adapter->IsRewardVideoReady(VIDEO));
}

TEST_P(InitGatedAdapterTest, AnEmptyNetworkAnswersFailed) {
    // Start-up has to finish first. Otherwise the failure below would come from the initialisation
    // gate and say nothing about the empty network.
    Settle();
    (std::string(GetParam()) == "Vungle" ? vungleSdk->network() : chartboostSdk->network()).SetFillRate(0.0f);
    adapter->CacheRewardedVideo(VIDEO);
    Settle();
    EXPECT_EQ(events.Take(), Lines{"rfailed:" + VIDEO.name});
    EXPECT_FALSE(adapter->IsRewardVideoReady(VIDEO));
}

// Every TEST_P above runs once per name. A further network needs its own branch in SetUp, because
// any name other than "Vungle" builds Chartboost.
INSTANTIATE_TEST_SUITE_P(Networks, InitGatedAdapterTest, ::testing::Values("Vungle", "Chartboost"));

class VungleAdapterTest : public ads_test::AdapterTest {
protected:
    void SetUp() override {
        sdk = Keep(
            std::make_shared<platform::SandboxVungleSdk>(worker, &engine.dispatcher(), &presenter, settings));
        vungle = Add<VungleAdController>();
        vungle->sdk = sdk.get();
        const AdnetworkConfig config = Entries({INTER, VIDEO});
        vungle->Init(&config);
        // Lets the initialised event arrive, so these tests start with loads already allowed.
        Settle();
    }
    std::shared_ptr<platform::SandboxVungleSdk> sdk;
    VungleAdController* vungle = nullptr;
};

TEST_F(VungleAdapterTest, AFinishedRewardedAdIsAlwaysRewarded) {
    // The event is raised by hand with both values of the flag, and the reward is reported both
    // times: the adapter does not decide it by IsCompletedView.
    for (const bool completedView : {true, false}) {
        SCOPED_TRACE(completedView);
        platform::SandboxVungleSdk::AdFinishedEventArgs args;
        args.IsCompletedView = completedView;
        // The finished event comes on the SDK's thread; the adapter moves it to the main thread.
        sdk->onAdFinishedEvent(VIDEO.unitId, args);
        EXPECT_EQ(events.Take(), Lines{});
        Drain();
        // The SDK names the ad by unit id, "u-rewarded-video", while the game's event carries the
        // placement name.
        EXPECT_EQ(events.Take(), Lines{"rclosed:continue_by_video:1"});
    }
}

TEST_F(VungleAdapterTest, PlaysWithItsOptionsAndReportsStartAndFinish) {
    vungle->CacheRewardedVideo(VIDEO);
    Settle();
    events.Take();
    vungle->ShowRewardBasedVideo(VIDEO.name);
    EXPECT_EQ(sdk->lastPlayOptions().at("orientation"), "matchVideo");
    EXPECT_EQ(sdk->lastPlayOptions().at("autoRotate"), "false");
    // A rewarded Vungle ad cannot be closed before its end.
    EXPECT_FALSE(presenter.Close());
    // Moves the worker on by eight steps of 0.1 second, so that the start is reported before Watch
    // ends the card.
    Settle(0.1);
    Watch();
    Settle();
    EXPECT_EQ(events.Take(), (Lines{"ropened", "rclosed:continue_by_video:1"}));
}

// ---- AppLovin ----

class ApplovinAdapterTest : public ads_test::AdapterTest {
protected:
    void SetUp() override {
        // This SDK is given no dispatcher. Its texts arrive on the worker's side, and moving them
        // to the main thread is the adapter's job.
        sdk = Keep(std::make_shared<platform::SandboxApplovinSdk>(worker, &presenter, settings));
        applovin = Add<ApplovinAdController>();
        applovin->sdk = sdk.get();
        const AdnetworkConfig config = Entries({INTER, INTER2, VIDEO});
        applovin->Init(&config);
    }
    // Hands a text straight to the adapter's callback, bypassing the SDK. Nothing is recorded
    // until Drain runs, because the adapter only queues the text for the main thread.
    void Event(const std::string& text) {
        applovin->onAppLovinEventReceived(text);
        Drain();
    }
    std::shared_ptr<platform::SandboxApplovinSdk> sdk;
    ApplovinAdController* applovin = nullptr;
};

TEST_F(ApplovinAdapterTest, InterstitialAnswersArePairedWithTheLoadsInRequestOrder) {
    // The texts name no placement, so the queue alone says whom an answer belongs to. With INTER
    // and INTER2 waiting, the first LOADEDINTER takes INTER and the second takes INTER2, which
    // leaves the queue empty.
    applovin->CacheInterstitial(INTER);
    applovin->CacheInterstitial(INTER2);
    EXPECT_EQ(applovin->interCacheQueue.size(), 2u);
    Worker(settings.loadLatency + 0.1);
    EXPECT_EQ(events.Take(), Lines{}) << "event texts are read on the main thread";
    Drain();
    EXPECT_EQ(events.Take(), (Lines{"icached:" + INTER.name, "icached:" + INTER2.name}));
    EXPECT_TRUE(applovin->interCacheQueue.empty());
    EXPECT_TRUE(applovin->IsInterstitialReady(INTER));
    EXPECT_TRUE(applovin->IsInterstitialReady(INTER2));

    sdk->network().SetFillRate(0.0f);
    applovin->CacheInterstitial(INTER2);
    EXPECT_FALSE(applovin->IsInterstitialReady(INTER2)) << "a new load clears the placement's flag";
    Settle();
    EXPECT_EQ(events.Take(), Lines{"ifailed:" + INTER2.name});
    // The failed reload touched only its own placement; the ad loaded earlier for the other one
    // still counts as ready.
    EXPECT_TRUE(applovin->IsInterstitialReady(INTER));
}

TEST_F(ApplovinAdapterTest, EventTextTableFirstMatchingRowApplies) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        Lines expected;
    };
    // With no load requested the queue is empty, so the two "nothing outstanding" rows have no
    // placement to report and raise nothing. Approval raises no line of its own either: it shows
    // only in the digit of the close that follows.
    const Case cases[] = {
        {"displayed interstitial", {"DISPLAYEDINTER"}, {"iopened"}},
        {"hidden interstitial", {"HIDDENINTER"}, {"iclosed:" + INTER.name}},
        {"loaded with nothing outstanding", {"LOADEDINTER"}, {}},
        {"failed with nothing outstanding", {"LOADINTERFAILED"}, {}},
        {"displayed rewarded does nothing", {"DISPLAYEDREWARDED"}, {}},
        {"rewarded loaded", {"LOADEDREWARDED"}, {"rcached:" + VIDEO.name}},
        {"rewarded failed", {"LOADREWARDEDFAILED"}, {"rfailed:" + VIDEO.name}},
        {"hidden without approval", {"HIDDENREWARDED"}, {"rclosed:continue_by_video:0"}},
        {"approved then hidden", {"REWARDAPPROVEDINFO", "HIDDENREWARDED"}, {"rclosed:continue_by_video:1"}},
        {"banner texts raise nothing", {"LOADEDBANNER", "LOADBANNERFAILED"}, {}},
        {"anything else", {"SOMETHINGELSE", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set by hand because these rows neither load nor show anything, yet closes and rewarded
        // answers are reported under these names.
        applovin->currentInterPlacement = INTER.name;
        applovin->currentRewardPlacement = VIDEO.name;
        // Cleared for each row, so that an approval from one row cannot pay out in another.
        applovin->rewarded = false;
        for (const std::string& text : c.texts)
            Event(text);
        EXPECT_EQ(events.Take(), c.expected);
    }
}

TEST_F(ApplovinAdapterTest, FailureRowMatchesTheWholeTextOnlyAndBannerLoadMovesToTheTop) {
    applovin->CacheInterstitial(INTER);
    Event("xLOADINTERFAILEDx");
    EXPECT_EQ(events.Take(), Lines{});
    // The text that merely contains the failure text took nothing from the queue, so the load is
    // still waiting for the exact one below.
    EXPECT_EQ(applovin->interCacheQueue.size(), 1u);
    Event("LOADINTERFAILED");
    EXPECT_EQ(events.Take(), Lines{"ifailed:" + INTER.name});
    applovin->ShowBannerAtBottom("challenge_mode_game_play_banner", true);
    // Read before the event, to show that it is the loaded text and not the request that moves the
    // banner.
    EXPECT_EQ(sdk->bannerY(), platform::SandboxApplovinSdk::POSITION_BOTTOM);
    Event("LOADEDBANNER");
    EXPECT_EQ(sdk->bannerY(), platform::SandboxApplovinSdk::POSITION_TOP);
}

TEST_F(ApplovinAdapterTest, RewardedVideoPaysOnlyWhenWatchedAndNeverCarriesARewardOver) {
    // The order matters: the unwatched video follows a paid one, so a reward flag left set would
    // show as 1 in the second pass. The third pass shows that a skipped video does not block the
    // next reward.
    for (const bool watch : {true, false, true}) {
        SCOPED_TRACE(watch);
        applovin->CacheRewardedVideo(VIDEO);
        Settle();
        ASSERT_EQ(events.Take(), Lines{"rcached:" + VIDEO.name});
        applovin->ShowRewardBasedVideo(VIDEO.name);
        if (watch)
            Watch();
        else
            CloseEarly();
        Settle();
        // The close is the only line, since AppLovin's displayed text raises nothing for rewarded
        // videos.
        EXPECT_EQ(events.Take(), Lines{std::string("rclosed:continue_by_video:") + (watch ? "1" : "0")});
        // The show used up the ready flag, which is why each pass loads again.
        EXPECT_FALSE(applovin->IsRewardVideoReady(VIDEO));
    }
}

// ---- Audience Network ----

class AudienceNetworkAdapterTest : public ads_test::AdapterTest {
protected:
    void SetUp() override {
        sdk = Keep(std::make_shared<platform::SandboxAudienceNetworkSdk>(worker, &engine.dispatcher(),
                                                                         &presenter, settings));
        fan = Add<AudienceNetworkAdController>();
        fan->sdk = sdk.get();
        const AdnetworkConfig config = Entries({INTER, VIDEO, BANNER});
        fan->Init(&config);
    }
    std::shared_ptr<platform::SandboxAudienceNetworkSdk> sdk;
    AudienceNetworkAdController* fan = nullptr;
};

TEST_F(AudienceNetworkAdapterTest, AHiddenBannerIsDisposedAndLoadsAgainBeforeItShows) {
    // This call only starts the load. The strip appears with the later ShowBanner, once the banner
    // counts as loaded.
    fan->ShowBannerAtBottom(BANNER.name, true);
    Worker(settings.loadLatency);
    EXPECT_EQ(events.Take(), Lines{}) << "banner answers wait for the main thread";
    Drain();
    EXPECT_EQ(events.Take(), Lines{"bcached:" + BANNER.name});
    ASSERT_TRUE(fan->IsBannerLoaded(BANNER.name));
    fan->ShowBanner(BANNER.name, false);
    ASSERT_NE(presenter.VisibleBanner(false), nullptr);

    fan->HideBanner();
    EXPECT_FALSE(fan->IsBannerLoaded(BANNER.name));
    EXPECT_EQ(presenter.VisibleBanner(false), nullptr);
    // Showing again cannot reuse the disposed view: it loads a new one.
    fan->ShowBannerAtBottom(BANNER.name, true);
    // Asked before any worker time passes, so the new load cannot have been answered yet and a
    // true here would come from the disposed view.
    EXPECT_FALSE(fan->IsBannerLoaded(BANNER.name));
    Settle();
    EXPECT_EQ(events.Take(), Lines{"bcached:" + BANNER.name});
    EXPECT_TRUE(fan->IsBannerLoaded(BANNER.name));
}

TEST_F(AudienceNetworkAdapterTest, ALoadInFlightWhenHiddenIsNeverReported) {
    fan->ShowBannerAtTop(BANNER.name, true);
    // Hidden before the worker has run at all. The load then ends without any line, neither cached
    // nor failed.
    fan->HideBanner(BANNER.name);
    Settle();
    EXPECT_EQ(events.Take(), Lines{});
    EXPECT_FALSE(fan->IsBannerLoaded(BANNER.name));
}

TEST_F(AudienceNetworkAdapterTest, RewardedVideoIsRewardedWhenItClosesAndOpensOnlyWhenShown) {
    fan->CacheRewardedVideo(VIDEO);
    fan->CacheInterstitial(INTER);
    Settle();
    EXPECT_EQ(events.Take(), (Lines{"rcached:" + VIDEO.name, "icached:" + INTER.name}));
    // Another card is up: the video cannot start, so nothing opens and it stays loaded.
    ASSERT_TRUE(presenter.PlayFullScreen("Other", "x", false, 1.0f, true, nullptr));
    // The refused show must not use up the ad, since the same loaded video is shown once the other
    // card has closed.
    fan->ShowRewardBasedVideo(VIDEO.name);
    EXPECT_EQ(events.Take(), Lines{});
    EXPECT_TRUE(fan->IsRewardVideoReady(VIDEO));
    presenter.Close();
    fan->ShowRewardBasedVideo(VIDEO.name);
    // A show that does start takes the ready flag at once, while the card is still running.
    EXPECT_FALSE(fan->IsRewardVideoReady(VIDEO));
    Watch();
    Settle();
    EXPECT_EQ(events.Take(), (Lines{"ropened", "rclosed:continue_by_video:1"}));
}

// ---- AdMob ----

class AdmobAdapterTest : public ads_test::AdapterTest {
protected:
    void SetUp() override {
        sdk = Keep(std::make_shared<platform::SandboxAdmobSdk>(worker, &presenter, settings));
        config.appId = "app";
        config.placements = {INTER, INTER2, VIDEO, BANNER};
    }
    // Builds either AdMob adapter, as both take the same SDK and configuration. SetUp adds none
    // itself, so each test picks its class. The configuration is a fixture member, so the pointer
    // passed to Init stays valid throughout the test.
    template <class A> A* Make() {
        A* a = Add<A>();
        a->sdk = sdk.get();
        a->Init(&config);
        return a;
    }
    std::shared_ptr<platform::SandboxAdmobSdk> sdk;
    AdmobAdConfig config;
};

TEST_F(AdmobAdapterTest, PerPlacementInterstitialLoadsShowsAndClosesThroughTheMainThread) {
    auto* admob = Make<AdmobAdController2>();
    admob->CacheInterstitial(INTER);
    Worker(settings.loadLatency);
    EXPECT_EQ(events.Take(), Lines{});
    Drain();
    EXPECT_EQ(events.Take(), Lines{"icached:" + INTER.name});
    EXPECT_TRUE(admob->IsInterstitialReady(INTER));
    EXPECT_FALSE(admob->IsInterstitialReady(INTER2)) << "each placement has its own interstitial";
    admob->ShowInterstitial(INTER.name);
    // The card is up as soon as the call returns, while the opened event still has to travel
    // through the worker and the main thread.
    EXPECT_EQ(presenter.card().placement, INTER.name);
    // Zero seconds runs only what is already due, without moving time on.
    Worker(0.0);
    EXPECT_EQ(events.Take(), Lines{});
    Drain();
    CloseEarly();
    Settle();
    EXPECT_EQ(events.Take(), (Lines{"iopened", "iclosed:" + INTER.name}));
}

TEST_F(AdmobAdapterTest, TheSharedInterstitialIsReportedUnderTheLastPlacementAsked) {
    auto* admob = Make<AdmobAdController>();
    // Both placements share one interstitial, so two requests end in a single answer. It carries
    // INTER2, the last name asked, and either placement then reports ready.
    admob->CacheInterstitial(INTER);
    admob->CacheInterstitial(INTER2);
    Settle();
    EXPECT_EQ(events.Take(), Lines{"icached:" + INTER2.name});
    EXPECT_TRUE(admob->IsInterstitialReady(INTER));
    EXPECT_TRUE(admob->IsInterstitialReady(INTER2));
}

TEST_F(AdmobAdapterTest, RewardedVideoPaysOnlyWhenTheRewardCameBeforeTheClose) {
    auto* admob = Make<AdmobAdController2>();
    // The skipped video comes second, so a reward remembered from the first pass would show up as
    // 1.
    for (const bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        admob->CacheRewardedVideo(VIDEO);
        Settle();
        ASSERT_EQ(events.Take(), Lines{"rcached:" + VIDEO.name});
        admob->ShowRewardBasedVideo(VIDEO.name);
        // Gives the opened event time to leave the worker; it is still not recorded until the
        // Drain below.
        Worker(0.1);
        EXPECT_EQ(events.Take(), Lines{});
        Drain();
        EXPECT_EQ(events.Take(), Lines{"ropened"});
        if (watch)
            Watch();
        else
            CloseEarly();
        // The reward (when earned) and the close come from the SDK's thread, in that order.
        Worker(0.1);
        EXPECT_EQ(events.Take(), Lines{});
        Drain();
        EXPECT_EQ(events.Take(), Lines{std::string("rclosed:continue_by_video:") + (watch ? "1" : "0")});
    }
}

TEST_F(AdmobAdapterTest, ABannerLoadsHiddenAndMovingItToTheTopLoadsItAgain) {
    auto* admob = Make<AdmobAdController2>();
    admob->ShowBannerAtBottom(BANNER.name, true);
    Worker(settings.loadLatency);
    EXPECT_EQ(events.Take(), Lines{});
    Drain();
    EXPECT_EQ(events.Take(), Lines{"bcached:" + BANNER.name});
    EXPECT_EQ(presenter.VisibleBanner(false), nullptr) << "loading alone never shows a banner";
    admob->ShowBanner(BANNER.name, false);
    EXPECT_NE(presenter.VisibleBanner(false), nullptr);
    // Hiding keeps the ad: shown again at the bottom without a load.
    admob->HideBanner();
    // No Worker or Drain follows before the check, so a visible strip proves that the kept ad was
    // used. Audience Network's banner, by contrast, has to load again after being hidden.
    admob->ShowBannerAtBottom(BANNER.name, true);
    EXPECT_NE(presenter.VisibleBanner(false), nullptr);
    EXPECT_EQ(events.Take(), Lines{});
    // The new edge is recorded at once, but the old strip disappears and nothing shows at the top
    // until the new load is in and ShowBanner is called.
    admob->ShowBannerAtTop(BANNER.name, true);
    EXPECT_TRUE(admob->IsBannerAtTop(BANNER.name));
    EXPECT_EQ(presenter.VisibleBanner(false), nullptr);
    Settle();
    EXPECT_EQ(events.Take(), Lines{"bcached:" + BANNER.name});
    admob->ShowBanner(BANNER.name, false);
    EXPECT_NE(presenter.VisibleBanner(true), nullptr);
}

TEST_F(AdmobAdapterTest, AStaleBannerAnswerDoesNotMarkTheNewLoadLoaded) {
    auto* admob = Make<AdmobAdController2>();
    admob->ShowBannerAtBottom(BANNER.name, true);
    // The first load's answer is on its way to the main thread when the banner is asked for at the top.
    Worker(settings.loadLatency);
    // The old answer now sits in the main thread's queue while a new load is under way. Both use
    // the same placement name, so an adapter that matched by name alone would take the old answer
    // for the new banner's.
    admob->ShowBannerAtTop(BANNER.name, true);
    Drain();
    EXPECT_EQ(events.Take(), Lines{}) << "an answer for a replaced banner was reported";
    EXPECT_FALSE(admob->IsBannerLoaded(BANNER.name));
    // Only the second load's answer is left to come, so exactly one cached line is expected for
    // the two requests.
    Settle();
    EXPECT_EQ(events.Take(), Lines{"bcached:" + BANNER.name});
    EXPECT_TRUE(admob->IsBannerLoaded(BANNER.name));
}

} // namespace
