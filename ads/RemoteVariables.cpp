// Publishing the ad defaults and applying the first remote update; a malformed value keeps the configured
// one for its key.
#include "ads/RemoteVariables.h"

#include <string>

#include "ads/AdsConfig.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonRecord.h"

using platform::OrderedJson;

// Overlays remote settings on the ad configuration once. Init publishes the configured values as
// defaults, hands them to the service if there is one, and waits for an update; without a service
// the defaults run through the same path at once. HandleRemoteUpdate then rewrites the config's
// priorities, placements and counts and raises onConfigLoad. The loaded flag turns later updates
// away until Reset, and the config is held by pointer, so it must outlive its use here.
RemoteVariables& RemoteVariables::Instance() {
    static RemoteVariables instance;
    return instance;
}

void RemoteVariables::Init(AdsConfig& config) {
    if (m_config) {
        platform::LogWarning("RemoteVariables: Init was called again; the first one stands");
        return;
    }
    m_config = &config;
    // The defaults must be captured before any update is applied, because the Apply methods fall
    // back to them through ReadText and ReadCount.
    PublishDefaults();
    if (!m_service) {
        platform::Log("RemoteVariables: no remote-settings service; the configured ad settings stand");
        HandleRemoteUpdate();
        return;
    }
    m_service->SetDefaults(defaults);
    m_listener = m_service->AddUpdatedListener([this] { HandleRemoteUpdate(); });
    // The service may have delivered before the manager started.
    if (m_service->updated()) HandleRemoteUpdate();
}

void RemoteVariables::Reset() {
    // The listener captures this object, so it is removed first; 0 in m_listener means none is
    // registered. The service itself is kept, so a later Init can use it again.
    if (m_service && m_listener) m_service->RemoveUpdatedListener(m_listener);
    m_listener = 0;
    m_config = nullptr;
    defaults = OrderedJson::object();
    onConfigLoad.RemoveAllListeners();
    loaded = false;
}

// Placements and priorities are stored as JSON text inside a string, counts as plain numbers.
// DefaultText and DefaultInt rely on this split.
void RemoteVariables::PublishDefaults() {
    const AdsConfig& config = *m_config;
    defaults = OrderedJson::object();
    for (const AdPlacement& placement : config.adPlacements)
        // The first record of an id is the one every lookup finds.
        if (!defaults.contains(placement.id)) defaults[placement.id] = platform::ToJsonText(placement);
    defaults[ADS_PRIORITIES_KEY] = platform::ToJsonText(config.adsPriorities);
    defaults[CHALLENGE_AD_COUNT_KEY] = config.challengeAdCount;
    defaults[LEVEL_FAILED_AD_COUNT_KEY] = config.levelFailedAdCount;
    defaults[LEVEL_COMPLETE_AD_COUNT_KEY] = config.levelCompleteAdCount;
    defaults[GAME_SESSION_COUNT_KEY] = config.gameSessionCount;
    defaults[SUB_BOOTUP_COUNT_KEY] = config.subBootupCount;
    defaults[AD_LOGIC_TYPE_KEY] = config.adLogicType;
    defaults[ATTEMPTS_AD_COUNT_KEY] = config.attemptsAdCount;
    defaults[APP_VERSION_KEY] = config.appVersion;
}

void RemoteVariables::HandleRemoteUpdate() {
    if (loaded || !m_config) return;
    // Set before the work, so an update that arrives while onConfigLoad's listeners run returns at
    // once. The event comes last so that listeners see all three groups already applied.
    loaded = true;
    ApplyPriorities();
    ApplyPlacements();
    ApplyCounts();
    onConfigLoad.RaiseEvent();
}

std::string RemoteVariables::DefaultText(const char* key) const {
    const auto it = defaults.find(key);
    if (it == defaults.end()) return {};
    // A string is returned as it stands, so stored JSON text reaches FromJsonText without a
    // further layer of quoting; other kinds are dumped to text. A missing key gives an empty
    // string.
    return it->is_string() ? it->get<std::string>() : platform::DumpJsonText(*it);
}

int RemoteVariables::DefaultInt(const char* key) const {
    int value = 0;
    const auto it = defaults.find(key);
    if (it != defaults.end()) platform::JsonToInt(*it, value);
    return value;
}

std::string RemoteVariables::ReadText(const char* key) const {
    return m_service ? m_service->GetString(key, DefaultText(key)) : DefaultText(key);
}

int RemoteVariables::ReadCount(const char* key) const {
    const int value = m_service ? m_service->GetInt(key, DefaultInt(key)) : DefaultInt(key);
    // Only logs: the value is returned unchanged. A remote 0 is reported, but a configured 0 with
    // no remote value for the key is not.
    if (value <= 0 && m_service && m_service->HasRemoteValue(key))
        platform::Log("RemoteVariables: \"%s\" is %d: that ad moment never comes", key, value);
    return value;
}

void RemoteVariables::ApplyPriorities() {
    AdsConfig& config = *m_config;
    // Start from the configured record, so a member the remote value leaves out keeps its configured list.
    AdsPriorities parsed = config.adsPriorities;
    std::string problems;
    const platform::JsonLoadResult result =
        platform::FromJsonText(ReadText(ADS_PRIORITIES_KEY), parsed, &problems);
    // An empty text means the remote record is acceptable; each failure below puts at least a name
    // and a colon in it.
    std::string why;
    if (result != platform::JsonLoadResult::Loaded) {
        why = std::string(platform::JsonLoadResultName(result)) + ": " + problems;
    } else {
        const std::pair<const char*, const std::vector<AdPriority>*> lists[] = {
            {"interstitialPriorities", &parsed.interstitialPriorities},
            {"rewardVideoPriorities", &parsed.rewardVideoPriorities},
            {"bannerPriorities", &parsed.bannerPriorities},
        };
        // Each list is built into a throwaway map purely as a check. The record is taken whole or
        // not at all: a bad bannerPriorities also discards good interstitial and reward lists from
        // the same update.
        for (const auto& [name, list] : lists) {
            AdPriorityMap map;
            std::string problem;
            if (!BuildPriorityMap(*list, map, &problem)) {
                why = std::string(name) + ": " + problem;
                break;
            }
        }
    }
    if (why.empty()) {
        config.adsPriorities = std::move(parsed);
    } else {
        platform::LogError(
            "RemoteVariables: the remote \"%s\" is malformed (%s); the configured priorities stay",
            ADS_PRIORITIES_KEY, why.c_str());
    }
    // Runs after the choice above, so it covers whichever lists now stand, configured or remote.
    // An unknown name only warns and does not reject the record.
    for (const std::vector<AdPriority>* list :
         {&config.adsPriorities.interstitialPriorities, &config.adsPriorities.rewardVideoPriorities,
          &config.adsPriorities.bannerPriorities}) {
        const std::string unknown = UnknownNetworkNames(*list);
        if (!unknown.empty())
            platform::LogWarning("RemoteVariables: %s name no network; they are never matched",
                                 unknown.c_str());
    }
    // The maps are rebuilt even when the remote record was rejected, so that they always match the
    // lists kept in config.
    AdPriorityMap inter, reward, banner;
    BuildPriorityMap(config.adsPriorities.interstitialPriorities, inter);
    BuildPriorityMap(config.adsPriorities.rewardVideoPriorities, reward);
    BuildPriorityMap(config.adsPriorities.bannerPriorities, banner);
    config.UpdatePriorities(std::move(inter), std::move(reward), std::move(banner));
}

void RemoteVariables::ApplyPlacements() {
    AdsConfig& config = *m_config;
    for (AdPlacement& record : config.adPlacements) {
        const char* id = record.id.c_str();
        // A record that is not the first of its id has no key of its own; it is never looked up.
        if (config.GetPlacementById(record.id) != &record) continue;
        // Parsing into a copy leaves the live record untouched if the text turns out malformed
        // halfway.
        AdPlacement parsed = record;
        std::string problems;
        const platform::JsonLoadResult result = platform::FromJsonText(ReadText(id), parsed, &problems);
        std::string why;
        if (result != platform::JsonLoadResult::Loaded)
            why = std::string(platform::JsonLoadResultName(result)) + ": " + problems;
        else
            why = CheckPlacementPriorities(parsed.adPriorities, config.adapterNetworks);
        if (!why.empty()) {
            platform::LogError(
                "RemoteVariables: the remote \"%s\" is malformed (%s); its configured record stays", id,
                why.c_str());
            // Each placement is judged alone: one malformed record keeps its configured settings
            // while the rest still update.
            continue;
        }
        if (parsed.id != record.id)
            platform::LogWarning(
                "RemoteVariables: the remote \"%s\" names itself \"%s\"; the id stays \"%s\"", id,
                parsed.id.c_str(), id);
        // The record keeps its id: holders of it see the new switch and order.
        record.value = parsed.value;
        // Only the switch and the order are carried over; whatever else the remote text set in the
        // copy is dropped.
        record.adPriorities = std::move(parsed.adPriorities);
    }
}

// Counts have no rejection step as the JSON records do: zero and negative values are stored too,
// with at most a log line from ReadCount.
void RemoteVariables::ApplyCounts() {
    AdsConfig& config = *m_config;
    config.challengeAdCount = ReadCount(CHALLENGE_AD_COUNT_KEY);
    config.levelFailedAdCount = ReadCount(LEVEL_FAILED_AD_COUNT_KEY);
    config.levelCompleteAdCount = ReadCount(LEVEL_COMPLETE_AD_COUNT_KEY);
    config.subBootupCount = ReadCount(SUB_BOOTUP_COUNT_KEY);
    config.gameSessionCount = ReadCount(GAME_SESSION_COUNT_KEY);
    config.adLogicType = ReadText(AD_LOGIC_TYPE_KEY);
    config.attemptsAdCount = ReadCount(ATTEMPTS_AD_COUNT_KEY);
    config.appVersion = ReadText(APP_VERSION_KEY);
}
