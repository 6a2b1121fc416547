// One entry of the manager's request list and placement queue.
#pragma once

#include <string>
#include <utility>

#include "ads/OstrelAdTypes.h"

struct OstrelAdRequest {
    AdType adtype = AdType::INTERSTITIAL;
    std::string placement;

    OstrelAdRequest() = default;
    OstrelAdRequest(AdType adtype, std::string placement) : adtype(adtype), placement(std::move(placement)) {}
    bool operator==(const OstrelAdRequest&) const = default;
};
