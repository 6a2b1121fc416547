// The mediation manager's configuration: placements, priorities, each network's ids and the remote-tunable
// counters, with the lookups the manager and the ad policy make on them. The manager holds one (or derives
// from it) so these fields are its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/AdPlacement.h"
#include "ads/AdmobAdConfig.h"
#include "ads/AdsPriorities.h"
#include "ads/ApplovinAdConfig.h"
#include "ads/AudienceNetworkAdConfig.h"
#include "ads/ChartboostAdConfig.h"
#include "ads/UnityAdConfig.h"
#include "ads/VungleAdConfig.h"

struct AdsConfig {
    // The networks the game has adapters for; every non-empty placement order must name them all.
    static const std::vector<AdNetwork>& DefaultAdapterNetworks();

    // ---- configured, replaceable by the remote settings ----
    std::vector<AdPlacement> adPlacements;
    AdsPriorities adsPriorities;
    // Every Nth endless game over, level-mode game over, level completed, run (rate-us), return to the
    // foreground. 0 or less means never.
    int challengeAdCount = 5;
    int levelFailedAdCount = 5;
    int levelCompleteAdCount = 5;
    int gameSessionCount = 10;
    int subBootupCount = 2;
    // "A" selects the attempt-based interstitial rule.
    std::string adLogicType;
    // Every Nth attempt under rule "A"; 0 or less means never.
    int attemptsAdCount = 0;
    // No banners or interstitials while this equals the running app's version.
    std::string appVersion;

    // ---- configured only: how long the waterfall waits for a load's answer (real seconds) ----
    float loadTimeoutSeconds = 30.0f;
    float bannerLoadTimeoutSeconds = 10.0f;

    // ---- configured only ----
    AdmobAdConfig admobAdConfig;
    ChartboostAdConfig chartboostAdConfig;
    UnityAdConfig unityAdConfig;
    ApplovinAdConfig applovinAdConfig;
    VungleAdConfig vungleAdConfig;
    AudienceNetworkAdConfig audienceNetworkAdConfig;
    // The manager sets this from its adapters before the remote values arrive.
    std::vector<AdNetwork> adapterNetworks = DefaultAdapterNetworks();

    // ---- the remote global orders; absent until the remote settings have been applied ----
    std::optional<AdPriorityMap> updatedInterPriorities;
    std::optional<AdPriorityMap> updatedRewardPriorities;
    std::optional<AdPriorityMap> updatedBannerPriorities;

    // The first record whose id equals `placement` exactly (case-sensitive), or null. Records are changed in
    // place by the remote values, so a holder sees the new switch and order.
    AdPlacement* GetPlacementById(std::string_view placement);
    const AdPlacement* GetPlacementById(std::string_view placement) const;
    // Callers pass the name in upper case ("ADMOB"); anything else is NONE.
    static AdNetwork GetAdNetworkByName(std::string_view upperCaseName) {
        return ::GetAdNetworkByName(upperCaseName);
    }
    // The first entry of the global list for that ad type naming `network` in any casing.
    std::optional<AdPriority> GetInterPriorityByAdNetwork(AdNetwork network) const;
    std::optional<AdPriority> GetRewardPriorityByAdNetwork(AdNetwork network) const;
    std::optional<AdPriority> GetBannerPriorityByAdNetwork(AdNetwork network) const;
    // The same over the placement record's own list; nothing when the placement has no record.
    std::optional<AdPriority> GetAdPriorityByAdNetwork(AdNetwork network, std::string_view placement) const;
    void UpdatePriorities(AdPriorityMap interPriorities, AdPriorityMap rewardPriorities,
                          AdPriorityMap bannerPriorities);

    // The network's configuration, or null for POKKT and NONE (the manager holds none for them).
    AdnetworkConfig* ConfigFor(AdNetwork network);
    const AdnetworkConfig* ConfigFor(AdNetwork network) const;
};
