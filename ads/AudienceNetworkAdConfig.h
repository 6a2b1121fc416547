// Audience Network's configuration: its placements only.
#pragma once

#include "ads/AdnetworkConfig.h"

struct AudienceNetworkAdConfig : AdnetworkConfig {};
