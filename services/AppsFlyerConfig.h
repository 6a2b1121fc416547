// Attribution: starts the SDK when the object starts and sends milestone events with text values.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class AttributionSdk;
}

class AppsFlyerConfig : public platform::Cloneable<AppsFlyerConfig, platform::Behaviour> {
public:
    using Values = std::map<std::string, std::string>;
    struct SentEvent {
        std::string name;
        Values values;
    };

    static constexpr const char* APP_ID = "com.quillfen.game";
    static constexpr const char* CALLBACK_OBJECT = "AppsFlyerTrackerCallbacks";

    // A setting of the release configuration, held like a secret: handed to the SDK only.
    std::string developerKey;
    // The SDK to start and send to; events sent without one are only remembered.
    platform::AttributionSdk* sdk = nullptr;

    AppsFlyerConfig() = default;
    // A copy has published nothing yet.
    AppsFlyerConfig(const AppsFlyerConfig& other)
        : Cloneable(other), developerKey(other.developerKey), sdk(other.sdk) {}
    ~AppsFlyerConfig() override;

    // Key, device id, app id, initialisation, in that order.
    void Start() override;

    // A rich event with a name and its values.
    static void afEventLog(std::string_view name, const Values& values);
    // One of four fixed milestone events for endlessSet 1 to 4; any other value sends nothing.
    static void afEventLog(int endlessSet);
    // An event named `report` with {"Values": "1"}.
    static void afReportGameEventLog(std::string_view report);

    // A level completed (or skipped): for levels 15, 20 and 25, logs "$$$$ level_<n>_completed" and sends
    // the level's milestone; other levels send nothing.
    static void SendLevelCompleted(int level);

    static const std::vector<SentEvent>& sent() { return s_sent; }
    static void ClearSent() { s_sent.clear(); }

private:
    // The SDK this component handed to the static senders: cleared with the component even when its `sdk`
    // field was changed after Start.
    platform::AttributionSdk* m_published = nullptr;
    static inline std::vector<SentEvent> s_sent;
    static inline platform::AttributionSdk* s_sdk = nullptr;
};
