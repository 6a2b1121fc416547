// One placement's switch and its own network order.
#pragma once

#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/AdPriority.h"

struct AdPlacement {
    // The placement text, one of the Placement names.
    std::string id;
    // Off: the ad policy shows nothing at this placement.
    bool value = false;
    // Empty: the global order for the placement's ad type applies. Otherwise it must name every network
    // that has an adapter.
    std::vector<AdPriority> adPriorities;

    template <class V> void VisitFields(V& v) {
        v("id", id);
        v("value", value);
        v("adPriorities", adPriorities);
    }
    bool operator==(const AdPlacement&) const = default;

    // The first entry naming `network` (any casing), or null.
    const AdPriority* FindPriority(AdNetwork network) const;
};
