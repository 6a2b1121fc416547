// The remote-settings reader: publishes the configured ad settings as the service's defaults, overwrites
// them once with the first values the service delivers, and then raises onConfigLoad.
#pragma once

#include "platform/services/RemoteSettings.h"
#include "platform/storage/JsonText.h"
#include "utilities/events/GameEvent.h"

struct AdsConfig;

class RemoteVariables {
public:
    using Event = HandyUtilities::Events::GameEvent<>;

    static constexpr const char* ADS_PRIORITIES_KEY = "ads_priorities_new";
    static constexpr const char* CHALLENGE_AD_COUNT_KEY = "challenge_mode_ad_count";
    static constexpr const char* LEVEL_FAILED_AD_COUNT_KEY = "level_failed_ad_count";
    static constexpr const char* LEVEL_COMPLETE_AD_COUNT_KEY = "level_complete_ad_count";
    static constexpr const char* GAME_SESSION_COUNT_KEY = "rateus_session_count";
    static constexpr const char* SUB_BOOTUP_COUNT_KEY = "sub_bootup_count";
    static constexpr const char* AD_LOGIC_TYPE_KEY = "ad_logic_type";
    static constexpr const char* ATTEMPTS_AD_COUNT_KEY = "attempts_ad_count";
    static constexpr const char* APP_VERSION_KEY = "app_version";

    RemoteVariables() = default;
    RemoteVariables(const RemoteVariables&) = delete;
    RemoteVariables& operator=(const RemoteVariables&) = delete;

    // The single reader the manager uses; made on first access.
    static RemoteVariables& Instance();

    // Wiring, before Init: the service the values come from. Without one, Init applies the configured
    // values at once.
    void SetService(platform::RemoteSettings* service) { m_service = service; }
    platform::RemoteSettings* service() const { return m_service; }

    // Called once by the manager, last in its own start-up, after it has subscribed to onConfigLoad. Fills
    // `defaults` from `config`, hands them to the service and waits for its "updated" (applied at once when
    // the service has already raised it). `config` must outlive this reader or a Reset.
    void Init(AdsConfig& config);
    // Back to the state before Init: unsubscribed, listeners and defaults cleared. For the manager's
    // teardown (before the service goes) and for tests.
    void Reset();

    // Every remote key with its default: JSON text for the records, integers for the counts, text for the
    // two text settings, in publishing order.
    platform::OrderedJson defaults = platform::OrderedJson::object();
    // Raised once, after the first update has been applied.
    Event onConfigLoad;
    // Set when the first update has been applied; later updates are ignored.
    bool loaded = false;

private:
    void PublishDefaults();
    void HandleRemoteUpdate();
    void ApplyPriorities();
    void ApplyPlacements();
    void ApplyCounts();
    std::string DefaultText(const char* key) const;
    int DefaultInt(const char* key) const;
    std::string ReadText(const char* key) const;
    int ReadCount(const char* key) const;

    AdsConfig* m_config = nullptr;
    platform::RemoteSettings* m_service = nullptr;
    platform::RemoteSettings::ListenerId m_listener = 0;
};
