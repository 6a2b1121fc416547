// Vungle's configuration: its application id.
#pragma once

#include <string>

#include "ads/AdnetworkConfig.h"

struct VungleAdConfig : AdnetworkConfig {
    std::string id;
};
