// One Audience Network banner placement: a 50-point banner view, disposed on every hide, so a hidden
// banner must load again before it can show.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ads/SandboxAudienceNetworkSdk.h"

class AudienceNetworkAdController;

class FANBannerView {
public:
    FANBannerView(std::string adUnitId, std::string placement, AudienceNetworkAdController* owner)
        : placement(std::move(placement)), adUnitId(std::move(adUnitId)), baseAdController(owner) {}

    std::unique_ptr<platform::SandboxAudienceNetworkSdk::AdView> adView;
    std::string placement;
    bool loaded = false;
    std::string adUnitId;
    bool autoShow = false;
    bool top = false;
    AudienceNetworkAdController* baseAdController;
    bool bannerVisible = false;
    bool destroyed = false;

    void CacheBanner(bool autoShow, bool top);
    void ShowBanner(std::string_view placement, bool forceLoad);
    void HideBanner();
    void DestroyBanner();
};
