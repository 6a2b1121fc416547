// The Vungle adapter: ads per unit id; loads fail until the SDK is initialised; a rewarded ad that
// finishes is always rewarded. Its finished and playable events are moved to the main thread.
#pragma once

#include <memory>
#include <string>

#include "ads/BaseAdController.h"
#include "ads/VungleAdConfig.h"
#include "platform/services/ads/SandboxVungleSdk.h"

class VungleAdController : public BaseAdController {
public:
    VungleAdController() { adNetwork = AdNetwork::VUNGLE; }
    VungleAdController(const VungleAdController& other) : BaseAdController(other), sdk(other.sdk) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<VungleAdController>(*this);
    }

    platform::SandboxVungleSdk* sdk = nullptr;
    bool adInited = false;
    std::string appID;
    // Not read.
    bool rewardVideoAvailable = false;
    VungleAdConfig vungleAdConfig;

    void Init(const AdnetworkConfig* config) override;
    void CacheInterstitial(const AdnetworkPlacement& entry) override;
    void CacheRewardedVideo(const AdnetworkPlacement& entry) override;
    bool IsInterstitialReady(const AdnetworkPlacement& entry) override;
    bool IsRewardVideoReady(const AdnetworkPlacement& entry) override;
    void ShowInterstitial(std::string_view placement) override;
    void ShowRewardBasedVideo(std::string_view placement) override;
    void OnApplicationPause(bool paused);

private:
    void Play(std::string_view placement, AdType type);
    void OnAdStarted(const std::string& placementId);
    void OnAdFinished(const std::string& placementId, bool cta, bool completed);
    void OnAdPlayable(const std::string& placementId, bool playable);
};
