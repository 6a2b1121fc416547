// The demo's summary in its two forms.
#include "DemoStats.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace headless {

// Turns the counters gathered during a demo into one JSON object or a few lines of text. Both
// forms read the same fields and change none, and both leave out the ads and memory parts when
// those were not recorded, so a reader of either must treat them as optional.
std::string DemoStats::ToJson() const {
    // The ordered variant keeps keys in the order they are assigned below.
    nlohmann::ordered_json j;
    j["frames"] = frames;
    j["seconds"] = seconds;
    j["runs"] = runs;
    j["bestScore"] = bestScore;
    j["turns"] = turns;
    j["jumps"] = jumps;
    j["deaths"] = {{"corner", deathsCorner}, {"obstacle", deathsObstacle}, {"fall", deathsFall}};
    j["livesUsed"] = livesUsed;
    j["levelsCompleted"] = levelsCompleted;
    j["offers"] = offers;
    j["continues"] = continues;
    j["taps"] = taps;
    if (adsOn)
        j["ads"] = {{"interstitials", interstitials},
                    {"rewarded", rewarded},
                    {"videosWatched", videosWatched},
                    {"rewardsGranted", rewardsGranted},
                    {"continues", continues},
                    {"offers", offers},
                    {"banners", banners}};
    // One measured figure is enough to print both. With --runs 1 the demo stops before taking the
    // first reading, so that one shows its initial value.
    if (residentStartKiB >= 0 || residentEndKiB >= 0)
        j["residentKiB"] = {{"afterFirstRun", residentStartKiB}, {"atEnd", residentEndKiB}};
    // No indent, so the object is a single line; the caller adds the newline.
    return j.dump();
}

std::string DemoStats::ToText() const {
    char buffer[900];
    // Seconds are rounded here but not in the JSON: 100 frames at 60 Hz print as "2 s", against
    // 1.666… there.
    std::snprintf(buffer, sizeof buffer,
                  "%.0f s of play in %ld frames, %d runs\n"
                  "best score %d, %d turns, %d jumps, %d taps\n"
                  "deaths: %d (corner %d, obstacle %d, fall %d); extra lives used %d\n"
                  "continue offers %d, continues %d; levels completed %d\n",
                  seconds, frames, runs, bestScore, turns, jumps, taps, deaths(), deathsCorner,
                  deathsObstacle, deathsFall, livesUsed, offers, continues, levelsCompleted);
    // Copied out now, since the optional lines below reuse the buffer.
    std::string text = buffer;
    if (adsOn) {
        std::snprintf(
            buffer, sizeof buffer,
            "ads: %d interstitials, %d rewarded videos (%d watched to the end, %d rewards granted), "
            "%d banners\n",
            interstitials, rewarded, videosWatched, rewardsGranted, banners);
        text += buffer;
    }
    if (residentStartKiB >= 0 || residentEndKiB >= 0) {
        std::snprintf(buffer, sizeof buffer,
                      "resident memory: %ld KiB after the first run, %ld KiB at the end\n", residentStartKiB,
                      residentEndKiB);
        text += buffer;
    }
    return text;
}

} // namespace headless
