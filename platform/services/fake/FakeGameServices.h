// Game services for tests: counts sign-in requests, completes them when the test decides and records reports.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services/GameServices.h"

namespace platform {

class FakeGameServices : public GameServices {
public:
    struct Report {
        std::string id;
        double value = 0.0;
    };
    int authenticateCalls = 0;
    // When set, Authenticate answers at once with `answer`; otherwise the test calls Complete.
    bool answerAtOnce = false;
    bool answer = true;
    // What LoadAchievements answers, and whether reports succeed.
    std::vector<AchievementState> achievements;
    bool reportsSucceed = true;
    std::vector<Report> progressReports;
    std::vector<Report> scoreReports;
    int loadCalls = 0;

    void Authenticate(AuthCallback done) override {
        ++authenticateCalls;
        m_pending = std::move(done);
        if (answerAtOnce) Complete(answer);
    }
    bool IsAuthenticated() const override { return m_authenticated; }
    void LoadAchievements(AchievementsCallback done) override {
        ++loadCalls;
        if (done) done(achievements);
    }
    void ReportProgress(std::string_view id, double percent, ReportCallback done) override {
        progressReports.push_back({std::string(id), percent});
        if (done) done(reportsSucceed);
    }
    void ReportScore(std::int64_t score, std::string_view leaderboardId, ReportCallback done) override {
        scoreReports.push_back({std::string(leaderboardId), static_cast<double>(score)});
        if (done) done(reportsSucceed);
    }
    int Contacts() const {
        return loadCalls + static_cast<int>(progressReports.size() + scoreReports.size());
    }

    void Complete(bool success) {
        m_authenticated = success;
        AuthCallback done = std::move(m_pending);
        if (done) done(success);
    }

private:
    AuthCallback m_pending;
    bool m_authenticated = false;
};

} // namespace platform
