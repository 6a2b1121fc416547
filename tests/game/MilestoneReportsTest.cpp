// The reports made at a level's end, at a skip, at an endless game over and at the social and shape moments:
// each reached from the game's own moment, with its texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/HubFixture.h"
#include "game/MilestoneReports.h"
#include "platform/log/Log.h"
#include "platform/services/fake/FakeAttributionSdk.h"
#include "services/AchievementManager.h"
#include "services/AppsFlyerConfig.h"
#include "ui/GameOverScreen.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/UIManager.h"

namespace hub_test {
namespace {

// Notes, for each event, the last log line written before it was sent.
class OrderedAttribution : public platform::FakeAttributionSdk {
public:
    // The capture is held by reference and has to outlive this object.
    explicit OrderedAttribution(const platform::LogCapture& log) : m_log(log) {}
    // The base class stores the event and this override adds one line for it, so entry i of both
    // lists belongs to the same event. An empty log gives an empty string, since back() on an
    // empty list is undefined.
    void SendRichEvent(std::string_view name, const Values& values) override {
        FakeAttributionSdk::SendRichEvent(name, values);
        lineBefore.push_back(m_log.Lines().empty() ? std::string() : m_log.Lines().back().text);
    }
    std::vector<std::string> lineBefore;

private:
    const platform::LogCapture& m_log;
};

// Starts a hub whose attribution goes to a fake SDK and whose game services answer at once, then
// drops everything the start-up reported. Each test therefore counts just the reports it caused
// itself.
class MilestoneReportsTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // Undoes the quiet log that the base set-up switches on, because these tests read log
        // lines back.
        platform::SetLogQuiet(false);
        // Has to be set before Start, since the hub signs in to the game services during its
        // start-up.
        gameServices.answerAtOnce = true;
        Start();
        // The hub's attribution and achievements start (the fake SDK given first), as the engine would.
        hub.attribution->sdk = &sdk;
        hub.attribution->Start();
        hub.achievements->Start();
        gameServices.progressReports.clear();
        gameServices.scoreReports.clear();
        journal.Clear();
    }
    void TearDown() override {
        // The SDK belongs to this class and the hub to the base class, so the SDK is destroyed
        // first. Clearing the pointer here, while both still exist, keeps the hub from holding a
        // dead one.
        hub.attribution->sdk = nullptr;
        HubTest::TearDown();
    }
    // Returns the analytics calls in the order they were made; rfind with position 0 tests whether
    // the text starts with the prefix.
    std::vector<std::string> AnalyticsCalls() const {
        std::vector<std::string> calls;
        for (const std::string& call : journal.calls())
            if (call.rfind("GameAnalytics.", 0) == 0) calls.push_back(call);
        return calls;
    }
    bool ChallengeUnlockReported() const {
        for (const auto& r : gameServices.progressReports)
            if (r.id == AchievementManager::CHALLENGE_UNLOCK_ACHIEVEMENT_ID) return true;
        return false;
    }

    // Declared before the SDK, which takes a reference to it: members are built in this order and
    // destroyed in reverse.
    platform::LogCapture log;
    OrderedAttribution sdk{log};
};

struct LevelCase {
    const char* name;
    // True reports through LevelSkipped directly; false goes through the level-complete screen.
    bool skipped;
    int level;
    // Null: nothing is reported at all.
    const char* event;
    // Whether the two analytics events are expected. This is separate from the attribution event,
    // which fewer levels send.
    bool analytics;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelMilestoneTest : public MilestoneReportsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelMilestoneTest, ReportsItsEventsAfterTheLogLine) {
    const LevelCase& c = GetParam();
    if (c.skipped) {
        MilestoneReports::LevelSkipped(c.level);
    } else {
        data().currentLevel = c.level;
        // The level-complete screen reports as it shows.
        hub.levelCompletedScreen->Show();
    }
    const std::string level = std::to_string(c.level);
    const std::vector<std::string> expected =
        c.analytics ? std::vector<std::string>{"GameAnalytics.LogEvent(mode level_mode=completed)",
                                               "GameAnalytics.LogEvent(mode level_mode=level_" + level +
                                                   "_completed)"}
                    : std::vector<std::string>{};
    // The whole list is compared, so an extra call or a changed order fails as well.
    EXPECT_EQ(AnalyticsCalls(), expected);
    // The challenge unlock goes with a completed level above 2, never with a skip.
    EXPECT_EQ(ChallengeUnlockReported(), c.analytics && !c.skipped);
    const std::string line = "$$$$ level_" + level + "_completed";
    // A level such as 16 has its analytics checked above but sends no attribution event, and then
    // the log line must be absent too.
    if (!c.event) {
        EXPECT_TRUE(sdk.events.empty());
        EXPECT_FALSE(log.Contains(line));
        return;
    }
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].name, c.event);
    EXPECT_EQ(sdk.events[0].values, (AppsFlyerConfig::Values{{"level", level}}));
    // This is the last line logged when the event went out, so equality means that nothing was
    // logged between the two.
    EXPECT_EQ(sdk.lineBefore[0], line);
}

// Levels 15, 20 and 25 send an attribution event, while 16 and 30 do not. Level 2 lies below the
// analytics limit and level 3 just above it. Skips show that 15 sends the same event without being
// completed and that 21 gives analytics alone.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMilestoneTest,
                         ::testing::Values(LevelCase{"completed_2", false, 2, nullptr, false},
                                           LevelCase{"completed_3", false, 3, nullptr, true},
                                           LevelCase{"completed_15", false, 15, "LEVEL_15_COMPLETED", true},
                                           LevelCase{"completed_16", false, 16, nullptr, true},
                                           LevelCase{"completed_20", false, 20, "LEVEL_20_COMPLETED", true},
                                           LevelCase{"completed_25", false, 25, "LEVEL_25_COMPLETED", true},
                                           LevelCase{"completed_30", false, 30, nullptr, true},
                                           LevelCase{"skipped_to_2", true, 2, nullptr, false},
                                           LevelCase{"skipped_to_15", true, 15, "LEVEL_15_COMPLETED", true},
                                           LevelCase{"skipped_to_21", true, 21, nullptr, true}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // The case names already hold just letters, digits and underscores,
                             // so they serve as test names unchanged.
                             return std::string(info.param.name);
                         });

struct EndlessCase {
    const char* name;
    // The high score in the record before the game over.
    float best;
    int score;
    // True when the score is strictly above the old best.
    bool record;
};

void PrintTo(const EndlessCase& c, std::ostream* out) {
    *out << c.name;
}

class EndlessGameOverTest : public MilestoneReportsTest, public ::testing::WithParamInterface<EndlessCase> {};

// Sets an old best and a score, then shows the game over and follows the score to the record, the
// leaderboard and the store. When the best is not beaten, the old value must stand and no score
// may be reported.
TEST_P(EndlessGameOverTest, ANewBestIsKeptReportedAndSaved) {
    const EndlessCase& c = GetParam();
    data().endlessMode = true;
    data().highscore = c.best;
    Game::SetScore(c.score);
    const int writes = Writes();
    // The director shows the game-over screen on the hub's game over.
    hub.ui->OnGameOver();
    ASSERT_TRUE(hub.gameOverScreen->visible());
    EXPECT_EQ(data().highscore, c.record ? static_cast<float>(c.score) : c.best);
    if (!c.record) {
        EXPECT_TRUE(gameServices.scoreReports.empty());
        return;
    }
    ASSERT_EQ(gameServices.scoreReports.size(), 1u);
    EXPECT_EQ(gameServices.scoreReports[0].id, hub.achievements->endlessLeaderboardID);
    EXPECT_EQ(gameServices.scoreReports[0].value, static_cast<double>(c.score));
    EXPECT_GT(Writes(), writes);
    // Read back from the backend, so the new best is known to have been written and not just set
    // in memory.
    EXPECT_EQ(Saved().highscore, static_cast<float>(c.score));
}

// The equal case marks the boundary: 12 against a best of 12 is no new record.
INSTANTIATE_TEST_SUITE_P(Scores, EndlessGameOverTest,
                         ::testing::Values(EndlessCase{"above_the_best", 10.0f, 12, true},
                                           EndlessCase{"equal_to_the_best", 12.0f, 12, false},
                                           EndlessCase{"below_the_best", 30.0f, 12, false}),
                         [](const ::testing::TestParamInfo<EndlessCase>& info) {
                             return std::string(info.param.name);
                         });

// A score of 40 against a best of 0 would be a record in endless mode, so the mode alone keeps it
// from being reported.
TEST_F(MilestoneReportsTest, ALevelGameOverReportsNoEndlessScore) {
    data().endlessMode = false;
    data().highscore = 0.0f;
    Game::SetScore(40);
    hub.ui->OnGameOver();
    EXPECT_TRUE(gameServices.scoreReports.empty());
    EXPECT_EQ(data().highscore, 0.0f);
}

TEST_F(MilestoneReportsTest, SocialPagesAndRandomShapesAreLogged) {
    // Without a connection the hub shows an error dialog and opens no page.
    reachability.connected = true;
    hub.game->OpenFacebook();
    hub.game->OpenTwitter();
    // Enough coins that the price cannot stop the unlock.
    Game::SetCoins(100000);
    const Shape* shape = Game::UnlockRandomShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(journal.Contains("GameAnalytics.LogEvent(social_event facebook_button_pressed=1)"));
    EXPECT_TRUE(journal.Contains("GameAnalytics.LogEvent(social_event twitter_button_pressed=1)"));
    EXPECT_TRUE(journal.Contains("GameAnalytics.LogEvent(shape_uncloked_event random_shape_unlocked=" +
                                 std::to_string(shape->index()) + ")"));
}

} // namespace
} // namespace hub_test
