// Game services kept on this machine: a local sign-in, achievements and the best leaderboard scores in the
// key-value store under keys of their own.
#pragma once

#include <string>
#include <vector>

#include "platform/services/GameServices.h"

namespace platform {

class KeyValueStore;

class StoreGameServices : public GameServices {
public:
    static constexpr const char* ACHIEVEMENT_KEY_PREFIX = "gameservices.achievement.";
    static constexpr const char* LEADERBOARD_KEY_PREFIX = "gameservices.leaderboard.";

    // `achievementIds` is the services' list, in the order they answer it. The store must outlive this.
    StoreGameServices(KeyValueStore& store, std::vector<std::string> achievementIds);

    // When false (a setting, or --no-sign-in) every sign-in fails, as a player who declines.
    bool signInAllowed = true;

    void Authenticate(AuthCallback done) override;
    bool IsAuthenticated() const override { return m_authenticated; }
    void LoadAchievements(AchievementsCallback done) override;
    void ReportProgress(std::string_view id, double percent, ReportCallback done) override;
    // Keeps the best score of each leaderboard.
    void ReportScore(std::int64_t score, std::string_view leaderboardId, ReportCallback done) override;

    int BestScore(std::string_view leaderboardId) const;

private:
    KeyValueStore& m_store;
    std::vector<std::string> m_ids;
    bool m_authenticated = false;
};

} // namespace platform
