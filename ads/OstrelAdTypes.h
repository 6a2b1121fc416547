// The mediation manager's ad kinds and placements, with the text forms every placement lookup uses.
#pragma once

#include <string_view>

enum class AdType {
    INTERSTITIAL = 0,
    BANNER = 1,
    REWARD_VIDEO = 2,
};

// A placement travels as the text of its name ("continue_by_video"); the number is never a key.
enum class Placement {
    level_mode_game_over_interstitial = 0,
    challenge_mode_game_over_interstitial = 1,
    continue_by_video = 2,
    skip_level_by_video = 3,
    extra_life_by_video = 4,
    sub_bootup_interstitial = 5,
    level_mode_complete_interstitial = 6,
    home_banner = 7,
    level_mode_game_play_banner = 8,
    level_mode_game_over_banner = 9,
    challenge_mode_game_play_banner = 10,
    challenge_mode_game_over_banner = 11,
    challenge_mode_home_banner = 12,
    level_mode_home_banner = 13,
    initial_attempt_interstitial = 14,
};

inline constexpr int PLACEMENT_COUNT = 15;

// "INTERSTITIAL", "BANNER", "REWARD_VIDEO".
const char* AdTypeName(AdType type);
// The names above in any casing, or the numbers 0, 1, 2 as text; false leaves `out` alone.
bool ParseAdType(std::string_view text, AdType& out);

// The placement's text, exactly as the enumeration names it; "" for a value out of range.
const char* PlacementName(Placement placement);
// Exact, case-sensitive, as every placement lookup is; false leaves `out` alone.
bool ParsePlacement(std::string_view text, Placement& out);
// The kind of ad the game asks for at that placement.
AdType PlacementAdType(Placement placement);
