// A mediation manager for tests that records what is asked of it, one line per call ("ShowInterstitial
// level_mode_game_over_interstitial"); a reward-video caching routine records when its wait ends.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/AdMediation.h"

// Turns each overridden call into a line of text appended to one list, in call order, and shows no
// ad. Direct calls are recorded at once, and those with a result report false; the reward-video
// routine adds its line only after its delay has passed.
class RecordingMediation : public AdMediation {
public:
    std::vector<std::string> calls;

    bool ShowInterstitial(std::string_view p) override { return Record("ShowInterstitial", p); }
    bool ShowRewardBasedVideo(std::string_view p) override { return Record("ShowRewardBasedVideo", p); }
    void ShowBanner(std::string_view p) override { Record("ShowBanner", p); }
    void ShowBannerAtTop(std::string_view p, bool autoShow) override {
        Record(autoShow ? "ShowBannerAtTop(autoShow)" : "ShowBannerAtTop", p);
    }
    void HideBanner() override { Record("HideBanner", ""); }
    void ProcessPlacementQueue() override { Record("ProcessPlacementQueue", ""); }
    platform::Routine ProcessRewardVideo(std::string placement, float delay) override {
        return Waiting(this, std::move(placement), delay);
    }

private:
    // The placement is taken by value so that the coroutine frame keeps its own copy across the
    // wait; self is a bare pointer, so the mediation must outlive the routine.
    static platform::Routine Waiting(RecordingMediation* self, std::string placement, float delay) {
        co_await platform::WaitForSeconds{delay};
        self->Record("ProcessRewardVideo", placement);
    }
    bool Record(const char* what, std::string_view placement) {
        calls.push_back(std::string(what) + (placement.empty() ? "" : " " + std::string(placement)));
        return false;
    }
};
