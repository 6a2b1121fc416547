// The level and endless-run reports, in the order the screens make them.
#include "game/MilestoneReports.h"

#include <string>

#include "game/Game.h"
#include "services/AchievementManager.h"
#include "services/AppsFlyerConfig.h"
#include "services/GameAnalytics.h"

namespace {

// Levels 1 and 2 are the tutorial's; they report nothing.
constexpr int FIRST_REPORTED_LEVEL = 3;

void LogLevelPassed(int level) {
    // Without analytics only the two events are left out; the attribution call below is still
    // made.
    if (GameAnalytics* analytics = Game::analytics()) {
        analytics->LogEvent("mode", "level_mode", "completed");
        // Level 7 gives "level_7_completed".
        analytics->LogEvent("mode", "level_mode", "level_" + std::to_string(level) + "_completed");
    }
    AppsFlyerConfig::SendLevelCompleted(level);
}

} // namespace

void MilestoneReports::LevelCompleted(int level) {
    // Level 2 stops here, level 3 is the first to go on.
    if (level < FIRST_REPORTED_LEVEL) return;
    if (AchievementManager* achievements = Game::achievementManager()) achievements->ReportChallengeUnlock();
    LogLevelPassed(level);
}

void MilestoneReports::LevelSkipped(int newLevel) {
    if (newLevel < FIRST_REPORTED_LEVEL) return;
    LogLevelPassed(newLevel);
}

bool MilestoneReports::EndlessRunOver(int score) {
    UserData& data = Game::userData();
    // Equalling the best is not a new best: with 120 stored, 120 answers false and 121 true. The
    // negated form also turns away a stored value that is not a number.
    if (!(data.highscore < static_cast<float>(score))) return false;
    data.highscore = static_cast<float>(score);
    if (AchievementManager* achievements = Game::achievementManager())
        achievements->ReportEndlessScore(score);
    // The save follows the new best, so the record carries it; during play SaveGame holds it back.
    Game::SaveGame();
    return true;
}
