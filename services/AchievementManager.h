// Achievements and leaderboards: signs in at start, learns what is already completed and reports progress,
// each achievement once per launch (the challenge unlock once ever).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/services/GameServices.h"

class AchievementManager : public platform::Cloneable<AchievementManager, platform::Behaviour> {
public:
    struct Achievment {
        std::string id;
        int score = 0;
        bool completed = false;
    };

    // Issued by the game-services console.
    static constexpr const char* CHALLENGE_UNLOCK_ACHIEVEMENT_ID = "CgkIqfnTkeUbEAIQAw";

    std::string levelLeaderboardId;
    std::string attemptsLeaderboardId;
    std::string endlessAttemptsLeaderboardId;
    std::string endlessLeaderboardID;
    std::vector<Achievment> levelAchievements;
    std::vector<Achievment> attemptsAchievements;
    // The package to sign in with; none means nothing is reported.
    platform::GameServices* gameServices = nullptr;
    // The saved progress's challenge-unlock flag, read before reporting and set (and saved) once the
    // report succeeds. Without them the unlock is reported every time and nothing is kept.
    std::function<bool()> challengeUnlocked;
    std::function<void()> keepChallengeUnlock;

    // Signs in; reports other than the challenge unlock wait for success.
    void Start() override;
    void ProcessAuthentication(bool success);
    void ProcessLoadedAchievements(const std::vector<platform::GameServices::AchievementState>& list);
    void ReportChallengeUnlock();
    void ReportEndlessScore(int score);
    void ReportLevel(int level);
    void ReportAttempts(int attempts);

    bool loaded() const { return m_loaded; }
    int lastReportedAttempts() const { return m_lastAttempts; }
    int lastReportedLevel() const { return m_lastLevel; }

private:
    void ReportNext(std::vector<Achievment>& achievements, int reached, const char* failure);

    bool m_loaded = false;
    int m_lastAttempts = -1;
    int m_lastLevel = -1;
};
