// Analytics events go nowhere on this system; a test's journal sees them as "name" or "name param=value".
#include "services/GameAnalytics.h"

#include "services/CallLog.h"

namespace {

// Turns analytics events into call-journal lines and nothing else. Awake publishes the object as
// the shared instance, and the LogEvent overloads format their arguments through CallLog::Record.
// Length supplies the int that a %.*s precision takes, since a string_view need not end in a null.
int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

GameAnalytics::~GameAnalytics() {
    // An instance that woke later stays registered.
    if (gameAnalytics == this) gameAnalytics = nullptr;
}

void GameAnalytics::Awake() {
    gameAnalytics = this;
}

void GameAnalytics::LogEvent(std::string_view eventName) const {
    CallLog::Record("GameAnalytics.LogEvent(%.*s)", Length(eventName), eventName.data());
}

void GameAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             std::string_view paramValue) const {
    // Record formats into 160 bytes, so a longer line is cut at 159 characters.
    CallLog::Record("GameAnalytics.LogEvent(%.*s %.*s=%.*s)", Length(eventName), eventName.data(),
                    Length(paramName), paramName.data(), Length(paramValue), paramValue.data());
}

void GameAnalytics::LogEvent(std::string_view eventName, std::string_view paramName, int paramValue) const {
    CallLog::Record("GameAnalytics.LogEvent(%.*s %.*s=%d)", Length(eventName), eventName.data(),
                    Length(paramName), paramName.data(), paramValue);
}
