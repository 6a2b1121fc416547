// The platform's game-services package as the game uses it: sign-in, achievements and two leaderboards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/InplaceFunction.h"

namespace platform {

class GameServices {
public:
    struct AchievementState {
        std::string id;
        bool completed = false;
    };
    using AuthCallback = InplaceFunction<void(bool success)>;
    using AchievementsCallback = InplaceFunction<void(const std::vector<AchievementState>& achievements)>;
    using ReportCallback = InplaceFunction<void(bool success)>;
    virtual ~GameServices() = default;

    // Signs the local player in; `done` runs once with the outcome, possibly some frames later.
    virtual void Authenticate(AuthCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;

    // The player's achievements as the services know them. A package without them answers an empty list.
    virtual void LoadAchievements(AchievementsCallback done) {
        if (done) done({});
    }
    // Progress in percent (100 completes it). A package without achievements answers failure.
    virtual void ReportProgress(std::string_view id, double percent, ReportCallback done) {
        (void)id;
        (void)percent;
        if (done) done(false);
    }
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, ReportCallback done) {
        (void)score;
        (void)leaderboardId;
        if (done) done(false);
    }

    // The services' own views. A package without views opens nothing.
    virtual void ShowAchievementsUI() {}
    virtual void ShowLeaderboardUI() {}
};

} // namespace platform
