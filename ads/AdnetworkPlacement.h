// One placement as one network knows it: the network's own unit id for it and whether it loads by itself.
#pragma once

#include <string>

#include "ads/OstrelAdTypes.h"

struct AdnetworkPlacement {
    // The placement text.
    std::string name;
    AdType adType = AdType::INTERSTITIAL;
    // Ad unit id, placement id or location, as the network calls it.
    std::string unitId;
    // The network loads on its own: the waterfall only asks whether an ad is ready, never asks it to load.
    bool autoCached = false;

    bool operator==(const AdnetworkPlacement&) const = default;
};
