// What every network's configuration holds: the placements it serves.
#pragma once

#include <string_view>
#include <vector>

#include "ads/AdnetworkPlacement.h"

struct AdnetworkConfig {
    AdnetworkConfig() = default;
    AdnetworkConfig(const AdnetworkConfig&) = default;
    AdnetworkConfig& operator=(const AdnetworkConfig&) = default;
    // Adapters tell their own network's record from the base.
    virtual ~AdnetworkConfig() = default;

    // A network serves only the placements listed here.
    std::vector<AdnetworkPlacement> placements;

    // The first entry with this name and kind (later duplicates are never used), or null.
    const AdnetworkPlacement* FindPlacement(std::string_view name, AdType adType) const;
};
