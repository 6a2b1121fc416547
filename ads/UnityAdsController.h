// The Unity Ads adapter: the SDK loads by itself, so loads are never answered (its entries must be
// autoCached); the reward follows a finished, not skipped, show.
#pragma once

#include <memory>
#include <string>

#include "ads/BaseAdController.h"
#include "ads/UnityAdConfig.h"
#include "platform/services/ads/SandboxUnityAdsSdk.h"

class UnityAdsController : public BaseAdController {
public:
    UnityAdsController() { adNetwork = AdNetwork::UNITYADS; }
    UnityAdsController(const UnityAdsController& other) : BaseAdController(other), sdk(other.sdk) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<UnityAdsController>(*this);
    }

    platform::SandboxUnityAdsSdk* sdk = nullptr;
    // Configured, not read.
    std::string rewardVideoPlacementId, interstitialPlacementId;
    std::string androidUnityAdsGameId, androidUnityAdsVideoId, androidUnityAdsRewardVideoId;
    std::string iOSUnityAdsGameId, iOSUnityAdsVideoId, iOSUnityAdsRewardVideoId;
    UnityAdConfig unityAdConfig;

    void Init(const AdnetworkConfig* config) override;
    bool IsInterstitialReady(const AdnetworkPlacement& entry) override;
    bool IsRewardVideoReady(const AdnetworkPlacement& entry) override;
    void ShowInterstitial(std::string_view placement) override;
    void ShowRewardBasedVideo(std::string_view placement) override;
};
