// Placement lookup in a network's configuration.
#include "ads/AdnetworkConfig.h"

const AdnetworkPlacement* AdnetworkConfig::FindPlacement(std::string_view name, AdType adType) const {
    for (const AdnetworkPlacement& entry : placements)
        if (entry.adType == adType && entry.name == name) return &entry;
    return nullptr;
}
