// What a demo run counts, from what the game did (never from the autopilot's intentions).
#pragma once

#include <string>

namespace headless {

struct DemoStats {
    long frames = 0;
    int runs = 0;
    int bestScore = 0;
    int turns = 0;
    int jumps = 0;
    int deathsCorner = 0;
    int deathsObstacle = 0;
    int deathsFall = 0;
    int livesUsed = 0;
    int levelsCompleted = 0;
    int continues = 0;
    int offers = 0;
    int taps = 0;
    double seconds = 0.0;
    // What the sandbox ad networks really showed (only when the ads were on).
    bool adsOn = false;
    int interstitials = 0;
    int rewarded = 0;
    int videosWatched = 0;
    int rewardsGranted = 0;
    int banners = 0;
    // Resident memory after the first run and at the end, in KiB (measured with --runs; -1: not measured).
    long residentStartKiB = -1;
    long residentEndKiB = -1;

    int deaths() const { return deathsCorner + deathsObstacle + deathsFall; }
    std::string ToJson() const;
    std::string ToText() const;
};

} // namespace headless
