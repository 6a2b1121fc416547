// The ad layer's release configuration shipped in assets/ads.json, read with clear log lines; whatever is
// missing or unusable falls back to safe built-in values (no network placements means no ads, never a crash).
#pragma once

#include <string>
#include <string_view>

#include "ads/AdsConfig.h"

struct AdsReleaseConfig {
    // The mediation manager's configuration.
    AdsConfig ads;
    // Where the review settings record is fetched from; empty: no fetch, review offers stay off.
    std::string reviewSettingsUrl;
    // The store's review page for the game, opened when the record names no cross-promotion address.
    std::string storeReviewUrl;
};

class AdsConfigFile {
public:
    static constexpr const char* FILE_NAME = "ads.json";

    // A missing file or one that is not a JSON object gives the built-in values with an error line.
    static AdsReleaseConfig Load(const std::string& path);
    // The same from text; `source` names it in log lines.
    static AdsReleaseConfig Parse(std::string_view text, std::string_view source);
};
