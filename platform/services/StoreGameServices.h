// Game services kept on this machine: a local sign-in, achievements and the best leaderboard scores in the
// key-value store under keys of their own. Its two views are in-game panels: asking for a view raises a
// request that the panels listen to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/InplaceFunction.h"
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
    // False while the leaderboard has never received a score.
    bool HasScore(std::string_view leaderboardId) const;
    bool AchievementCompleted(std::string_view id) const;
    const std::vector<std::string>& achievementIds() const { return m_ids; }

    enum class View { Achievements, Leaderboards };
    using ViewListener = InplaceFunction<void(View view)>;
    // One listener (the in-game panels); an empty one detaches. The listener must detach before it goes.
    void SetViewListener(ViewListener listener) { m_viewListener = std::move(listener); }
    bool hasViewListener() const { return static_cast<bool>(m_viewListener); }
    // Opened only for a signed-in player, as the platform's views are.
    void ShowAchievementsUI() override { RequestView(View::Achievements); }
    void ShowLeaderboardUI() override { RequestView(View::Leaderboards); }

private:
    void RequestView(View view);

    KeyValueStore& m_store;
    std::vector<std::string> m_ids;
    bool m_authenticated = false;
    ViewListener m_viewListener;
};

} // namespace platform
