// The AdMob adapter: one interstitial object for every interstitial placement and the app's single
// rewarded video; every SDK callback that changes state is moved to the main thread.
#pragma once

#include <memory>

#include "ads/AdmobAdConfig.h"
#include "ads/BaseAdController.h"
#include "platform/services/ads/SandboxAdmobSdk.h"

class AdmobAdController : public BaseAdController {
public:
    AdmobAdController() { adNetwork = AdNetwork::ADMOB; }
    AdmobAdController(const AdmobAdController& other) : BaseAdController(other), sdk(other.sdk) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<AdmobAdController>(*this);
    }

    // Wiring, before Init.
    platform::SandboxAdmobSdk* sdk = nullptr;

    // The interstitial object currently in use, and the SDK's shared rewarded video.
    std::unique_ptr<platform::SandboxAdmobSdk::InterstitialAd> interstitial;
    platform::SandboxAdmobSdk::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    const AdmobAdConfig& admobAdConfig() const { return m_admobAdConfig; }

    void Init(const AdnetworkConfig* config) override;
    void CacheInterstitial(const AdnetworkPlacement& entry) override;
    void CacheRewardedVideo(const AdnetworkPlacement& entry) override;
    bool IsInterstitialReady(const AdnetworkPlacement& entry) override;
    bool IsRewardVideoReady(const AdnetworkPlacement& entry) override;
    void ShowInterstitial(std::string_view placement) override;
    void ShowRewardBasedVideo(std::string_view placement) override;

protected:
    AdmobAdConfig m_admobAdConfig;
};
