// A colour theme: the colours the shared materials take, and the paint pairs one of which is drawn per
// change.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"

struct Theme {
    struct SpillColor {
        // Spill pools.
        platform::Color spill;
        // The paint trail on top of the path.
        platform::Color top;
    };
    // Two colours; kept with the theme data, not applied.
    struct Gradient {
        platform::Color c1;
        platform::Color c2;
    };

    // For log lines and the theme file; the game itself does not read it.
    std::string name;
    platform::Color path;
    platform::Color pillar;
    // The first obstacle material and the obstacle gradient.
    platform::Color obstacle0;
    platform::Color obstacle1;
    // Not applied: the paint colour comes from paintColors.
    platform::Color paint;
    platform::Color fog;
    // The sky, and the far colour of the path, pillar, spill and gradient materials.
    platform::Color camera;
    platform::Color coin;
    // Only its red, green and blue are applied; the arrow material keeps its own transparency.
    platform::Color arrow;
    platform::Color uiMainColor = platform::Color::WHITE;
    // Never empty in a usable theme.
    std::vector<SpillColor> paintColors;
    float offsetX = 1.0f;
};
