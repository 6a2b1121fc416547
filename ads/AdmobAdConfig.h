// AdMob's configuration: the app id its SDK starts with.
#pragma once

#include <string>

#include "ads/AdnetworkConfig.h"

struct AdmobAdConfig : AdnetworkConfig {
    std::string appId;
};
