// One AppLovin interstitial placement: whether its ad has loaded, and its entry.
#pragma once

#include "ads/AdnetworkPlacement.h"

struct ApplovinInterstitial {
    bool loaded = false;
    AdnetworkPlacement adnetworkPlacement;
};
