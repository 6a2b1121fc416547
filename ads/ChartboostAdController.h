// The Chartboost adapter: ads at locations named by the placement text; loads fail until the SDK has
// reported its initialisation.
#pragma once

#include <memory>

#include "ads/BaseAdController.h"
#include "ads/ChartboostAdConfig.h"
#include "platform/services/ads/SandboxChartboostSdk.h"

// Offers interstitials and rewarded videos through an SDK object it points to but does not own.
// Banner calls are not overridden, so they keep the base behaviour. Readiness and loads both
// depend on `sdk` being set, and loads also on `adInited`.
class ChartboostAdController : public BaseAdController {
public:
    ChartboostAdController() { adNetwork = AdNetwork::CHARTBOOST; }
    // Only the SDK pointer is carried over from this class; a copy starts with adInited false and
    // must hear didInitialize itself before it can load.
    ChartboostAdController(const ChartboostAdController& other) : BaseAdController(other), sdk(other.sdk) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<ChartboostAdController>(*this);
    }

    platform::SandboxChartboostSdk* sdk = nullptr;
    bool adInited = false;
    ChartboostAdConfig chartboostAdConfig;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(const AdnetworkConfig* config) override;
    void CacheInterstitial(const AdnetworkPlacement& entry) override;
    void CacheRewardedVideo(const AdnetworkPlacement& entry) override;
    bool IsInterstitialReady(const AdnetworkPlacement& entry) override;
    bool IsRewardVideoReady(const AdnetworkPlacement& entry) override;
    void ShowInterstitial(std::string_view placement) override;
    void ShowRewardBasedVideo(std::string_view placement) override;
};
