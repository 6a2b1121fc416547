// The saved figures that play never takes back, printed after each completed save and read back from the
// data folder by the kill test: the host's own count of its saves, the level reached and the best score.
#pragma once

#include <cstdio>
#include <string>

namespace headless {

struct SaveProgress {
    // The store key the host counts its saves under; only written with --save-every.
    static constexpr const char* SAVES_KEY = "headless.saves";

    int saves = 0;
    int level = 1;
    float best = 0.0f;

    std::string ToText() const {
        char text[96];
        std::snprintf(text, sizeof text, "saves %d level %d best %.0f", saves, level,
                      static_cast<double>(best));
        return text;
    }
};

} // namespace headless
