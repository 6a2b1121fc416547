// POKKT's configuration record; no adapter exists for it and the manager holds none.
#pragma once

#include <string>

#include "ads/AdnetworkConfig.h"

struct POKKTAdConfig : AdnetworkConfig {
    std::string appId;
    std::string securityKey;
};
