// Local game services over the key-value store.
#include "platform/services/StoreGameServices.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace platform {

// Answers the game-services calls from a key-value store, with each callback run before the call
// returns. Authenticate sets m_authenticated, and loading, reporting and opening views depend on
// it. Reports write under a prefix plus the id and then save, while BestScore, HasScore and
// AchievementCompleted read the same keys back without needing a sign-in.
StoreGameServices::StoreGameServices(KeyValueStore& store, std::vector<std::string> achievementIds)
    : m_store(store), m_ids(std::move(achievementIds)) {}

void StoreGameServices::Authenticate(AuthCallback done) {
    // Assigned both ways, so a refused sign-in also ends an earlier one.
    m_authenticated = signInAllowed;
    if (!signInAllowed) Log("game services: sign-in is turned off");
    if (done) done(m_authenticated);
}

void StoreGameServices::LoadAchievements(AchievementsCallback done) {
    std::vector<AchievementState> list;
    if (m_authenticated) {
        list.reserve(m_ids.size());
        for (const std::string& id : m_ids)
            list.push_back({id, AchievementCompleted(id)});
    }
    // A signed-out player gets an empty list rather than no answer.
    if (done) done(list);
}

void StoreGameServices::ReportProgress(std::string_view id, double percent, ReportCallback done) {
    const bool known = std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
    if (!m_authenticated || !known) {
        if (!known)
            LogWarning("game services: no achievement '%.*s'", static_cast<int>(id.size()), id.data());
        if (done) done(false);
        return;
    }
    const std::string key = std::string(ACHIEVEMENT_KEY_PREFIX).append(id);
    // Only completion is stored: 99.5 writes nothing, yet the caller still gets the result of the
    // save. Later, lower reports never take a completion back.
    if (percent >= 100.0) m_store.SetInt(key, 1);
    const bool saved = m_store.Save();
    if (done) done(saved);
}

void StoreGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId, ReportCallback done) {
    if (!m_authenticated || leaderboardId.empty()) {
        if (done) done(false);
        return;
    }
    const std::string key = std::string(LEADERBOARD_KEY_PREFIX).append(leaderboardId);
    // The store holds int, so 3000000000 becomes 2147483647 instead of wrapping.
    const int clamped = static_cast<int>(std::clamp<std::int64_t>(score, INT_MIN, INT_MAX));
    // HasKey lets a first score in whatever its value, even a negative one; after that only a
    // higher score replaces it.
    if (!m_store.HasKey(key) || clamped > m_store.GetInt(key)) m_store.SetInt(key, clamped);
    const bool saved = m_store.Save();
    if (done) done(saved);
}

// Gives 0 for a leaderboard without a score; HasScore tells that apart from a real 0.
int StoreGameServices::BestScore(std::string_view leaderboardId) const {
    return m_store.GetInt(std::string(LEADERBOARD_KEY_PREFIX).append(leaderboardId), 0);
}

bool StoreGameServices::HasScore(std::string_view leaderboardId) const {
    return m_store.HasKey(std::string(LEADERBOARD_KEY_PREFIX).append(leaderboardId));
}

bool StoreGameServices::AchievementCompleted(std::string_view id) const {
    return m_store.GetInt(std::string(ACHIEVEMENT_KEY_PREFIX).append(id), 0) != 0;
}

void StoreGameServices::RequestView(View view) {
    const char* name = view == View::Achievements ? "achievements" : "leaderboards";
    if (!m_authenticated) {
        Log("game services: not signed in; the %s view stays closed", name);
        return;
    }
    if (!m_viewListener) {
        LogWarning("game services: no panel shows the %s view", name);
        return;
    }
    m_viewListener(view);
}

} // namespace platform
