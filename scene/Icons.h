// The pictograms the screens draw, as UTF-8 strings of the icon font's private-use code points. The web
// build's font cutter reads the code points from this file (the 0xE... and 0xF... values below).
#pragma once

#include <array>
#include <string>

namespace scene::icons {

// The share of the em an icon fills, and how far its centre sits above a text line's middle (in ems).
inline constexpr float EM_FILL = 0.83f;
inline constexpr float LIFT = 0.11f;

struct Icon {
    const char* name;
    char32_t codePoint;
};

// monetization_on, favorite, touch_app, lock, pause, volume_up, volume_off, share, emoji_events,
// leaderboard, settings, all_inclusive, flag: the names the font gives them (its ligatures).
inline constexpr Icon COIN{"coin", 0xE263};
inline constexpr Icon HEART{"heart", 0xE87D};
inline constexpr Icon FINGER{"finger", 0xE913};
inline constexpr Icon LOCK{"lock", 0xE897};
inline constexpr Icon PAUSE{"pause", 0xE034};
inline constexpr Icon SOUND_ON{"sound on", 0xE050};
inline constexpr Icon SOUND_OFF{"sound off", 0xE04F};
inline constexpr Icon SHARE{"share", 0xE80D};
inline constexpr Icon ACHIEVEMENTS{"achievements", 0xEA23};
inline constexpr Icon LEADERBOARD{"leaderboard", 0xF20C};
inline constexpr Icon SETTINGS{"settings", 0xE8B8};
inline constexpr Icon ENDLESS{"endless mode", 0xEB3D};
inline constexpr Icon LEVELS{"level mode", 0xE153};

inline constexpr std::array<Icon, 13> ALL{COIN,     HEART,     FINGER, LOCK,         PAUSE,
                                          SOUND_ON, SOUND_OFF, SHARE,  ACHIEVEMENTS, LEADERBOARD,
                                          SETTINGS, ENDLESS,   LEVELS};

// The icon as the text of a label (private-use code points take three UTF-8 bytes).
inline std::string Text(const Icon& icon) {
    const char32_t c = icon.codePoint;
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

} // namespace scene::icons
