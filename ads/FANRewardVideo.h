// One Audience Network rewarded-video placement: its SDK object, disposed and remade on every load.
#pragma once

#include <memory>

#include "ads/AdnetworkPlacement.h"
#include "platform/services/ads/SandboxAudienceNetworkSdk.h"

class AudienceNetworkAdController;

class FANRewardVideo {
public:
    FANRewardVideo(AdnetworkPlacement placement, AudienceNetworkAdController* owner)
        : placement(std::move(placement)), baseAdController(owner) {}

    std::unique_ptr<platform::SandboxAudienceNetworkSdk::RewardedVideoAd> rewardedVideoAd;
    AdnetworkPlacement placement;
    AudienceNetworkAdController* baseAdController;
    bool isRewardVideoLoaded = false;

    void CacheRewardVideo();
    void ShowRewardBasedVideo();
};
