// The screens over a real hub: the lives writer, the start menu's mode switch, the resume count-down, the
// continue offer's timer and payment, and the rate-us cadence; timings are real time with the game clock
// as the case leaves it.
#include "tests/game/HubFixture.h"

#include <climits>
#include <string>
#include <vector>

#include "services/AppsFlyerConfig.h"
#include "services/Local.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/ShapeSelector.h"
#include "ui/UIManager.h"

namespace hub_test {
namespace {

// Fixture for cases that act by calling screen methods directly and then step the engine frame by
// frame. Anything timed advances only through Frames or Seconds, so a check made right after a
// call sees the state before a single frame has run.
class ScreensTest : public HubTest {
protected:
    // Fixed sixtieth-of-a-second step, so the waits below come out as whole frame counts whatever
    // the machine's speed.
    static constexpr float FRAME = 1.0f / 60.0f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(FRAME);
    }
    // Rounds to the nearest frame instead of truncating: 0.1 s must give 6 frames even if the
    // float division lands just under 6. The length is engine time, not scaled by the game clock.
    void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }
    UIManager& ui() { return *hub.ui; }
    float timeScale() { return engine.clock().timeScale(); }
};

// ---------------------------------------------------------------- lives

TEST_F(ScreensTest, TheLivesWriterNeverStoresBelowZeroAndPlaysTheHeartOnlyForALifeLostInEndless) {
    // `from` is put straight into the record, `to` goes through the writer, and `stored` is what
    // both the live record and the saved one must hold afterwards.
    struct Case {
        const char* what;
        bool endless;
        int from;
        int to;
        bool heart;
        int stored;
        const char* shown;
    };
    // The heart needs endless mode and a real drop. Going from 0 to -1 is stored as 0, so no life
    // was lost and no heart plays; 0 to 1 is a gain; 2 to 1 is a loss, but in level mode.
    const Case cases[] = {
        {"last life lost", true, 1, 0, true, 0, "00"},
        {"below nothing", true, 0, -1, false, 0, "00"},
        {"a life gained", true, 0, 1, false, 1, "01"},
        {"level mode", false, 2, 1, false, 1, "01"},
    };
    // Started once for the whole table, so the heart and write counters keep growing and each row
    // compares against the values it read before its own call.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data().endlessMode = c.endless;
        // Set directly, past the writer, so that the call below sees exactly the step the row
        // describes and this setup plays no heart.
        data().lives = c.from;
        const int hearts = ui().heartAnimations();
        const int writes = Writes();
        Game::SetLives(c.to);
        EXPECT_EQ(ui().heartAnimations() - hearts, c.heart ? 1 : 0);
        EXPECT_EQ(data().lives, c.stored);
        EXPECT_EQ(Saved().lives, c.stored);
        // A write is expected even when the value stays the same, as in the 0 to -1 row, where 0
        // is stored over 0.
        EXPECT_GT(Writes(), writes);
        EXPECT_EQ(ui().livesText.text, c.shown);
    }
}

// ---------------------------------------------------------------- start menu

TEST_F(ScreensTest, TheModeSwitchSavesAtOnceAndRewritesTheTextsOnlyAtFullBlack) {
    Start();
    data().endlessMode = false;
    // The flag above was set behind the menu's back, so the texts are refreshed by hand to give
    // the fade a known starting label.
    ui().RefreshModeTexts();
    ASSERT_EQ(ui().introModeText.text, "LEVEL MODE");
    // The clock's scale does not matter to the fade.
    engine.clock().SetTimeScale(0.0f);
    // The new mode is checked in memory and in the save before a frame runs: neither may wait for
    // the fade.
    ui().OnEndlessToggleChanged();
    EXPECT_TRUE(data().endlessMode);
    EXPECT_TRUE(Saved().endlessMode);
    // 27 frames in, the screen is not yet fully black and the old label must still stand.
    Seconds(0.45f);
    EXPECT_EQ(ui().introModeText.text, "LEVEL MODE");
    EXPECT_TRUE(ui().fadeImage.active);
    // Now at 0.55 s. Together with the check at 0.45 s this places the text change around the
    // half-second mark.
    Seconds(0.1f);
    EXPECT_EQ(ui().introModeText.text, "ENDLESS MODE");
    // At 1.05 s the fade back in is over as well, and the image must be switched off, not merely
    // transparent.
    Seconds(0.5f);
    EXPECT_FALSE(ui().fadeImage.active);
    EXPECT_FALSE(ui().fading());
}

// ---------------------------------------------------------------- pause

TEST_F(ScreensTest, ResumeCountsThreeTwoOneInHalfSecondsOfRealTimeThenRunsTheClock) {
    Start();
    PlayScreen& play = *hub.playScreen;
    play.ShowWithAnimation();
    // Pausing sets the clock's scale to zero, so a count-down driven by scaled time would never
    // move; the digits below show that it runs on real time.
    play.OnPausePressed();
    ASSERT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(play.resumeButton.active);
    EXPECT_FALSE(play.pauseButton.active);
    play.OnResume();
    EXPECT_FALSE(play.resumeButton.active);
    // Each digit is sampled in the middle of its half second, a quarter second from either change,
    // so a frame of drift cannot alter the result.
    const struct {
        float at;
        const char* digit;
    } shown[] = {{0.25f, "3"}, {0.75f, "2"}, {1.25f, "1"}};
    // Real time spent since the resume press. Each pass runs only the difference: from 0.25 to
    // 0.75 is 0.5 s, or 30 frames.
    float t = 0.0f;
    for (const auto& s : shown) {
        Seconds(s.at - t);
        t = s.at;
        EXPECT_TRUE(play.countDown.active) << s.at;
        EXPECT_EQ(play.countDown.text, s.digit) << s.at;
        EXPECT_EQ(timeScale(), 0.0f) << s.at;
    }
    // Three half seconds make 1.5 s. The clock must still stand at 1.45 s and run at 1.55 s, which
    // brackets the moment of release.
    Seconds(1.45f - t);
    EXPECT_EQ(timeScale(), 0.0f);
    Seconds(0.1f);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(play.countDown.active);
    EXPECT_TRUE(play.pauseButton.active);
}

// ---------------------------------------------------------------- continue offer

// Letting the offer run out ends the run exactly as its cancel button does.
TEST_F(ScreensTest, TheOfferRunsOutAfterFiveRealSecondsIntoTheSameGameOverAsACancel) {
    // What one ending of the run left behind: the filtered service calls in their order, and the
    // events sent to AppsFlyer.
    struct Trace {
        std::vector<std::string> calls;
        std::vector<AppsFlyerConfig::SentEvent> sent;
    };
    // Plays the same death twice, differing only in how the offer ends. The checks inside are
    // EXPECT because a fatal ASSERT returns without a value, which a lambda returning a Trace
    // cannot do.
    auto offer = [&](bool waitItOut) {
        Start();
        data().endlessMode = true;
        Game::SetScore(41);
        // Drops whatever starting up and setting the score recorded, so the trace begins with the
        // death itself.
        journal.Clear();
        AppsFlyerConfig::ClearSent();
        Game::KillPlayer();
        EXPECT_TRUE(hub.continueMenu->visible());
        if (waitItOut) {
            // The game clock's scale does not matter to the offer.
            engine.clock().SetTimeScale(0.0f);
            // With 4.9 of the five seconds gone, an evenly draining bar has about 0.02 left, under
            // the 0.05 checked below.
            Seconds(4.9f);
            EXPECT_TRUE(hub.continueMenu->visible());
            EXPECT_FALSE(hub.gameOverScreen->visible());
            EXPECT_LT(hub.continueMenu->timerBar.fillAmount, 0.05f);
            // Carries the total to 5.05 s, just past the end of the offer.
            Seconds(0.15f);
        } else {
            hub.continueMenu->OnCancelPressed();
        }
        EXPECT_FALSE(hub.continueMenu->visible());
        EXPECT_TRUE(hub.gameOverScreen->visible());
        Trace t;
        // `rfind(prefix, 0) == 0` is a starts-with test. Only the analytics and rate-us calls are
        // compared; other journal entries are left out, so a difference there does not fail the
        // case.
        for (const std::string& call : journal.calls())
            if (call.rfind("GameAnalytics", 0) == 0 || call.rfind("RateUs", 0) == 0) t.calls.push_back(call);
        t.sent = AppsFlyerConfig::sent();
        return t;
    };
    // The cancelled run serves as the reference for the timed-out one.
    const Trace cancelled = offer(false);
    const Trace timedOut = offer(true);
    EXPECT_EQ(timedOut.calls, cancelled.calls);
    // Fatal on purpose: the next line reads element 0.
    ASSERT_EQ(timedOut.sent.size(), 1u);
    // A score of 41 reports the 40 mark, not the exact score.
    EXPECT_EQ(timedOut.sent[0].name, "CHALLENGE_MODE_SCORE_40_COMPLETED");
    EXPECT_EQ(cancelled.sent.size(), 1u);
}

TEST_F(ScreensTest, PayingTwentyOfThirtyFiveCoinsContinuesWithFifteen) {
    Start();
    data().endlessMode = true;
    // 35 less the price of 20 leaves 15, a sum that would not cover a second payment either.
    Game::SetCoins(35);
    Game::SetScore(5);
    Game::KillPlayer();
    ContinueMenu& menu = *hub.continueMenu;
    ASSERT_TRUE(menu.visible());
    EXPECT_TRUE(menu.payCoinsButton.interactable);
    menu.OnPayCoinsPressed();
    EXPECT_EQ(Game::coins(), 15);
    EXPECT_EQ(hub.playScreen->coinText.text, "15");
    EXPECT_FALSE(menu.visible());
    // A second press (or the timer) after the grant changes nothing.
    menu.OnPayCoinsPressed();
    // Cancelling after the grant must not end the run that was just continued, hence the check
    // that game over stays hidden.
    menu.OnCancelPressed();
    EXPECT_EQ(Game::coins(), 15);
    EXPECT_FALSE(hub.gameOverScreen->visible());
}

TEST_F(ScreensTest, WithCoinsShortOfThePriceThePayButtonIsGreyed) {
    Start();
    data().endlessMode = true;
    // One coin short of the price of 20, the closest amount that must still be refused.
    Game::SetCoins(19);
    Game::SetScore(5);
    Game::KillPlayer();
    EXPECT_FALSE(hub.continueMenu->payCoinsButton.interactable);
}

// Offline the request shows the connection error, online without a video the ad layer says none is
// available; either way the offer's timer goes on, and coming back from the background grants nothing.
TEST_F(ScreensTest, AVideoRequestThatPlaysNothingLeavesTheOfferRunningAndGrantsNothing) {
    // Connection state, and the title of the one dialog it must bring up.
    struct Case {
        bool online;
        const char* title;
    };
    for (const Case& c : {Case{false, "Connection Error"}, Case{true, "Video Unavailable"}}) {
        SCOPED_TRACE(c.title);
        Start();
        // Set after Start and before the request, so the request meets the connection state of
        // this row.
        reachability.connected = c.online;
        dialog.shown.clear();
        data().endlessMode = true;
        Game::SetScore(5);
        Game::KillPlayer();
        ContinueMenu& menu = *hub.continueMenu;
        Seconds(1.0f);
        // Read one second into the offer, to show later that the bar kept draining past the dialog
        // and the trip to the background.
        const float before = menu.timerBar.fillAmount;
        menu.OnWatchVideoPressed();
        // Exactly one dialog, and fatal otherwise, since element 0 is read next.
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_EQ(dialog.shown[0].title, c.title);
        EXPECT_EQ(dialog.shown[0].button, "OK");
        dialog.PressButton();
        // Leaves for the background and returns, as a player would around a real video. With no
        // video playing, the return must not be taken for a reward.
        hub.game->OnApplicationPause(true);
        hub.game->OnApplicationPause(false);
        EXPECT_TRUE(menu.visible());
        EXPECT_FALSE(menu.watchingVideo);
        Seconds(0.5f);
        EXPECT_LT(menu.timerBar.fillAmount, before);
        // 1.0 + 0.5 + 4.0 s makes 5.5 s, past the five-second offer, so game over shows only if
        // the timer was neither stopped nor restarted.
        Seconds(4.0f);
        EXPECT_TRUE(hub.gameOverScreen->visible());
    }
}

// ---------------------------------------------------------------- game over

TEST_F(ScreensTest, GameOverShowsTheSkipAndExtraLifeButtonsOnlyWhenTheyApply) {
    struct Case {
        const char* what;
        int level;
        int attempts;
        int lives;
        bool skip;
        bool extraLife;
    };
    // Skipping needs both level 4 and five attempts: the second row falls one attempt short, the
    // third has plenty of attempts but is a level short. The extra life is offered with one life
    // left and not with two.
    const Case cases[] = {
        {"level 4, five tries", 4, 5, 2, true, false},
        {"level 4, four tries", 4, 4, 2, false, false},
        {"level 3, nine tries", 3, 9, 2, false, false},
        {"one life", 6, 1, 1, false, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameOverScreen& over = *hub.gameOverScreen;
        // Hidden first so that each row opens the screen afresh with its own record; the hub is
        // started only once.
        over.Hide();
        data().endlessMode = false;
        data().currentLevel = c.level;
        data().currentLevelAttempts = c.attempts;
        data().lives = c.lives;
        over.Show();
        EXPECT_EQ(over.skipLevelButton.active, c.skip);
        EXPECT_EQ(over.extraLifeButton.active, c.extraLife);
        EXPECT_EQ(over.levelFailedText.text, "LEVEL " + std::to_string(c.level));
        EXPECT_TRUE(over.levelPanel);
        EXPECT_FALSE(over.challengePanel);
        if (!c.extraLife) continue;
        // Only the one-life row gets here. The reward takes 1 to 2, is saved, and removes its own
        // button without another Show.
        over.OnExtraLifeEarnedSuccessfully();
        EXPECT_EQ(data().lives, 2);
        EXPECT_EQ(Saved().lives, 2);
        EXPECT_FALSE(over.extraLifeButton.active);
    }
}

// A saved record may hold any int: the rewards that add to it stop at the top of the range.
TEST_F(ScreensTest, RewardsOnCountersAtTheTopOfTheRangeStayThere) {
    Start();
    GameOverScreen& over = *hub.gameOverScreen;
    data().endlessMode = false;
    // One more would overflow a signed int, which is undefined behaviour in C++, so the reward has
    // to check before it adds.
    data().lives = INT_MAX;
    over.OnExtraLifeEarnedSuccessfully();
    EXPECT_EQ(data().lives, INT_MAX);
    data().currentLevel = INT_MAX;
    data().currentLevelAttempts = 9;
    // The same limit for the level number, checked in the save too, so a wrapped value cannot come
    // back on the next load.
    over.OnSkipEarnedSucsessfully();
    EXPECT_EQ(data().currentLevel, INT_MAX);
    EXPECT_EQ(Saved().currentLevel, INT_MAX);
}

TEST_F(ScreensTest, AnEndlessGameOverKeepsANewBestAndAsksForTheInterstitialsOnTheirAttempts) {
    Start();
    GameOverScreen& over = *hub.gameOverScreen;
    // Both ad settings are fixed here, so the cadence under test does not depend on what start-up
    // left in them.
    over.adLogicType = "A";
    over.attemptsAdCount = 3;
    data().endlessMode = true;
    data().highscore = 10.0f;
    std::vector<std::string> asked;
    for (int attempt = 1; attempt <= 6; ++attempt) {
        // Cleared on each attempt; otherwise the calls of earlier attempts would be collected
        // again.
        journal.Clear();
        over.Hide();
        // Only the first run, with 12, beats the stored best of 10; the later runs score 3.
        Game::SetScore(attempt == 1 ? 12 : 3);
        over.Show();
        for (const std::string& call : journal.calls())
            if (call.rfind("AdsService.ShowInterstitialWithBackup", 0) == 0) asked.push_back(call);
        if (attempt == 1) {
            EXPECT_EQ(data().highscore, 12.0f);
            EXPECT_EQ(Saved().highscore, 12.0f);
            EXPECT_EQ(over.elements.bestText.text, "HIGH 12");
            EXPECT_EQ(over.elements.scoreText.text, "12");
        }
    }
    // Six game overs ask exactly twice. The list fixes the names and their order, not the attempt
    // on which each was asked.
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "AdsService.ShowInterstitialWithBackup(initial_attempt_interstitial)",
                         "AdsService.ShowInterstitialWithBackup(challenge_mode_game_over_interstitial)"}));
}

// ---------------------------------------------------------------- carousel unlock

TEST_F(ScreensTest, UnlockPaysForTheCentredShapeOnceAndGlidesToIt) {
    Start();
    ShapeSelector& carousel = *hub.shapeSelector;
    // Cells 1 and 2 are indexed below, so a shorter carousel must end the case here.
    ASSERT_GE(carousel.cells.size(), 3u);
    ASSERT_FALSE(carousel.cells[1].shape->unlocked);
    // Taken from the shape's template, so the case holds when the cost is retuned: price + 50
    // always leaves 50.
    const int price = carousel.cells[1].shape->playerTemplate()->cost;
    Game::SetCoins(price + 50);
    carousel.SetSelectedCell(1);
    carousel.OnUnlockPressed();
    EXPECT_TRUE(carousel.cells[1].shape->unlocked);
    EXPECT_FALSE(carousel.cells[1].lockIcon);
    EXPECT_TRUE(carousel.forceNavigate);
    EXPECT_FALSE(hub.gameOverScreen->unlockButton.active);
    EXPECT_EQ(Game::coins(), 50);
    // Owned already: nothing is paid again.
    carousel.OnUnlockPressed();
    EXPECT_EQ(Game::coins(), 50);
    // Short of the price: nothing changes in the carousel.
    carousel.forceNavigate = false;
    carousel.SetSelectedCell(2);
    carousel.OnUnlockPressed();
    EXPECT_FALSE(carousel.cells[2].shape->unlocked);
    EXPECT_FALSE(carousel.forceNavigate);
    EXPECT_EQ(carousel.selectedCell(), 2);
    EXPECT_EQ(Game::coins(), 50);
}

// ---------------------------------------------------------------- rate us

TEST_F(ScreensTest, RateUsIsOfferedEveryThirdRunOnlineAndNeverAfterRateNow) {
    Start();
    reachability.connected = true;
    RateUsScreen& rate = *hub.rateUsScreen;
    rate.gameSessionCount = 3;
    std::vector<int> shownAfter;
    for (int run = 1; run <= 9; ++run) {
        // The run count is set directly instead of playing the runs.
        hub.game->m_sessionCount = run;
        rate.showRateUsScreen();
        if (rate.visible()) {
            shownAfter.push_back(run);
            // "Later" closes the screen, so the next pass starts hidden, and it must not stop the
            // offers at runs 6 and 9.
            rate.OnLaterPressed();
        }
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{3, 6, 9}));
    // 12 is a multiple of three, so the screen is due again and "rate now" can be pressed.
    hub.game->m_sessionCount = 12;
    rate.showRateUsScreen();
    ASSERT_TRUE(rate.visible());
    rate.OnRateNowPressed();
    EXPECT_FALSE(rate.visible());
    EXPECT_EQ(store->GetInt(RateUsScreen::RATED_KEY), 1);
    // 15 would be due as well, so only the stored rated flag can keep the screen away.
    hub.game->m_sessionCount = 15;
    rate.showRateUsScreen();
    EXPECT_FALSE(rate.visible());
    // Offline it stays away too.
    reachability.connected = false;
    // The rated flag is cleared and the count is still 15, which leaves the missing connection as
    // the only reason to stay hidden.
    store->SetInt(RateUsScreen::RATED_KEY, 0);
    rate.showRateUsScreen();
    EXPECT_FALSE(rate.visible());
}

} // namespace
} // namespace hub_test
