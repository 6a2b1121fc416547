// Attribution: milestone events with text values. Events are kept in memory until the attribution log lands.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"

class AppsFlyerConfig : public platform::Cloneable<AppsFlyerConfig, platform::Behaviour> {
public:
    using Values = std::map<std::string, std::string>;
    struct SentEvent {
        std::string name;
        Values values;
    };

    // A rich event with a name and its values.
    static void afEventLog(std::string_view name, const Values& values);
    // One of four fixed milestone events for endlessSet 1 to 4; any other value sends nothing.
    static void afEventLog(int endlessSet);
    // An event named `report` with {"Values": "1"}.
    static void afReportGameEventLog(std::string_view report);

    static const std::vector<SentEvent>& sent() { return s_sent; }
    static void ClearSent() { s_sent.clear(); }

private:
    static inline std::vector<SentEvent> s_sent;
};
