// The global network order per ad type, the maps built from it, and the checks a priority list must pass.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/AdPriority.h"

struct AdsPriorities {
    // Carried in the configuration and the remote value; nothing reads it.
    std::string key;
    std::vector<AdPriority> interstitialPriorities;
    std::vector<AdPriority> rewardVideoPriorities;
    std::vector<AdPriority> bannerPriorities;

    template <class V> void VisitFields(V& v) {
        v("key", key);
        v("interstitialPriorities", interstitialPriorities);
        v("rewardVideoPriorities", rewardVideoPriorities);
        v("bannerPriorities", bannerPriorities);
    }
    bool operator==(const AdsPriorities&) const = default;
};

// Network to its entry; names that match no network gather under NONE.
using AdPriorityMap = std::map<AdNetwork, AdPriority>;

// The first entry whose name matches `network` in any casing, or null.
const AdPriority* FindPriorityIn(const std::vector<AdPriority>& list, AdNetwork network);

// Builds the map of one list in list order. A network named twice makes the list malformed: false, with
// *problem saying which, and the map keeps the first entry. Several unknown names under NONE are allowed.
bool BuildPriorityMap(const std::vector<AdPriority>& list, AdPriorityMap& out,
                      std::string* problem = nullptr);

// Empty when `list` is a usable placement order: no network twice and, when not empty, every network of
// `adapterNetworks` named. Otherwise one line saying what is wrong.
std::string CheckPlacementPriorities(const std::vector<AdPriority>& list,
                                     const std::vector<AdNetwork>& adapterNetworks);

// The names in `list` that match no network, joined with ", " (for warnings); empty when all match.
std::string UnknownNetworkNames(const std::vector<AdPriority>& list);
