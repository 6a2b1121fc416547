// Text forms of the ad kinds and placements.
#include "ads/OstrelAdTypes.h"

#include "ads/AdNetwork.h"

namespace {

// Turns ad kinds and placements into text and back through one table whose row number is the
// placement's numeric value. PlacementName and PlacementAdType index it after a range check, while
// ParsePlacement scans it and casts the matching row number back. A new placement therefore needs
// its enumerator, its row and a higher PLACEMENT_COUNT together, since a row left out would hold a
// null name that ParsePlacement then compares.
struct PlacementInfo {
    const char* name;
    AdType type;
};

// Indexed by the enumeration's value.
constexpr PlacementInfo PLACEMENTS[PLACEMENT_COUNT] = {
    {"level_mode_game_over_interstitial", AdType::INTERSTITIAL},
    {"challenge_mode_game_over_interstitial", AdType::INTERSTITIAL},
    {"continue_by_video", AdType::REWARD_VIDEO},
    {"skip_level_by_video", AdType::REWARD_VIDEO},
    {"extra_life_by_video", AdType::REWARD_VIDEO},
    {"sub_bootup_interstitial", AdType::INTERSTITIAL},
    {"level_mode_complete_interstitial", AdType::INTERSTITIAL},
    {"home_banner", AdType::BANNER},
    {"level_mode_game_play_banner", AdType::BANNER},
    {"level_mode_game_over_banner", AdType::BANNER},
    {"challenge_mode_game_play_banner", AdType::BANNER},
    {"challenge_mode_game_over_banner", AdType::BANNER},
    {"challenge_mode_home_banner", AdType::BANNER},
    {"level_mode_home_banner", AdType::BANNER},
    {"initial_attempt_interstitial", AdType::INTERSTITIAL},
};

} // namespace

const char* AdTypeName(AdType type) {
    switch (type) {
    case AdType::INTERSTITIAL:
        return "INTERSTITIAL";
    case AdType::BANNER:
        return "BANNER";
    case AdType::REWARD_VIDEO:
        return "REWARD_VIDEO";
    }
    // Reached only by a value cast from outside the enumeration.
    return "INTERSTITIAL";
}

bool ParseAdType(std::string_view text, AdType& out) {
    const std::string upper = ToUpperAscii(text);
    for (AdType type : {AdType::INTERSTITIAL, AdType::BANNER, AdType::REWARD_VIDEO}) {
        // Digits match only as a single character: "2" gives 2 and so REWARD_VIDEO, while "02"
        // fails both tests.
        if (upper == AdTypeName(type) || (text.size() == 1 && text[0] - '0' == static_cast<int>(type))) {
            out = type;
            return true;
        }
    }
    return false;
}

const char* PlacementName(Placement placement) {
    const int index = static_cast<int>(placement);
    return index >= 0 && index < PLACEMENT_COUNT ? PLACEMENTS[index].name : "";
}

bool ParsePlacement(std::string_view text, Placement& out) {
    for (int i = 0; i < PLACEMENT_COUNT; ++i) {
        if (text == PLACEMENTS[i].name) {
            out = static_cast<Placement>(i);
            return true;
        }
    }
    return false;
}

AdType PlacementAdType(Placement placement) {
    const int index = static_cast<int>(placement);
    // Out of range gives INTERSTITIAL, so the result alone does not prove that the placement is
    // valid.
    return index >= 0 && index < PLACEMENT_COUNT ? PLACEMENTS[index].type : AdType::INTERSTITIAL;
}
