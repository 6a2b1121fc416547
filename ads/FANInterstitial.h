// One Audience Network interstitial placement: its SDK object, disposed and remade on every load.
#pragma once

#include <memory>

#include "ads/AdnetworkPlacement.h"
#include "platform/services/ads/SandboxAudienceNetworkSdk.h"

class AudienceNetworkAdController;

class FANInterstitial {
public:
    FANInterstitial(AdnetworkPlacement placement, AudienceNetworkAdController* owner)
        : placement(std::move(placement)), baseAdController(owner) {}

    std::unique_ptr<platform::SandboxAudienceNetworkSdk::InterstitialAd> interstitialAd;
    AdnetworkPlacement placement;
    AudienceNetworkAdController* baseAdController;
    bool isInterstitialLoaded = false;

    void CacheInterstitial();
    void ShowInterstitial();
};
