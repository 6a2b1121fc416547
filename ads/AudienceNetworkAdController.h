// The Audience Network adapter: one SDK object per placement for interstitials, rewarded videos and
// banners; its SDK calls back on the main thread. A rewarded video is rewarded whenever it closes.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/AudienceNetworkAdConfig.h"
#include "ads/BaseAdController.h"
#include "ads/FANBannerView.h"
#include "ads/FANInterstitial.h"
#include "ads/FANRewardVideo.h"
#include "platform/services/ads/SandboxAudienceNetworkSdk.h"

class AudienceNetworkAdController : public BaseAdController {
public:
    // The development device the SDK is told about; it changes nothing in the sandbox.
    static constexpr const char* TEST_DEVICE = "quillfen-dev-device";

    AudienceNetworkAdController() { adNetwork = AdNetwork::AUDIENCENETWORK; }
    AudienceNetworkAdController(const AudienceNetworkAdController& other)
        : BaseAdController(other), sdk(other.sdk) {}
    ~AudienceNetworkAdController() override;
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<AudienceNetworkAdController>(*this);
    }

    platform::SandboxAudienceNetworkSdk* sdk = nullptr;
    // Configured, not read.
    std::string fanEndlessGameBannerId, fanStoryGameBannerId, fanEndlessUIBannerId, fanStoryUIBannerId,
        fanInterstitialId, fanRewardVideoId;
    bool bannerVisible = false;
    std::map<std::string, std::unique_ptr<FANBannerView>, std::less<>> bannerViewDict;
    std::map<std::string, std::unique_ptr<FANInterstitial>, std::less<>> interstitialDict;
    std::map<std::string, std::unique_ptr<FANRewardVideo>, std::less<>> rewardVideoDict;
    AudienceNetworkAdConfig audienceNetworkAdConfig;

    void Init(const AdnetworkConfig* config) override;
    void CacheInterstitial(const AdnetworkPlacement& entry) override;
    void CacheRewardedVideo(const AdnetworkPlacement& entry) override;
    bool IsInterstitialReady(const AdnetworkPlacement& entry) override;
    bool IsRewardVideoReady(const AdnetworkPlacement& entry) override;
    void ShowInterstitial(std::string_view placement) override;
    void ShowRewardBasedVideo(std::string_view placement) override;
    void CacheBanner(std::string_view placement, bool top, bool autoShow) override;
    bool IsBannerAtTop(std::string_view placement) override;
    bool IsBannerAtBottom(std::string_view placement) override;
    bool IsBannerLoaded(std::string_view placement) override;
    void ShowBanner(std::string_view placement, bool forceLoad) override;
    void ShowBannerAtTop(std::string_view placement, bool autoShow) override;
    void ShowBannerAtBottom(std::string_view placement, bool autoShow) override;
    void HideBanner() override;
    void HideBanner(std::string_view placement) override;
    void DestroyBanner() override;

    std::string objectName() const;
    // Tells the SDK about the development device once (every load asks; the SDK's list would only grow).
    void RegisterTestDevice();

private:
    FANBannerView* View(std::string_view placement);
    bool m_testDeviceRegistered = false;
    void ShowBannerAt(std::string_view placement, bool top, bool autoShow);
};
