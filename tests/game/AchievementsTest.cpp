// Achievements and leaderboards: sign-in gating, the position match, one report per call, the challenge
// unlock.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/HubFixture.h"
#include "platform/log/Log.h"
#include "services/AchievementManager.h"

namespace hub_test {
namespace {

using Achievment = AchievementManager::Achievment;
using State = platform::GameServices::AchievementState;

// Fixture that puts the achievement manager of a started hub in front of a fake service. StartWith
// swaps in short known lists and makes sign-in either succeed at once or wait for Complete, and
// ReportedIds then gives the ids sent, in order. The fake records refused reports too, so a failed
// try and its repeat both show up.
class AchievementsTest : public HubTest {
protected:
    // A started hub whose manager knows level achievements 5, 10, 20 and attempt ones 10, 50.
    void StartWith(bool signIn, platform::StoreContents stored = {}) {
        // Starting the hub already asks the services to authenticate, so the lists, answers and
        // counters are set after it and the counts begin from zero.
        Start(std::move(stored));
        manager = hub.achievements;
        manager->levelAchievements = {{"lvl5", 5}, {"lvl10", 10}, {"lvl20", 20}};
        manager->attemptsAchievements = {{"att10", 10}, {"att50", 50}};
        gameServices.answerAtOnce = signIn;
        gameServices.answer = signIn;
        gameServices.progressReports.clear();
        gameServices.scoreReports.clear();
        gameServices.loadCalls = 0;
        // Without sign-in the manager is not started again here; a test that needs a pending
        // sign-in calls Start itself and then Complete.
        if (signIn) manager->Start();
    }
    std::vector<std::string> ReportedIds() const {
        std::vector<std::string> ids;
        for (const auto& r : gameServices.progressReports)
            ids.push_back(r.id);
        return ids;
    }

    AchievementManager* manager = nullptr;
};

// Level 12 passes both 5 and 10, yet the first call sends lvl5 alone and lvl10 waits for the next
// call. The third call finds nothing new, as 13 is below 20, but its score still goes out, so the
// scores are 12, 13 and 13.
TEST_F(AchievementsTest, ReportsOneLevelAchievementPerCallInOrder) {
    StartWith(true);
    manager->ReportLevel(12);
    EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"lvl5"}));
    manager->ReportLevel(13);
    EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"lvl5", "lvl10"}));
    // Both reached already: the leaderboard still hears each level.
    manager->ReportLevel(13);
    EXPECT_EQ(ReportedIds().size(), 2u);
    ASSERT_EQ(gameServices.scoreReports.size(), 3u);
    EXPECT_EQ(gameServices.scoreReports[0].id, manager->levelLeaderboardId);
    EXPECT_EQ(gameServices.scoreReports[1].value, 13.0);
    // A reached achievement is sent with the value 100, whatever the level that was passed in.
    EXPECT_EQ(gameServices.progressReports[0].value, 100.0);
}

// Reports made while the sign-in is pending are dropped, not stored: after Complete both report
// lists are still empty. Contacts stays 0 with the sign-in pending, so it does not count the
// request to authenticate.
TEST_F(AchievementsTest, NothingIsReportedOrQueuedBeforeSignIn) {
    StartWith(false);
    manager->Start();
    manager->ReportAttempts(60);
    manager->ReportLevel(30);
    manager->ReportEndlessScore(99);
    EXPECT_EQ(gameServices.Contacts(), 0);
    // A later sign-in learns the achievements but sends nothing that was asked for earlier.
    gameServices.Complete(true);
    EXPECT_TRUE(manager->loaded());
    EXPECT_TRUE(gameServices.progressReports.empty());
    EXPECT_TRUE(gameServices.scoreReports.empty());
}

TEST_F(AchievementsTest, FailedSignInKeepsReportsOff) {
    // Created before Complete delivers the refusal, because the message is logged at that point.
    platform::LogCapture log;
    StartWith(false);
    manager->Start();
    gameServices.Complete(false);
    manager->ReportLevel(30);
    EXPECT_FALSE(manager->loaded());
    EXPECT_EQ(gameServices.Contacts(), 0);
    EXPECT_TRUE(log.Contains("Failed to authenticate"));
}

// The completed flag follows a successful answer, not the attempt, so the call with 13 sends att10
// again. By 14 it is completed and att50 is not yet reached, which leaves two ids in all.
TEST_F(AchievementsTest, AFailedReportLeavesTheAchievementOpen) {
    platform::LogCapture log;
    StartWith(true);
    gameServices.reportsSucceed = false;
    manager->ReportAttempts(12);
    EXPECT_FALSE(manager->attemptsAchievements[0].completed);
    EXPECT_TRUE(log.Contains("Failed to report achievement Report Attempts"));
    gameServices.reportsSucceed = true;
    manager->ReportAttempts(13);
    manager->ReportAttempts(14);
    EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"att10", "att10"}));
    EXPECT_TRUE(manager->attemptsAchievements[0].completed);
}

TEST_F(AchievementsTest, EndlessScoreGoesToItsLeaderboard) {
    StartWith(true);
    manager->ReportEndlessScore(42);
    ASSERT_EQ(gameServices.scoreReports.size(), 1u);
    EXPECT_EQ(gameServices.scoreReports[0].id, manager->endlessLeaderboardID);
    EXPECT_EQ(gameServices.scoreReports[0].value, 42.0);
}

// The services' list is matched position by position against both arrays from its start.
struct MatchCase {
    const char* name;
    std::vector<State> list;
    // The test checks as many entries as are given here, so a list shorter than the manager's
    // would leave its last entries unchecked.
    std::vector<bool> levelCompleted;
    std::vector<bool> attemptsCompleted;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of MatchCase.
void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter through WithParamInterface, because AchievementsTest already derives from the
// GoogleTest base class.
class AchievementMatchTest : public AchievementsTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(AchievementMatchTest, CopiesCompletedFlagsWhereIdsLineUp) {
    const MatchCase& c = GetParam();
    StartWith(false);
    manager->ProcessLoadedAchievements(c.list);
    for (std::size_t i = 0; i < c.levelCompleted.size(); ++i)
        EXPECT_EQ(manager->levelAchievements[i].completed, c.levelCompleted[i]) << "level " << i;
    for (std::size_t i = 0; i < c.attemptsCompleted.size(); ++i)
        EXPECT_EQ(manager->attemptsAchievements[i].completed, c.attemptsCompleted[i]) << "attempts " << i;
}

// An id counts only at the index it has in the manager's own array. In "shifted by one", lvl5 sits
// at index 1 and is compared with lvl10, so nothing is marked although lvl5 is completed. In
// "attempts at the start", att10 and att50 sit at 0 and 1 and match the attempts array, while the
// level array stays clear.
INSTANTIATE_TEST_SUITE_P(Lists, AchievementMatchTest,
                         ::testing::Values(MatchCase{"empty", {}, {false, false, false}, {false, false}},
                                           MatchCase{"levels in order",
                                                     {{"lvl5", true}, {"lvl10", false}, {"lvl20", true}},
                                                     {true, false, true},
                                                     {false, false}},
                                           MatchCase{"shifted by one",
                                                     {{"x", true}, {"lvl5", true}},
                                                     {false, false, false},
                                                     {false, false}},
                                           MatchCase{"attempts at the start",
                                                     {{"att10", true}, {"att50", true}},
                                                     {false, false, false},
                                                     {true, true}}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "levels in order" becomes levels_in_order.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// Three calls give two reports: the first is refused, the second succeeds and sets the flag, and
// the third stops at the flag.
TEST_F(AchievementsTest, ChallengeUnlockIsReportedOnceEverAndSaved) {
    StartWith(false);
    // No sign-in needed; a failure leaves the flag clear.
    gameServices.reportsSucceed = false;
    manager->ReportChallengeUnlock();
    EXPECT_FALSE(data().challengeUnlocked);
    gameServices.reportsSucceed = true;
    manager->ReportChallengeUnlock();
    EXPECT_TRUE(data().challengeUnlocked);
    // Saved reads the backend's copy, so this shows that the flag was written out and not just set
    // in memory.
    EXPECT_TRUE(Saved().challengeUnlocked);
    manager->ReportChallengeUnlock();
    EXPECT_EQ(ReportedIds(),
              (std::vector<std::string>(2, AchievementManager::CHALLENGE_UNLOCK_ACHIEVEMENT_ID)));
}

TEST_F(AchievementsTest, ASavedChallengeUnlockContactsNothing) {
    StartWith(true, WithRecord(R"({"challengeUnlocked": true})"));
    // Signing in has already loaded the achievements, which Contacts would count.
    gameServices.loadCalls = 0;
    manager->ReportChallengeUnlock();
    EXPECT_EQ(gameServices.Contacts(), 0);
}

} // namespace
} // namespace hub_test
