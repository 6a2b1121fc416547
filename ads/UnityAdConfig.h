// Unity Ads' configuration: the game id its SDK starts with.
#pragma once

#include <string>

#include "ads/AdnetworkConfig.h"

struct UnityAdConfig : AdnetworkConfig {
    std::string gameId;
};
