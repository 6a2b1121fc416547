// Achievements and leaderboards: signs in at start and reports progress. Reports are only remembered for now.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class GameServices;
}

class AchievementManager : public platform::Cloneable<AchievementManager, platform::Behaviour> {
public:
    struct Achievment {
        std::string id;
        int score = 0;
        bool completed = false;
    };

    std::string levelLeaderboardId;
    std::string attemptsLeaderboardId;
    std::string endlessAttemptsLeaderboardId;
    std::string endlessLeaderboardID;
    std::vector<Achievment> levelAchievements;
    std::vector<Achievment> attemptsAchievements;
    // The package to sign in with; none means reports stay off.
    platform::GameServices* gameServices = nullptr;

    // Signs in; reports other than the challenge unlock wait for success.
    void Start() override;
    void ReportAttempts(int attempts);
    void ReportLevel(int level);

    bool loaded() const { return m_loaded; }
    int lastReportedAttempts() const { return m_lastAttempts; }
    int lastReportedLevel() const { return m_lastLevel; }

private:
    void ProcessAuthentication(bool success);

    bool m_loaded = false;
    int m_lastAttempts = -1;
    int m_lastLevel = -1;
};
