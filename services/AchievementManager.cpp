// Sign-in, the achievements learnt from the services, and the reports.
#include "services/AchievementManager.h"

#include "platform/log/Log.h"
#include "platform/services/GameServices.h"
#include "services/CallLog.h"

namespace {

void LogScoreReport(bool success) {
    platform::Log("Score report success: %s", success ? "True" : "False");
}

} // namespace

void AchievementManager::Start() {
    if (!gameServices) {
        platform::LogWarning("AchievementManager: no game services; achievements are not reported");
        return;
    }
    gameServices->Authenticate([this](bool success) { ProcessAuthentication(success); });
}

void AchievementManager::ProcessAuthentication(bool success) {
    if (!success) {
        platform::Log("Failed to authenticate");
        return;
    }
    platform::Log("Authenticated, checking achievements");
    m_loaded = true;
    if (!gameServices) return;
    gameServices->LoadAchievements([this](const std::vector<platform::GameServices::AchievementState>& list) {
        ProcessLoadedAchievements(list);
    });
}

void AchievementManager::ProcessLoadedAchievements(
    const std::vector<platform::GameServices::AchievementState>& list) {
    if (list.empty()) {
        platform::Log("Error: no achievements found");
        return;
    }
    // Matched by position only: both arrays are compared against the list from its start.
    auto match = [&list](std::vector<Achievment>& achievements) {
        for (std::size_t i = 0; i < achievements.size() && i < list.size(); ++i)
            if (achievements[i].id == list[i].id) achievements[i].completed = list[i].completed;
    };
    match(levelAchievements);
    match(attemptsAchievements);
}

void AchievementManager::ReportChallengeUnlock() {
    if (challengeUnlocked && challengeUnlocked()) return;
    if (!gameServices) return;
    // Does not wait for sign-in; a failure leaves the flag clear for the next level completed.
    // The answer may come after this manager is gone: it holds its own copy of the hook.
    gameServices->ReportProgress(CHALLENGE_UNLOCK_ACHIEVEMENT_ID, 100.0,
                                 [keep = keepChallengeUnlock](bool success) {
                                     if (success && keep) keep();
                                 });
}

void AchievementManager::ReportEndlessScore(int score) {
    if (!m_loaded || !gameServices) return;
    gameServices->ReportScore(score, endlessLeaderboardID, [](bool success) { LogScoreReport(success); });
}

void AchievementManager::ReportLevel(int level) {
    CallLog::Record("AchievementManager.ReportLevel(%d)", level);
    m_lastLevel = level;
    if (!m_loaded || !gameServices) return;
    gameServices->ReportScore(level, levelLeaderboardId, [](bool success) { LogScoreReport(success); });
    ReportNext(levelAchievements, level, "Failed to report achievement Report level");
}

void AchievementManager::ReportAttempts(int attempts) {
    CallLog::Record("AchievementManager.ReportAttempts(%d)", attempts);
    m_lastAttempts = attempts;
    if (!m_loaded || !gameServices) return;
    ReportNext(attemptsAchievements, attempts, "Failed to report achievement Report Attempts");
}

// One achievement per call: a second threshold passed at once goes out with the next report.
void AchievementManager::ReportNext(std::vector<Achievment>& achievements, int reached, const char* failure) {
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        Achievment& a = achievements[i];
        if (reached < a.score || a.completed) continue;
        std::vector<Achievment>* list = &achievements;
        gameServices->ReportProgress(a.id, 100.0, [list, i, failure](bool success) {
            // The list is a setting of the scene and does not change size while a report is out.
            if (success && i < list->size())
                (*list)[i].completed = true;
            else if (!success)
                platform::Log("%s", failure);
        });
        return;
    }
}
