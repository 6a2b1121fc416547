// Sign-in and the remembered reports.
#include "services/AchievementManager.h"

#include "platform/log/Log.h"
#include "platform/services/GameServices.h"
#include "services/CallLog.h"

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
}

void AchievementManager::ReportAttempts(int attempts) {
    CallLog::Record("AchievementManager.ReportAttempts(%d)", attempts);
    m_lastAttempts = attempts;
}

void AchievementManager::ReportLevel(int level) {
    CallLog::Record("AchievementManager.ReportLevel(%d)", level);
    m_lastLevel = level;
}
