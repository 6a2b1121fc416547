// A run's life cycle through the hub: the continue offer, game over, attempts, background pause, social
// pages, gifts.
#include "tests/game/HubFixture.h"

#include <cctype>
#include <climits>
#include <ostream>

#include "ads/AdsService.h"
#include "services/AchievementManager.h"
#include "services/GameAnalytics.h"
#include "services/SoundManager.h"
#include "ui/ContinueMenu.h"
#include "ui/GameOverScreen.h"
#include "ui/PlayScreen.h"
#include "ui/RateUsScreen.h"
#include "ui/SettingsScreen.h"
#include "ui/UIManager.h"

namespace hub_test {
namespace {

// Turns a case description into a valid test name: "endless score 2" becomes "endless_score_2".
// Two descriptions that differ just in their punctuation would get the same name, which GoogleTest
// rejects.
std::string TestName(const char* what) {
    std::string name = what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// ---------------------------------------------------------------- the continue offer

struct OfferCase {
    const char* what;
    bool endless;
    // The level of the run in progress, set on the controller and not in the saved record.
    int level;
    // In level mode this counts the turns still to go, so a lower score is closer to the goal; in
    // endless mode a higher score is better.
    int score;
    // Whether the run has already used its continue before this death.
    bool afterContinue;
    bool offered;
};
void PrintTo(const OfferCase& c, std::ostream* out) {
    *out << c.what;
}

class ContinueOfferTest : public HubTest, public ::testing::WithParamInterface<OfferCase> {};

// A death with no extra life left: the offer opens once per run when the mode's rule allows it.
TEST_P(ContinueOfferTest, KillPlayerOffersOrEndsTheRun) {
    const OfferCase& c = GetParam();
    Start();
    data().endlessMode = c.endless;
    controller->state.currentLevel.index = c.level;
    // A continue of 0 seconds uses up the second life without a count-down.
    if (c.afterContinue) Game::Continue(0);
    Game::SetScore(c.score);
    // Both counters are added up, so one check serves either mode.
    const int attempts = data().attemptsCount + data().endlessAttemptsCount;

    Game::KillPlayer();

    EXPECT_EQ(hub.continueMenu->visible(), c.offered);
    EXPECT_EQ(hub.gameOverScreen->visible(), !c.offered);
    // A death that opens the offer is not yet an attempt; one that ends the run counts at once.
    EXPECT_EQ(data().attemptsCount + data().endlessAttemptsCount, attempts + (c.offered ? 0 : 1));
    // Marked by the offer or by the continue before it; a plain game over leaves it.
    EXPECT_EQ(hub.game->secondLifeUsed(), c.offered || c.afterContinue);
    if (!c.offered) return;
    // The next death of the same run ends it.
    hub.continueMenu->Hide();
    // Hiding the menu does not end the run, so this death still belongs to it and finds the second
    // life used.
    Game::KillPlayer();
    EXPECT_FALSE(hub.continueMenu->visible());
    EXPECT_TRUE(hub.gameOverScreen->visible());
}

// The cases stand on both sides of each limit. Endless mode offers from a score of 3. Level 3 gets
// no offer even with one turn left, level 4 gets it at one turn but not at two, and level 10 at 7
// but not at 8. A run that was already continued gets none, whatever its score.
INSTANTIATE_TEST_SUITE_P(
    Deaths, ContinueOfferTest,
    ::testing::Values(OfferCase{"endless score 2", true, 9, 2, false, false},
                      OfferCase{"endless score 3", true, 9, 3, false, true},
                      OfferCase{"endless score 30 after a continue", true, 9, 30, true, false},
                      OfferCase{"level 3 at the start", false, 3, 3, false, false},
                      OfferCase{"level 3 one turn left", false, 3, 1, false, false},
                      OfferCase{"level 4 one turn left", false, 4, 1, false, true},
                      OfferCase{"level 4 two turns left", false, 4, 2, false, false},
                      OfferCase{"level 10 score 8", false, 10, 8, false, false},
                      OfferCase{"level 10 score 7", false, 10, 7, false, true},
                      OfferCase{"level 10 score 7 after a continue", false, 10, 7, true, false}),
    [](const auto& info) { return TestName(info.param.what); });

// ---------------------------------------------------------------- game over

struct GameOverCase {
    const char* what;
    bool endless;
    int score;
    const char* attribution; // null: none
    // The threshold reached, as text, and not the score itself: 47 is reported as "45".
    const char* value;
    // This event carries the exact score, or the failed level in level mode.
    const char* analytics;
};
void PrintTo(const GameOverCase& c, std::ostream* out) {
    *out << c.what;
}

class GameOverTest : public HubTest, public ::testing::WithParamInterface<GameOverCase> {};

// Only the highest attribution threshold reached is reported, and only in endless mode.
TEST_P(GameOverTest, ReportsTheRunAndShowsTheGameOverScreen) {
    const GameOverCase& c = GetParam();
    Start();
    data().endlessMode = c.endless;
    data().currentLevel = 3;
    // The run's level is set along with the saved one, so both agree on level 3.
    controller->state.currentLevel.index = 3;
    Game::SetScore(c.score);
    // A first death opens the offer where allowed; with it declined, the second death ends the run.
    Game::KillPlayer();
    hub.continueMenu->Hide();
    // Drops what the first death reported. Where no offer is allowed, as in the level case, that
    // death has already ended a run and its reports would be counted twice.
    AppsFlyerConfig::ClearSent();
    journal.Clear();
    // A reference to the counter of the mode under test, so reading it again after the death gives
    // the new value.
    int& attempts = c.endless ? data().endlessAttemptsCount : data().attemptsCount;
    const int attemptsBefore = attempts;
    const int rateUsBefore = hub.rateUsScreen->showRequests();
    // Hidden again, so that finding it visible later is the work of the second death.
    hub.gameOverScreen->Hide();

    Game::KillPlayer();

    const auto& sent = AppsFlyerConfig::sent();
    if (c.attribution) {
        // A score of 47 passes the thresholds 35, 40 and 45, yet a single event may go out.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, c.attribution);
        EXPECT_EQ(sent[0].values, (AppsFlyerConfig::Values{{"Score", c.value}}));
    } else {
        EXPECT_TRUE(sent.empty());
    }
    EXPECT_TRUE(journal.Contains(std::string("GameAnalytics.LogEvent(") + c.analytics + ")")) << c.analytics;
    EXPECT_TRUE(hub.gameOverScreen->visible());
    EXPECT_EQ(attempts, attemptsBefore + 1);
    // The achievements are told the count after it was raised.
    EXPECT_EQ(hub.achievements->lastReportedAttempts(), attempts);
    EXPECT_TRUE(journal.Contains("Store.Write"));
    EXPECT_EQ(hub.rateUsScreen->showRequests(), rateUsBefore + 1);
}

// 35 is the lowest score here that reports a threshold and 34 falls just short of it. 44 shows
// that a score between two thresholds reports the lower one. Level mode sends no attribution event
// even at 50.
INSTANTIATE_TEST_SUITE_P(
    Scores, GameOverTest,
    ::testing::Values(GameOverCase{"endless 47", true, 47, "CHALLENGE_MODE_SCORE_45_COMPLETED", "45",
                                   "mode challenge_mode=score_47"},
                      GameOverCase{"endless 44", true, 44, "CHALLENGE_MODE_SCORE_40_COMPLETED", "40",
                                   "mode challenge_mode=score_44"},
                      GameOverCase{"endless 35", true, 35, "CHALLENGE_MODE_SCORE_35_COMPLETED", "35",
                                   "mode challenge_mode=score_35"},
                      GameOverCase{"endless 34", true, 34, nullptr, nullptr, "mode challenge_mode=score_34"},
                      GameOverCase{"level mode", false, 50, nullptr, nullptr,
                                   "mode level_mode=level_3_failed"}),
    [](const auto& info) { return TestName(info.param.what); });

// ---------------------------------------------------------------- run start

TEST_F(HubTest, StartRunLeavesTheIntroAndAsksForTheModesBanner) {
    struct Case {
        bool endless;
        const char* banner;
    };
    const Case cases[] = {{true, "challenge_mode_game_play_banner"}, {false, "level_mode_game_play_banner"}};
    Start();
    // A bare node serves as the intro's title, so that its hiding can be observed.
    platform::Node* title = engine.scene().CreateNode("Title");
    controller->intro.title = title;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        // Put back in each round, because the run start of the round before has cleared it.
        controller->intro.isShowingIntro = true;
        title->SetActive(true);
        data().endlessMode = c.endless;
        Game::KillPlayer(); // a used continue from the last run must not carry over
        // Set after the death above, since a death that ends the run raises these counters. The
        // texts below then show 04 and 02, which also proves that a start does not count as an
        // attempt.
        data().endlessAttemptsCount = 4;
        data().currentLevelAttempts = 2;
        // Paused first, so that a playing slide later shows that the run start set it going.
        hub.sound->PauseSlide();
        const int sessions = hub.game->m_sessionCount;
        int started = 0;
        // The listener refers to a counter that lives for one round. The id is kept to remove it
        // at the end of the round; otherwise the next start would call it with a dead reference.
        const auto id = Game::onRunStart().AddListener([&started] { ++started; });
        // Cleared last, so the journal holds nothing from the preparations above.
        journal.Clear();

        Game::StartRun();

        EXPECT_EQ(started, 1);
        EXPECT_EQ(hub.game->m_sessionCount, sessions + 1);
        EXPECT_FALSE(hub.game->secondLifeUsed());
        EXPECT_FLOAT_EQ(Game::sessionTime, 0.0f);
        EXPECT_FALSE(controller->intro.isShowingIntro);
        EXPECT_FALSE(title->activeSelf());
        EXPECT_FALSE(hub.ui->muteToggle.active);
        EXPECT_FALSE(controller->intro.isShowingTutorial);
        EXPECT_FALSE(hub.ui->topMenu->activeSelf());
        EXPECT_EQ(hub.ui->livesRoot->activeSelf(), c.endless);
        EXPECT_TRUE(hub.playScreen->visible());
        EXPECT_TRUE(hub.sound->slidePlaying());
        EXPECT_EQ(hub.ui->attemptsText.text, c.endless ? "TRIES\n04" : "TRIES\n02");
        EXPECT_EQ(hub.ui->livesText.text, "01");
        EXPECT_TRUE(hub.ads->bannerShown());
        EXPECT_EQ(hub.ads->bannerPlacement(), c.banner);
        // The old banner has to go before the one for this mode is asked for.
        EXPECT_LT(journal.IndexOf("AdsService.HideBanner"),
                  journal.IndexOf(std::string("AdsService.ShowAdmobBannerAtBottom(") + c.banner + ")"));
        EXPECT_TRUE(journal.Contains("Store.Write"));
        Game::onRunStart().RemoveListener(id);
    }
}

// ---------------------------------------------------------------- attempts

TEST_F(HubTest, AttemptsTextShowsAtLeastTwoDigits) {
    struct Case {
        bool endless;
        int endlessAttempts;
        int levelAttempts;
        const char* text;
    };
    // A number of three digits is shown whole, one digit gets a leading zero, and the counter of
    // the other mode is ignored: with 99 endless tries, level mode still shows 07.
    const Case cases[] = {
        {true, 5, 0, "TRIES\n05"},
        {true, 123, 0, "TRIES\n123"},
        {false, 99, 7, "TRIES\n07"},
        {false, 0, 0, "TRIES\n00"},
    };
    Start();
    for (const Case& c : cases) {
        data().endlessMode = c.endless;
        data().endlessAttemptsCount = c.endlessAttempts;
        data().currentLevelAttempts = c.levelAttempts;
        Game::SetAttemptsTexts();
        EXPECT_EQ(hub.ui->attemptsText.text, c.text);
    }
}

// In level mode one call raises both the total (4 to 5) and the count for the level (1 to 2), and
// the achievements get the total. Endless mode has a counter of its own, which goes from 0 to 1
// and leaves the total at 5.
TEST_F(HubTest, IncrementAttemptsCountsTheModeAndReportsIt) {
    Start();
    data().endlessMode = false;
    data().attemptsCount = 4;
    data().currentLevelAttempts = 1;
    const int writes = Writes();
    Game::IncrementAttempts();
    EXPECT_EQ(data().attemptsCount, 5);
    EXPECT_EQ(data().currentLevelAttempts, 2);
    EXPECT_EQ(hub.achievements->lastReportedAttempts(), 5);
    data().endlessMode = true;
    Game::IncrementAttempts();
    EXPECT_EQ(data().endlessAttemptsCount, 1);
    EXPECT_EQ(data().attemptsCount, 5);
    EXPECT_EQ(hub.achievements->lastReportedAttempts(), 1);
    // The caller saves.
    EXPECT_EQ(Writes(), writes);
}

// A saved record may hold any int: counters at the top of the range stay there rather than overflow.
TEST_F(HubTest, AttemptCountersFromASavedRecordStopAtTheTopOfTheRange) {
    // The level counter starts one below the top, so the first increment reaches it and the second
    // has to stay there. The other two start at the top already. Overflowing a signed int would be
    // undefined behaviour.
    Start(WithRecord(R"({"currentLevelAttempts":2147483646,"attemptsCount":2147483647,)"
                     R"("endlessAttemptsCount":2147483647})"));
    // Makes sure the record was really loaded; with fresh counters the limit would not be tested.
    ASSERT_EQ(data().attemptsCount, INT_MAX);
    for (const bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "level");
        data().endlessMode = endless;
        Game::IncrementAttempts();
        Game::IncrementAttempts();
        EXPECT_EQ(hub.achievements->lastReportedAttempts(), INT_MAX);
    }
    EXPECT_EQ(data().attemptsCount, INT_MAX);
    EXPECT_EQ(data().currentLevelAttempts, INT_MAX);
    EXPECT_EQ(data().endlessAttemptsCount, INT_MAX);
}

TEST_F(HubTest, NewRecordIsRaisedStoredAndSaved) {
    Start();
    int heard = 0;
    Game::onNewRecord().AddListener([&heard](int record) { heard = record; });
    Game::ScoreNewRecord(42);
    EXPECT_EQ(heard, 42);
    // The function saves by itself, unlike SetCoins and IncrementAttempts, which leave the saving
    // to their caller.
    EXPECT_FLOAT_EQ(Saved().highscore, 42.0f);
}

TEST_F(HubTest, ScoreAndCoinsWriteTheirTexts) {
    Start();
    // Switched off first, so that finding it on later shows that setting the score did it.
    hub.playScreen->circle.enabled = false;
    Game::SetScore(17);
    EXPECT_EQ(Game::score(), 17);
    EXPECT_EQ(hub.playScreen->scoreText.text, "17");
    EXPECT_EQ(hub.playScreen->scoreText.fontSize, 21);
    EXPECT_TRUE(hub.playScreen->circle.enabled);
    const int writes = Writes();
    // One call updates the coin text on two screens, the play screen and the game-over screen.
    Game::SetCoins(33);
    EXPECT_EQ(data().coins, 33);
    EXPECT_EQ(hub.playScreen->coinText.text, "33");
    EXPECT_EQ(hub.gameOverScreen->coinText.text, "33");
    EXPECT_EQ(Writes(), writes);
}

// ---------------------------------------------------------------- pause, continue, background

TEST_F(HubTest, ContinueAtOnceLeavesTheClockRunningAndTheSlidePlaying) {
    Start();
    int continued = 0;
    Game::onContinue().AddListener([&continued] { ++continued; });
    hub.sound->PauseSlide();
    Game::Continue(0);
    EXPECT_EQ(continued, 1);
    // Continuing uses the second life by itself, even though no offer was opened before.
    EXPECT_TRUE(hub.game->secondLifeUsed());
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f);
    EXPECT_TRUE(hub.sound->slidePlaying());
    EXPECT_FALSE(hub.sound->muted());
    EXPECT_TRUE(hub.playScreen->visible());
}

TEST_F(HubTest, ContinueWithACountDownResumesAfterItInRealTime) {
    Start();
    Game::Continue(2);
    // The game clock stands still during the count-down, so the count-down has to run on real time
    // or it would not end.
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0f);
    EXPECT_TRUE(hub.continueMenu->countDownText.active);
    // At most 60 frames of 1/30 s, which is 2 seconds, so a count-down that hangs fails the test
    // instead of blocking it.
    for (int frame = 0; frame < 60 && engine.clock().timeScale() == 0.0f; ++frame)
        engine.RunFrame(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f);
    EXPECT_FALSE(hub.continueMenu->countDownText.active);
    // A count of 2 takes about 1.32 s of real time, not 2 s. The tolerance of 0.05 s covers the
    // frame of 1/30 s in which the end is noticed.
    EXPECT_NEAR(engine.clock().realtime(), 1.32, 0.05);
}

TEST_F(HubTest, PauseStopsTheClockAndResumeRestoresTheMuteSetting) {
    Start();
    // With the setting on, the sound has to stay muted after the resume, although the slide is
    // playing again.
    data().mute = true;
    Game::Pause();
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0f);
    EXPECT_TRUE(hub.sound->muted());
    Game::Resume();
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f);
    EXPECT_TRUE(hub.sound->muted());
    EXPECT_TRUE(hub.sound->slidePlaying());
}

TEST_F(HubTest, SessionTimeGrowsOnlyWhileTheRunMoves) {
    Start();
    Game::sessionTime = 0.0f;
    // The clock moves just once, and both updates see the same step of 0.25 s. The first adds
    // nothing because the run is not moving; the second adds the step once.
    engine.clock().Advance(0.25f);
    hub.game->Update();
    EXPECT_FLOAT_EQ(Game::sessionTime, 0.0f);
    controller->SetActive(true);
    hub.game->Update();
    EXPECT_FLOAT_EQ(Game::sessionTime, 0.25f);
}

struct BackgroundCase {
    const char* what;
    // The value handed to OnApplicationPause: true when the app goes to the background, false when
    // it comes back.
    bool pause;
    bool active;
    bool intro;
    bool tutorial;
    float sessionTime;
    // Whether the game is expected to be paused afterwards, which shows in the clock and in the
    // two buttons.
    bool paused;
};
void PrintTo(const BackgroundCase& c, std::ostream* out) {
    *out << c.what;
}

class BackgroundTest : public HubTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundTest, PausesOnlyARunningRunPastItsFirstSecond) {
    const BackgroundCase& c = GetParam();
    Start();
    hub.playScreen->Show();
    controller->SetActive(c.active);
    controller->intro.isShowingIntro = c.intro;
    controller->intro.isShowingTutorial = c.tutorial;
    Game::sessionTime = c.sessionTime;

    hub.game->OnApplicationPause(c.pause);

    EXPECT_EQ(engine.clock().timeScale(), c.paused ? 0.0f : 1.0f);
    EXPECT_EQ(hub.playScreen->resumeButton.active, c.paused);
    EXPECT_EQ(hub.playScreen->pauseButton.active, !c.paused);
}

// Every case after the first fails one condition for the pause. The cases other than the first two
// use 5 seconds of session time, so the one-second limit cannot be what holds the pause back.
// Coming back to the foreground pauses nothing, even with the run moving.
INSTANTIATE_TEST_SUITE_P(
    Apps, BackgroundTest,
    ::testing::Values(BackgroundCase{"running", true, true, false, false, 1.5f, true},
                      BackgroundCase{"first second", true, true, false, false, 0.9f, false},
                      BackgroundCase{"intro", true, true, true, false, 5.0f, false},
                      BackgroundCase{"tutorial", true, true, false, true, 5.0f, false},
                      BackgroundCase{"run not moving", true, false, false, false, 5.0f, false},
                      BackgroundCase{"back to foreground", false, true, false, false, 5.0f, false}),
    [](const auto& info) { return TestName(info.param.what); });

// ---------------------------------------------------------------- social pages

TEST_F(HubTest, SocialPageRewardsItsButtonsOnce) {
    struct Case {
        const char* what;
        bool facebook;
        // Pointers to members let one loop check both pages, each with its own flag and buttons.
        // In an expression such as data().*c.flag, c.flag is read first and then applied to the
        // record.
        bool UserData::*flag;
        UiButton GameOverScreen::*overButton;
        UiButton SettingsScreen::*settingsButton;
        const char* url;
    };
    const Case cases[] = {
        {"facebook", true, &UserData::likedOnFacebook, &GameOverScreen::facebookButton,
         &SettingsScreen::facebookButton, "https://www.facebook.com/quillfen"},
        {"twitter", false, &UserData::followedOnTwitter, &GameOverScreen::twitterButton,
         &SettingsScreen::twitterButton, "https://twitter.com/quillfen"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto open = [&] { c.facebook ? hub.game->OpenFacebook() : hub.game->OpenTwitter(); };
        browser.opened.clear();
        const int writes = Writes();
        open();
        EXPECT_EQ(browser.opened, std::vector<std::string>{c.url});
        EXPECT_TRUE(data().*c.flag);
        EXPECT_TRUE(Saved().*c.flag);
        EXPECT_FALSE((hub.gameOverScreen->*c.overButton).active);
        EXPECT_FALSE((hub.settings->*c.settingsButton).interactable);
        // The reward is saved with exactly one write, which the check after the second opening
        // relies on.
        EXPECT_EQ(Writes(), writes + 1);
        // Again: the page opens, nothing else happens.
        (hub.gameOverScreen->*c.overButton).active = true;
        open();
        EXPECT_EQ(browser.opened.size(), 2u);
        EXPECT_EQ(Writes(), writes + 1);
        // The button was switched on by hand before the second opening. A repeated reward would
        // have hidden it again.
        EXPECT_TRUE((hub.gameOverScreen->*c.overButton).active);
    }
}

TEST_F(HubTest, SocialPageOfflineShowsTheConnectionError) {
    Start();
    reachability.connected = false;
    const int writes = Writes();
    hub.game->OpenFacebook();
    EXPECT_TRUE(browser.opened.empty());
    // Ends the test when no dialog was shown, since the first entry is read next.
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].title, "Connection Error");
    EXPECT_EQ(dialog.shown[0].message, "Please check your internet connection");
    EXPECT_EQ(dialog.shown[0].button, "OK");
    // Closing the dialog must not hand out the reward either.
    dialog.PressButton();
    EXPECT_FALSE(data().likedOnFacebook);
    EXPECT_EQ(Writes(), writes);
}

// ---------------------------------------------------------------- gifts and haptics

TEST_F(HubTest, GiftIsReadySixHoursAfterTheLastOne) {
    Start();
    const std::int64_t launch = g_now;
    // A first launch dates the last gift seven hours back.
    EXPECT_EQ(data().lastTimeGiftWasRecieved, "12/22/2026 8:04:05 AM");
    // Seven hours are more than the six required, so a new player finds a gift waiting.
    EXPECT_TRUE(Game::IsGiftReady());

    struct Case {
        const char* what;
        std::int64_t giftAt;
        std::int64_t now;
        const char* text; // null: the gift time written in the record's form
        bool ready;
    };
    const std::int64_t HOUR = 3600;
    // Six hours after 21:00 is 03:00 on the next day, so the dates have to count and not just the
    // time of day.
    const std::int64_t evening = UserData::ToLocalSeconds(2026, 12, 22, 21, 0, 0);
    // Six hours are 21600 seconds: at 21599 the gift is not ready, at 21600 it is. A gift dated in
    // the future is not ready, while a date in another format counts as ready, so a damaged text
    // does not lock the player out.
    const Case cases[] = {
        {"right after a gift", launch, launch, nullptr, false},
        {"one second short of six hours", launch, launch + 6 * HOUR - 1, nullptr, false},
        {"six hours later", launch, launch + 6 * HOUR, nullptr, true},
        {"across midnight", evening, evening + 6 * HOUR, nullptr, true},
        {"a gift in the future", launch + HOUR, launch, nullptr, false},
        {"text that cannot be read", launch, launch, "22.12.2026 15:04:05", true},
    };
    for (const Case& c : cases) {
        data().lastTimeGiftWasRecieved = c.text ? c.text : UserData::FormatGiftTime(c.giftAt);
        // The hub reads this value through the wall clock that the fixture installed, so no real
        // time has to pass.
        g_now = c.now;
        EXPECT_EQ(Game::IsGiftReady(), c.ready) << c.what;
    }
}

TEST_F(HubTest, HapticsReachThePlatform) {
    Start();
    Game::HapticLight();
    Game::HapticMedium();
    Game::HapticHeavy();
    // Fired twice, so that the heavy count differs from the other two.
    Game::HapticHeavy();
    EXPECT_EQ(haptics.light, 1);
    EXPECT_EQ(haptics.medium, 1);
    EXPECT_EQ(haptics.heavy, 2);
}

} // namespace
} // namespace hub_test
