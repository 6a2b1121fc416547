// Chartboost's configuration; its ids are held only, the adapter does not pass them to the SDK.
#pragma once

#include <string>

#include "ads/AdnetworkConfig.h"

struct ChartboostAdConfig : AdnetworkConfig {
    std::string appId;
    std::string appSignature;
};
