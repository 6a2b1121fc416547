// Analytics events are counted and remembered; no analytics service is reached yet.
#include "services/GameAnalytics.h"

#include <utility>

#include "services/CallLog.h"

GameAnalytics::~GameAnalytics() {
    if (gameAnalytics == this) gameAnalytics = nullptr;
}

void GameAnalytics::Awake() {
    gameAnalytics = this;
}

void GameAnalytics::LogEvent(std::string_view eventName) {
    Remember(std::string(eventName));
}

void GameAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             std::string_view paramValue) {
    std::string text(eventName);
    text.append(" ").append(paramName).append("=").append(paramValue);
    Remember(std::move(text));
}

void GameAnalytics::LogEvent(std::string_view eventName, std::string_view paramName, int paramValue) {
    LogEvent(eventName, paramName, std::to_string(paramValue));
}

void GameAnalytics::Remember(std::string text) {
    ++m_eventCount;
    m_lastEvent = std::move(text);
    CallLog::Record("GameAnalytics.LogEvent(%s)", m_lastEvent.c_str());
}
