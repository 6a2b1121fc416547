// The analytics front: the screens and the hub log events at fixed moments; forwarding comes later.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"

class GameAnalytics : public platform::Cloneable<GameAnalytics, platform::Behaviour> {
public:
    GameAnalytics() = default;
    ~GameAnalytics() override;

    void Awake() override;
    static GameAnalytics* Instance() { return gameAnalytics; }

    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);
    void LogEvent(std::string_view eventName, std::string_view paramName, int paramValue);

    // What was logged last, as "name" or "name param=value".
    const std::string& lastEvent() const { return m_lastEvent; }
    int eventCount() const { return m_eventCount; }

private:
    void Remember(std::string text);

    static inline GameAnalytics* gameAnalytics = nullptr;
    std::string m_lastEvent;
    int m_eventCount = 0;
};
