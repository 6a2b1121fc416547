// The AppLovin adapter: one SDK interstitial and one rewarded interstitial tracked per placement, one
// banner, and the SDK's event texts read through a table on the main thread.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "ads/ApplovinAdConfig.h"
#include "ads/ApplovinInterstitial.h"
#include "ads/BaseAdController.h"
#include "platform/services/ads/SandboxApplovinSdk.h"

class ApplovinAdController : public BaseAdController {
public:
    ApplovinAdController() { adNetwork = AdNetwork::APPLOVIN; }
    ApplovinAdController(const ApplovinAdController& other) : BaseAdController(other), sdk(other.sdk) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<ApplovinAdController>(*this);
    }

    platform::SandboxApplovinSdk* sdk = nullptr;
    ApplovinAdConfig applovinAdConfig;
    // Not read.
    bool interstitialLoaded = false;
    bool rewardVideoLoaded = false;
    std::map<std::string, std::unique_ptr<ApplovinInterstitial>, std::less<>> interAdsDict;
    // Not used.
    std::map<std::string, bool> rewardVideoDict;
    // The placements whose interstitial load is outstanding, oldest first.
    std::deque<ApplovinInterstitial*> interCacheQueue;

    void Init(const AdnetworkConfig* config) override;
    void CacheInterstitial(const AdnetworkPlacement& entry) override;
    void CacheRewardedVideo(const AdnetworkPlacement& entry) override;
    bool IsInterstitialReady(const AdnetworkPlacement& entry) override;
    bool IsRewardVideoReady(const AdnetworkPlacement& entry) override;
    void ShowInterstitial(std::string_view placement) override;
    void ShowRewardBasedVideo(std::string_view placement) override;
    void CacheBanner(std::string_view placement, bool top, bool autoShow) override;
    void ShowBanner(std::string_view placement, bool forceLoad) override;
    void ShowBannerAtTop(std::string_view placement, bool autoShow) override;
    void ShowBannerAtBottom(std::string_view placement, bool autoShow) override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool AnswersBannerLoads() const override { return false; }

    // Any thread: the SDK's event text.
    void onAppLovinEventReceived(const std::string& ev);
    // Main thread: the first row of the table that matches applies.
    void HandleEvent(const std::string& ev);

private:
    void ShowBannerAt(std::string_view placement, bool top, bool autoShow);
    ApplovinInterstitial* Find(std::string_view placement);
};
