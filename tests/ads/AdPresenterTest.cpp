// The ad card and banner strips: when a card pays, that it keeps every tap from the game, where banners
// sit, and that it counts down in real time while the game's clock stands still.
#include <gtest/gtest.h>

#include "AdsTestKit.h"
#include "platform/engine/Engine.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/AdPresenterStage.h"

namespace {

using platform::AdPresenter;

// Drives an AdPresenter directly, without any ad SDK. Play puts up a card whose callback lands in
// `result`, and the tests then move time with Advance, tap through HandlePointer or call Close,
// and read the outcome from `result` and the running stats. The last test lets an engine move the
// card's time through a stage instead.
class AdPresenterTest : public ads_test::QuietTest {
protected:
    // A card of `seconds`; `result` becomes 1 (watched to its end) or 0 when it goes.
    void Play(bool rewarded, float seconds = 5.0f, bool closableEarly = true) {
        // -1 means no callback has come yet, so an answer left by an earlier card cannot pass for
        // this one's.
        result = -1;
        ASSERT_TRUE(presenter.PlayFullScreen("Net", "continue_by_video", rewarded, seconds, closableEarly,
                                             [this](bool watched) { result = watched ? 1 : 0; }));
    }
    // Ten units inside the button's corner, taken from its rectangle so that the tap follows the
    // button if it is moved.
    static float CloseX() { return AdPresenter::CloseButtonRect().x + 10.0f; }
    static float CloseY() { return AdPresenter::CloseButtonRect().y + 10.0f; }

    AdPresenter presenter;
    int result = -1;
};

TEST_F(AdPresenterTest, ACardPaysOnlyWhenItRanToItsEnd) {
    struct Case {
        const char* name;
        float watchedSeconds;
        int expected;
    };
    // Play's default card lasts 5 seconds: 4.9 leaves 0.1 to run and pays nothing, 5.0 is exactly
    // enough, and overshooting to 9.0 still pays.
    const Case cases[] = {
        {"closed at once", 0.0f, 0},
        {"closed a moment before the end", 4.9f, 0},
        {"closed at the end", 5.0f, 1},
        {"closed after the end", 9.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(true);
        presenter.Advance(c.watchedSeconds);
        EXPECT_TRUE(presenter.HandlePointer(CloseX(), CloseY(), true));
        EXPECT_FALSE(presenter.showing());
        EXPECT_EQ(result, c.expected);
    }
    // One presenter serves all four rows, so the counts add up: 5.0 and 9.0 were watched, 0.0 and
    // 4.9 closed early.
    EXPECT_EQ(presenter.stats().rewarded, 4);
    EXPECT_EQ(presenter.stats().rewardedWatched, 2);
    EXPECT_EQ(presenter.stats().closedEarly, 2);
}

TEST_F(AdPresenterTest, AnUnskippableCardCannotBeClosedBeforeItsEnd) {
    Play(true, 3.0f, false);
    EXPECT_FALSE(presenter.canClose());
    // A refused Close leaves the card up and its callback uncalled, which lets the same card be
    // closed and paid below.
    EXPECT_FALSE(presenter.Close());
    presenter.Advance(3.0f);
    EXPECT_TRUE(presenter.Close());
    EXPECT_EQ(result, 1);
}

TEST_F(AdPresenterTest, OneCardAtATimeAndTheSecondIsRefused) {
    Play(false);
    bool secondRan = false;
    EXPECT_FALSE(presenter.PlayFullScreen("Other", "x", false, 1.0f, true, [&](bool) { secondRan = true; }));
    presenter.Close();
    EXPECT_FALSE(secondRan);
    // A refused card is not counted either, so only the first one shows in the stats.
    EXPECT_EQ(presenter.stats().interstitials, 1);
}

TEST_F(AdPresenterTest, EveryTapWhileACardShowsIsTheAdsAndNeverTheGames) {
    Play(false);
    for (const auto& [x, y] : {std::pair{10.0f, 10.0f}, {360.0f, 640.0f}, {700.0f, 1270.0f}}) {
        EXPECT_TRUE(presenter.HandlePointer(x, y, true));
        EXPECT_TRUE(presenter.HandlePointer(x, y, false));
    }
    EXPECT_TRUE(presenter.showing()) << "a tap away from the close button closed the card";
    presenter.Close();
    EXPECT_FALSE(presenter.HandlePointer(360.0f, 640.0f, true)) << "with no card the game gets its taps";
}

TEST_F(AdPresenterTest, BannerStripsSitAtTheirEdgeAndTakeOnlyTheirOwnTaps) {
    // Only the address matters: it is the key by which a later ShowBanner or HideBanner finds the
    // same banner.
    int owner = 0;
    presenter.ShowBanner(&owner, "Net", "challenge_mode_game_play_banner", false);
    ASSERT_NE(presenter.VisibleBanner(false), nullptr);
    EXPECT_EQ(presenter.VisibleBanner(true), nullptr);
    // The middle of the bottom strip. Pointer y grows downwards, so the top strip's middle is at
    // half the banner height.
    const float bottom = AdPresenter::CANVAS_HEIGHT - AdPresenter::BANNER_HEIGHT / 2.0f;
    EXPECT_TRUE(presenter.HandlePointer(360.0f, bottom, true));
    EXPECT_FALSE(presenter.HandlePointer(360.0f, 640.0f, true));
    EXPECT_FALSE(presenter.HandlePointer(360.0f, AdPresenter::BANNER_HEIGHT / 2.0f, true));
    // Shown again at the top, the same banner moves.
    presenter.ShowBanner(&owner, "Net", "challenge_mode_game_over_banner", true);
    EXPECT_EQ(presenter.VisibleBanner(false), nullptr);
    ASSERT_NE(presenter.VisibleBanner(true), nullptr);
    EXPECT_EQ(presenter.VisibleBanner(true)->placement, "challenge_mode_game_over_banner");
    EXPECT_TRUE(presenter.HandlePointer(360.0f, AdPresenter::BANNER_HEIGHT / 2.0f, true));
    presenter.HideBanner(&owner);
    EXPECT_EQ(presenter.VisibleBanner(true), nullptr);
    // Counts ShowBanner calls, not distinct owners: one banner shown twice gives 2.
    EXPECT_EQ(presenter.stats().banners, 2);
}

TEST_F(AdPresenterTest, TheCardCountsDownInRealTimeWhileTheGameClockIsStopped) {
    platform::Engine engine;
    platform::AdPresenterStage stage(presenter, nullptr);
    engine.AddRealTimeStage(&stage);
    engine.clock().SetTimeScale(0.0f);
    Play(true, 1.0f, false);
    // 70 frames of 1/60 second are about 1.17 seconds, past the 1 second card with room for
    // rounding. On the stopped game clock the card would still have its full second left.
    for (int frame = 0; frame < 70; ++frame)
        engine.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(presenter.card().remaining, 0.0f);
    EXPECT_TRUE(presenter.Close());
    EXPECT_EQ(result, 1);
    // The engine was given a pointer to the stage, and the stage, declared later, is destroyed
    // first, so it is taken out before the scope ends.
    engine.RemoveRealTimeStage(&stage);
}

} // namespace
