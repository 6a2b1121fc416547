// How a rewarded video ended, as the ad policy tells the screens that offer videos.
#pragma once

// The rewarded placements a screen offers; a notice names the one its video was asked for.
enum class RewardPlacement : unsigned char { ContinueByVideo, ExtraLifeByVideo, SkipLevelByVideo };

struct RewardNotice {
    RewardPlacement placement;
    // The view's one payment, kept by the ad policy: the screen that pays (or cancels the offer) sets it
    // first, so a view pays once whichever way its end is told.
    bool* paid = nullptr;
    // Told on the app's return to the front while the video was out, not by the network: it counts only
    // for a video the screen is still waiting for.
    bool onReturn = false;
};
