// The analytics front: the screens and the hub log events at fixed moments. No analytics service is reached
// on this system, so every LogEvent leaves the game's state as it was.
#pragma once

#include <string_view>

#include "platform/scene/Behaviour.h"

class GameAnalytics : public platform::Cloneable<GameAnalytics, platform::Behaviour> {
public:
    GameAnalytics() = default;
    ~GameAnalytics() override;

    void Awake() override;
    // The scene's analytics object; null before one wakes.
    static GameAnalytics* Instance() { return gameAnalytics; }

    // Nothing calls it; kept for the analytics SDK's start-up.
    void InitializeFirebase() {}

    // Appear in a test's call journal (when one is installed) and nowhere else.
    void LogEvent(std::string_view eventName) const;
    void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue) const;
    void LogEvent(std::string_view eventName, std::string_view paramName, int paramValue) const;

private:
    static inline GameAnalytics* gameAnalytics = nullptr;
};
