// The ad policy in a whole scene with the sandbox networks: what it asks for at start, what the kill
// switch, placement switches and reachability let through, its dialogs, the sound while an ad plays, who
// gets a reward, the every-Nth rules and the one grant per continue offer.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ads/AdsService.h"
#include "ads/AdsSetup.h"
#include "ads/OstrelAdManager.h"
#include "game/Game.h"
#include "game/RewardNotice.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/fake/FakeNativeDialog.h"
#include "platform/services/fake/FakeReachability.h"
#include "scene/GameScene.h"
#include "services/SoundManager.h"
#include "ui/ContinueMenu.h"
#include "ui/UIManager.h"

namespace {

class AdsServiceTest : public ::testing::Test {
protected:
    static constexpr float STEP = 1.0f / 60.0f;

    void Start(float fillRate = 1.0f) {
        platform::SetLogQuiet(true);
        scene::GameSceneOptions options;
        options.seed = 3;
        options.ads = true;
        options.adFillRate = fillRate;
        options.services.reachability = &reachability;
        options.services.dialog = &dialog;
        game = std::make_unique<scene::GameScene>(options);
        ads = AdsService::SharedInstance();
        manager = game->ads()->manager();
        presenter = game->adPresenter();
        manager->onInterstitialClosed.AddListener([this] { ++closes; });
        manager->onRewardVideoClosed.AddListener([this](bool) { ++closes; });
        // Start-up: eight requests a second apart, each answered within a second.
        Frames(60 * 10);
        Settled();
    }
    void TearDown() override {
        game.reset();
        platform::Camera::main = nullptr;
        platform::SetLogQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            game->Step(STEP);
    }
    // Frames until the condition holds, at most `seconds` of game time. The SDKs answer from their own
    // thread, which may lag the frames stepped here, so each frame also gives it a moment of wall time.
    template <class F> bool Until(F done, float seconds = 5.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            game->Step(STEP);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // Every queued request answered: the manager shows again. The answers come from the networks' own
    // thread, which a busy machine can hold back far longer than any count of frames here allows, so this
    // waits by the wall clock.
    void Settled() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (manager->processing && std::chrono::steady_clock::now() < deadline) {
            game->Step(STEP);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_FALSE(manager->processing) << "never settled";
    }
    // The card goes, its close reaches the game, and the placement is cached again.
    void CloseAnd(bool watch) {
        ASSERT_TRUE(presenter->showing());
        const int before = closes;
        if (watch) presenter->Advance(presenter->card().remaining + 0.1f);
        ASSERT_TRUE(presenter->Close());
        ASSERT_TRUE(Until([&] { return closes > before; })) << "the close never reached the game";
        Frames(2);
        Settled();
    }
    void PlayToTheEnd() { CloseAnd(true); }
    SoundManager& Sound() { return *game->hub().sound; }

    // Both fakes are declared before game, and so destroyed after it, because the scene is given
    // their addresses.
    platform::FakeReachability reachability;
    platform::FakeNativeDialog dialog;
    std::unique_ptr<scene::GameScene> game;
    int closes = 0;
    AdsService* ads = nullptr;
    OstrelAdManager* manager = nullptr;
    platform::AdPresenter* presenter = nullptr;
};

TEST_F(AdsServiceTest, StartsTheManagerWithTheGamesPlacementsInOrderAndAsksForTheHomeBanner) {
    const std::vector<std::pair<AdType, std::string>> expected = {
        {AdType::INTERSTITIAL, "challenge_mode_game_over_interstitial"},
        {AdType::INTERSTITIAL, "level_mode_game_over_interstitial"},
        {AdType::INTERSTITIAL, "level_mode_complete_interstitial"},
        {AdType::INTERSTITIAL, "sub_bootup_interstitial"},
        {AdType::INTERSTITIAL, "initial_attempt_interstitial"},
        {AdType::REWARD_VIDEO, "continue_by_video"},
        {AdType::REWARD_VIDEO, "extra_life_by_video"},
        {AdType::REWARD_VIDEO, "skip_level_by_video"},
    };
    Start();
    // An ASSERT, since the loop below indexes the manager's list by the expected size.
    ASSERT_EQ(manager->ostrelAdRequests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(manager->ostrelAdRequests[i].adtype, expected[i].first) << i;
        EXPECT_EQ(manager->ostrelAdRequests[i].placement, expected[i].second) << i;
    }
    EXPECT_EQ(manager->currentBannerPlacement, "home_banner");
    EXPECT_TRUE(manager->bannerAtTop);
    ASSERT_NE(presenter->VisibleBanner(true), nullptr);
    EXPECT_EQ(presenter->VisibleBanner(true)->placement, "home_banner");
    EXPECT_FALSE(manager->processing) << "the start-up requests did not settle";
}

TEST_F(AdsServiceTest, TheKillSwitchStopsInterstitialsAndBannersButNotVideos) {
    Start();
    // The switch is on when the configured appVersion equals the running version, so copying one
    // to the other throws it.
    manager->appVersion = ads->runningVersion;
    // Goes to the presenter directly, past the manager, whose currentBannerPlacement stays
    // home_banner. That name would change if either banner call below got through.
    presenter->HideBanner(nullptr);
    EXPECT_FALSE(ads->ShowInterstitialWithBackup("challenge_mode_game_over_interstitial"));
    EXPECT_FALSE(presenter->showing());
    ads->ShowAdmobBannerAtBottom("challenge_mode_game_play_banner", true);
    ads->ShowAdmobBannerAtTop("challenge_mode_game_over_banner");
    EXPECT_EQ(manager->currentBannerPlacement, "home_banner") << "a banner was asked for";
    EXPECT_TRUE(ads->PlayVideoWithBackup(AdsService::EXTRA_LIFE_VIDEO, true));
    EXPECT_TRUE(presenter->showing());
    EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(AdsServiceTest, ASwitchedOffPlacementShowsNothingAndOneWithoutARecordShows) {
    Start();
    const char* inter = "challenge_mode_game_over_interstitial";
    manager->GetPlacementById(inter)->value = false;
    manager->GetPlacementById("challenge_mode_game_over_banner")->value = false;
    EXPECT_FALSE(ads->ShowInterstitialWithBackup(inter));
    ads->ShowAdmobBannerAtTop("challenge_mode_game_over_banner");
    EXPECT_EQ(manager->currentBannerPlacement, "home_banner");
    // A video's switch is not consulted.
    manager->GetPlacementById(AdsService::EXTRA_LIFE_VIDEO)->value = false;
    EXPECT_TRUE(ads->PlayVideoWithBackup(AdsService::EXTRA_LIFE_VIDEO, true));
    // The video has to be closed and its reload done, or the last show could be refused for that
    // reason alone.
    PlayToTheEnd();
    // Without a record at all the placement is allowed.
    auto& records = manager->adPlacements;
    // The record removed is the one switched off above, so the show that was refused then must
    // succeed now.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [inter](const AdPlacement& p) { return p.id == inter; }),
                  records.end());
    EXPECT_TRUE(ads->ShowInterstitialWithBackup(inter));
}

TEST_F(AdsServiceTest, OfflineVideosSayConnectionErrorOnlyWhenIncentivizedAndInterstitialsStaySilent) {
    Start();
    // Cut only after Start, so the ads are already cached and the connection alone explains the
    // refusals.
    reachability.connected = false;
    EXPECT_FALSE(ads->ShowInterstitialWithBackup("challenge_mode_game_over_interstitial"));
    // The second argument marks the video as incentivized. The silent calls come first, so the one
    // dialog counted below belongs to the last call.
    EXPECT_FALSE(ads->PlayVideoWithBackup(AdsService::CONTINUE_VIDEO, false));
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_FALSE(ads->PlayVideoWithBackup(AdsService::CONTINUE_VIDEO, true));
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].title, "Connection Error");
    EXPECT_EQ(dialog.shown[0].message, "Please check your internet connection");
    EXPECT_EQ(dialog.shown[0].button, "OK");
    EXPECT_FALSE(presenter->showing());
}

TEST_F(AdsServiceTest, NoVideoToShowSaysVideoUnavailable) {
    Start(0.0f);
    EXPECT_FALSE(ads->PlayVideoWithBackup(AdsService::EXTRA_LIFE_VIDEO, true));
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].title, "Video Unavailable");
    EXPECT_EQ(dialog.shown[0].message, "No video ADS are available at this moment. Please try again later!");
    EXPECT_EQ(dialog.shown[0].button, "OK");
    // The tag is set even though no video was shown.
    EXPECT_EQ(ads->rewardTag, AdsService::EXTRA_LIFE_VIDEO);
}

TEST_F(AdsServiceTest, SoundIsMutedWhileAnAdPlaysAndComesBackAfter) {
    Start();
    ASSERT_FALSE(Sound().muted());
    ASSERT_TRUE(ads->ShowInterstitialWithBackup("challenge_mode_game_over_interstitial"));
    // The mute may arrive some frames after the show call has returned, so it is waited for.
    ASSERT_TRUE(Until([this] { return Sound().muted(); })) << "not muted while the interstitial plays";
    CloseAnd(false);
    EXPECT_FALSE(Sound().muted()) << "the sound did not come back";
    ASSERT_TRUE(ads->PlayVideoWithBackup(AdsService::EXTRA_LIFE_VIDEO, true));
    ASSERT_TRUE(Until([this] { return Sound().muted(); }));
    PlayToTheEnd();
    EXPECT_FALSE(Sound().muted());
}

TEST_F(AdsServiceTest, RewardsGoByTheVideoAskedForAndOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* placement;
        bool watch;
        int extraLives;
        int levelsSkipped;
    };
    const Case cases[] = {
        {AdsService::EXTRA_LIFE_VIDEO, true, 1, 0},
        {AdsService::EXTRA_LIFE_VIDEO, false, 0, 0},
        {AdsService::SKIP_LEVEL_VIDEO, true, 0, 1},
        {AdsService::SKIP_LEVEL_VIDEO, false, 0, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + (c.watch ? " watched" : " closed early"));
        const int lives = Game::lives();
        const int level = Game::userData().currentLevel;
        ASSERT_TRUE(ads->PlayVideoWithBackup(c.placement, true));
        Frames(2);
        CloseAnd(c.watch);
        EXPECT_EQ(Game::lives() - lives, c.extraLives);
        EXPECT_EQ(Game::userData().currentLevel - level, c.levelsSkipped);
    }
}

TEST_F(AdsServiceTest, ReturnsToTheForegroundShowAnInterstitialEveryNthTime) {
    struct Case {
        int count;
        int returns;
        int shown;
    };
    // The remote count is a divisor; 0 or less means never.
    const Case cases[] = {{2, 4, 2}, {3, 6, 2}, {1, 2, 2}, {0, 3, 0}, {-1, 3, 0}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Two counters share a name: the service's counts the returns so far, the manager's is the
        // divisor. With a divisor of 3 and six returns, the third and the sixth show an ad, which
        // makes 2.
        ads->subBootupCount = 0;
        manager->subBootupCount = c.count;
        const int before = presenter->stats().interstitials;
        for (int i = 0; i < c.returns; ++i) {
            ads->SubSequentBootup("");
            // An ad left open would hold up the next return, so it is closed and reloaded first.
            if (presenter->showing()) CloseAnd(false);
        }
        EXPECT_EQ(presenter->stats().interstitials - before, c.shown);
    }
}

// The continue offer's video, as the offer plays it: asked for, then marked as being watched.
class ContinueVideoTest : public AdsServiceTest {
protected:
    // An endless run dies, the offer opens, and the player asks for the video.
    void Ask() {
        menu = Game::UI()->continueMenu;
        ASSERT_NE(menu, nullptr);
        Game::userData().endlessMode = true;
        Game::StartRun();
        Game::SetScore(5);
        // The offer has to be open as soon as this call returns; no frame is stepped before the
        // check.
        Game::KillPlayer();
        ASSERT_TRUE(menu->visible());
        // Asks for the video and also raises watchingContinueVideo, the mark of a continue still
        // to be decided.
        menu->OnWatchVideoPressed();
        ASSERT_TRUE(menu->watchingContinueVideo);
        Frames(2);
    }
    // Grants are counted by a line in the log, so the text here must match the one the menu
    // writes. The capture exists from the fixture's construction, before Start, and records while
    // the log is quiet.
    int Continues() const {
        int n = 0;
        for (const auto& line : log.Lines())
            n += line.text.find("Inside OnVideoWatchedSuccessfully of continue menu") != std::string::npos
                     ? 1
                     : 0;
        return n;
    }
    platform::LogCapture log;
    ContinueMenu* menu = nullptr;
};

TEST_F(ContinueVideoTest, ComingBackToTheAppWhileTheVideoPlaysGrantsTheContinueOnce) {
    Start();
    Ask();
    ads->OnApplicationPause(true);
    // The return grants the continue at once and lowers watchingContinueVideo, before the video is
    // over.
    ads->OnApplicationPause(false);
    EXPECT_EQ(Continues(), 1);
    EXPECT_FALSE(menu->watchingContinueVideo);
    // The video then runs to its end and its reward arrives too: no second continue.
    PlayToTheEnd();
    EXPECT_EQ(Continues(), 1);
}

TEST_F(ContinueVideoTest, TheRewardFirstThenTheReturnToTheAppPaysOnce) {
    Start();
    Ask();
    PlayToTheEnd();
    ASSERT_EQ(Continues(), 1);
    // The reward has already paid here; the five frames that follow give a late second grant time
    // to show up.
    ads->OnApplicationPause(false);
    Frames(5);
    EXPECT_EQ(Continues(), 1);
}

TEST_F(ContinueVideoTest, AnotherScreensRewardLeavesTheOfferWaitingForItsOwnVideo) {
    Start();
    Ask();
    for (RewardPlacement other : {RewardPlacement::ExtraLifeByVideo, RewardPlacement::SkipLevelByVideo}) {
        SCOPED_TRACE(static_cast<int>(other));
        bool paid = true; // already paid elsewhere: no screen may act on it
        Game::onRewardGranted().RaiseEvent({other, &paid});
        Game::onRewardFailed().RaiseEvent({other, &paid});
        EXPECT_TRUE(menu->watchingContinueVideo);
        EXPECT_EQ(Continues(), 0);
    }
    // The offer's own video still pays, once.
    PlayToTheEnd();
    EXPECT_EQ(Continues(), 1);
}

TEST_F(ContinueVideoTest, ClosedEarlyGivesNoContinueAndTheReturnDoesNotGrantIt) {
    Start();
    Ask();
    CloseAnd(false);
    // Closing early lowers the flag without a grant, so the return below must find nothing to pay.
    EXPECT_FALSE(menu->watchingContinueVideo);
    ads->OnApplicationPause(false);
    Frames(5);
    EXPECT_EQ(Continues(), 0);
}

} // namespace
