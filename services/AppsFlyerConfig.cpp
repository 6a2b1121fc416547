// Attribution start-up and the events sent to the SDK.
#include "services/AppsFlyerConfig.h"

#include "platform/log/Log.h"
#include "platform/services/AttributionSdk.h"
#include "services/CallLog.h"

// The static pointer is cleared only while it is still the one this component published; if
// another component has since started with a different SDK, that one stays in use.
AppsFlyerConfig::~AppsFlyerConfig() {
    if (m_published && s_sdk == m_published) s_sdk = nullptr;
}

void AppsFlyerConfig::Start() {
    if (!sdk) {
        platform::LogWarning("AppsFlyerConfig: no attribution SDK; events are not sent");
        return;
    }
    // An empty key is only logged; the start-up goes on with it.
    if (developerKey.empty()) platform::Log("AppsFlyerConfig: no developer key is set");
    sdk->SetDeveloperKey(developerKey);
    const std::string deviceId = sdk->DeviceId();
    sdk->SetAppId(APP_ID);
    sdk->Init(deviceId, CALLBACK_OBJECT);
    // Published after Init, so the static senders cannot reach an SDK that is still being set up.
    // Events sent earlier stay in s_sent and are not sent again.
    s_sdk = sdk;
    m_published = sdk;
}

void AppsFlyerConfig::afEventLog(std::string_view name, const Values& values) {
    // Remembered before the SDK test, so sent() also lists events that had no SDK to go to.
    s_sent.push_back({std::string(name), values});
    CallLog::Record("AppsFlyerConfig.afEventLog(%.*s)", static_cast<int>(name.size()), name.data());
    if (s_sdk) s_sdk->SendRichEvent(name, values);
}

void AppsFlyerConfig::afEventLog(int endlessSet) {
    static constexpr const char* NAMES[] = {"ENDLESS_SET_1_COMPLETED", "ENDLESS_SET_2_COMPLETED",
                                            "ENDLESS_SET_3_COMPLETED", "ENDLESS_SET_4_COMPLETED"};
    // Guards the array index below: set 1 reads NAMES[0] and set 4 reads NAMES[3].
    if (endlessSet < 1 || endlessSet > 4) return;
    afEventLog(NAMES[endlessSet - 1], Values{{"Values", "1"}});
}

void AppsFlyerConfig::afReportGameEventLog(std::string_view report) {
    afEventLog(report, Values{{"Values", "1"}});
}

void AppsFlyerConfig::SendLevelCompleted(int level) {
    if (level != 15 && level != 20 && level != 25) return;
    platform::Log("$$$$ level_%d_completed", level);
    const std::string value = std::to_string(level);
    afEventLog("LEVEL_" + value + "_COMPLETED", Values{{"level", value}});
}
