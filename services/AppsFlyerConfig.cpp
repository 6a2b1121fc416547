// Attribution events, remembered in the order they were sent.
#include "services/AppsFlyerConfig.h"

#include "services/CallLog.h"

void AppsFlyerConfig::afEventLog(std::string_view name, const Values& values) {
    s_sent.push_back({std::string(name), values});
    CallLog::Record("AppsFlyerConfig.afEventLog(%.*s)", static_cast<int>(name.size()), name.data());
}

void AppsFlyerConfig::afEventLog(int endlessSet) {
    static constexpr const char* NAMES[] = {"ENDLESS_SET_1_COMPLETED", "ENDLESS_SET_2_COMPLETED",
                                            "ENDLESS_SET_3_COMPLETED", "ENDLESS_SET_4_COMPLETED"};
    if (endlessSet < 1 || endlessSet > 4) return;
    afEventLog(NAMES[endlessSet - 1], Values{{"Values", "1"}});
}

void AppsFlyerConfig::afReportGameEventLog(std::string_view report) {
    afEventLog(report, Values{{"Values", "1"}});
}
