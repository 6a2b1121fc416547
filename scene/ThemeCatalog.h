// The colour themes shipped in assets/themes.json, read with clear log lines and a built-in theme to fall
// back on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/Theme.h"

namespace scene {

struct ThemeCatalogData {
    // Never empty: the built-in theme stands in when nothing usable was read.
    std::vector<Theme> themes;
    // Index in themes of the theme the game starts with.
    int current = 0;
};

class ThemeCatalog {
public:
    // A file that is missing or not JSON gives the built-in theme only; a theme with a bad member keeps the
    // built-in colour for it; a theme without paint pairs cannot be applied and is left out.
    static ThemeCatalogData Load(const std::string& path);
    // The same from text; `source` names it in log lines.
    static ThemeCatalogData Parse(std::string_view text, std::string_view source);
    static Theme DefaultTheme();
};

} // namespace scene
