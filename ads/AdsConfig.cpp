// Lookups on the manager's configuration.
#include "ads/AdsConfig.h"

#include <utility>

namespace {

// Answers lookups on the manager's configuration: a placement's record, a network's rank and a
// network's own settings. Ranks are handed back as copies through Found, which turns a missing
// entry into an empty optional, so they stay valid when a list changes later. Placement and
// network lookups return pointers into this object and must not outlive it.
std::optional<AdPriority> Found(const AdPriority* entry) {
    if (!entry) return std::nullopt;
    return *entry;
}

} // namespace

const std::vector<AdNetwork>& AdsConfig::DefaultAdapterNetworks() {
    // Built on the first call and then shared. POKKT is absent here, just as ConfigFor holds no
    // settings for it.
    static const std::vector<AdNetwork> NETWORKS = {AdNetwork::ADMOB,    AdNetwork::CHARTBOOST,
                                                    AdNetwork::UNITYADS, AdNetwork::VUNGLE,
                                                    AdNetwork::APPLOVIN, AdNetwork::AUDIENCENETWORK};
    return NETWORKS;
}

AdPlacement* AdsConfig::GetPlacementById(std::string_view placement) {
    // The match is exact, including case, and the first of several equal ids wins. Adding or
    // removing records in adPlacements can invalidate the returned pointer.
    for (AdPlacement& record : adPlacements)
        if (record.id == placement) return &record;
    return nullptr;
}

const AdPlacement* AdsConfig::GetPlacementById(std::string_view placement) const {
    // The cast is sound only while the other overload changes nothing, since this object may
    // really be const.
    return const_cast<AdsConfig*>(this)->GetPlacementById(placement);
}

std::optional<AdPriority> AdsConfig::GetInterPriorityByAdNetwork(AdNetwork network) const {
    return Found(FindPriorityIn(adsPriorities.interstitialPriorities, network));
}

std::optional<AdPriority> AdsConfig::GetRewardPriorityByAdNetwork(AdNetwork network) const {
    return Found(FindPriorityIn(adsPriorities.rewardVideoPriorities, network));
}

std::optional<AdPriority> AdsConfig::GetBannerPriorityByAdNetwork(AdNetwork network) const {
    return Found(FindPriorityIn(adsPriorities.bannerPriorities, network));
}

std::optional<AdPriority> AdsConfig::GetAdPriorityByAdNetwork(AdNetwork network,
                                                              std::string_view placement) const {
    const AdPlacement* record = GetPlacementById(placement);
    // Empty when the placement is unknown and also when its list lacks the network. There is no
    // fall back to the global lists: if a placement lists only Admob, asking for VUNGLE gives
    // nothing even when adsPriorities ranks it.
    return record ? Found(record->FindPriority(network)) : std::nullopt;
}

void AdsConfig::UpdatePriorities(AdPriorityMap interPriorities, AdPriorityMap rewardPriorities,
                                 AdPriorityMap bannerPriorities) {
    // All three maps are replaced together, so passing an empty one clears it. The priority
    // lookups above read adsPriorities and do not see these maps.
    updatedInterPriorities = std::move(interPriorities);
    updatedRewardPriorities = std::move(rewardPriorities);
    updatedBannerPriorities = std::move(bannerPriorities);
}

const AdnetworkConfig* AdsConfig::ConfigFor(AdNetwork network) const {
    return const_cast<AdsConfig*>(this)->ConfigFor(network);
}

AdnetworkConfig* AdsConfig::ConfigFor(AdNetwork network) {
    switch (network) {
    case AdNetwork::VUNGLE:
        return &vungleAdConfig;
    case AdNetwork::CHARTBOOST:
        return &chartboostAdConfig;
    case AdNetwork::ADMOB:
        return &admobAdConfig;
    case AdNetwork::AUDIENCENETWORK:
        return &audienceNetworkAdConfig;
    case AdNetwork::UNITYADS:
        return &unityAdConfig;
    case AdNetwork::APPLOVIN:
        return &applovinAdConfig;
    // Listed by name instead of under a default label, so a compiler that warns about unhandled
    // enum values can point out a newly added network.
    case AdNetwork::POKKT:
    case AdNetwork::NONE:
        break;
    }
    return nullptr;
}
