// AppLovin's configuration: with zoneActive, loads and shows go to the two zones; the SDK key is held only.
#pragma once

#include <string>

#include "ads/AdnetworkConfig.h"

struct ApplovinAdConfig : AdnetworkConfig {
    std::string sdkKey;
    std::string interstitialZone;
    std::string rewardVideoZone;
    bool zoneActive = false;
};
