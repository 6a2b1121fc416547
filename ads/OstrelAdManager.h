// The game's ad mediation: per placement it ranks the adapters and asks them in turn to load until one
// has an ad (the waterfall), one placement at a time from a queue of requests; shows from the first
// adapter with an ad ready; and runs a simpler waterfall for the single banner slot.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdMediation.h"
#include "ads/AdsConfig.h"
#include "ads/BaseAdController.h"
#include "ads/OstrelAdRequest.h"
#include "platform/scene/Behaviour.h"

class OstrelAdManager : public platform::Behaviour, public AdMediation, public AdsConfig {
public:
    OstrelAdManager() = default;
    OstrelAdManager(const OstrelAdManager& other);
    ~OstrelAdManager() override;
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<OstrelAdManager>(*this);
    }

    // The single manager: the one made last that still exists.
    static OstrelAdManager* Instance() { return adManager; }

    // Configuration flag; nothing reads it.
    bool reloadDefaults = false;
    // The adapters, in configured order: the starting order of every placement's list. Not owned.
    std::vector<BaseAdController*> baseAdControllers;
    std::vector<BaseAdController*> bannerAdControllers;
    std::optional<std::deque<BaseAdController*>> bannerCacheQueue;
    std::map<std::string, std::vector<BaseAdController*>, std::less<>> adsControllerDict;
    std::map<std::string, std::deque<BaseAdController*>, std::less<>> adsControllerQueueDict;
    std::deque<OstrelAdRequest> placementQueue;
    std::vector<OstrelAdRequest> ostrelAdRequests;
    std::string currentBannerPlacement;
    bool bannerEnabled = false;
    bool bannerAtTop = false;
    // The placement whose waterfall waits for an adapter's answer; empty when none is awaited.
    std::string processingPlacement;
    bool processing = false;

    void Awake() override;
    // Watches the time-outs of loads that get no answer.
    void Update() override;

    void Init(std::vector<OstrelAdRequest> requests);
    bool initialised() const { return m_initialised; }

    bool ShowInterstitial(std::string_view placement) override;
    bool ShowRewardBasedVideo(std::string_view placement) override;
    void ShowBanner(std::string_view placement) override;
    void ShowBannerAtTop(std::string_view placement, bool autoShow) override;
    void ShowBannerAtBottom(std::string_view placement, bool autoShow);
    void HideBanner() override;
    void HideBanner(std::string_view placement);
    void DestroyBanner();

    void ProcessPlacementQueue() override;
    platform::Routine ProcessInterstitial(std::string placement, float delay);
    platform::Routine ProcessRewardVideo(std::string placement, float delay) override;
    void ProcessBannerAds(std::string_view placement);

    BaseAdController* GetAdControllerByNetwork(AdNetwork network) const;
    AdnetworkConfig* PopulateIds(AdNetwork network) { return ConfigFor(network); }

    // ---- the adapters' answers ----
    void OnInterstitialCached(AdNetwork network, const std::string& placement);
    void OnInterstitialCacheFailed(AdNetwork network, const std::string& placement);
    void OnRewardVideoCached(AdNetwork network, const std::string& placement);
    void OnRewardVideoCacheFailed(AdNetwork network, const std::string& placement);
    void OnInterstitialOpened();
    void OnRewardVideoOpened();
    void OnCloseInterstitial(const std::string& placement);
    void OnCloseRewardVideo(AdNetwork network, const std::string& placement, bool rewarded);
    void OnBannerCached(BaseAdController* adapter, const std::string& placement, bool autoShow);
    void OnBannerCacheFailed(const std::string& placement, bool top, bool autoShow);

    // ---- remote configuration hooks ----
    void OnFirebaseConfigLoadSuccess();
    void OnFirebaseConfigLoadFalure();
    void OnFirebaseConfigLoadPending();

    static bool SortyByInterstitialPriority(const BaseAdController* a, const BaseAdController* b) {
        return a->interstitialPriority < b->interstitialPriority;
    }
    static bool SortyByRewardPriority(const BaseAdController* a, const BaseAdController* b) {
        return a->rewardVideoPriority < b->rewardVideoPriority;
    }
    static bool SortyByBannerPriority(const BaseAdController* a, const BaseAdController* b) {
        return a->bannerPriority < b->bannerPriority;
    }

    // Seconds of real time the waterfall waits for a load's answer (a late one counts as for a placement
    // not being processed).
    float loadTimeout() const { return loadTimeoutSeconds; }

private:
    void ProcessRequest(std::string_view placement);
    void PrepareWaterfall(const std::string& placement, AdType type);
    void ProcessPriorities(std::vector<BaseAdController*>& list, const AdPlacement* record, AdType type);
    void PreloadInterstitial(const std::string& placement);
    void PreloadRewardVideo(const std::string& placement);
    void Preload(const std::string& placement, AdType type);
    void PreloadBanner(const std::string& placement, bool top, bool autoShow);
    bool Show(std::string_view placement, AdType type);
    // Whether an answer is the one the waterfall waits for.
    bool Awaited(AdNetwork network, const std::string& placement) const;
    void OnAnswer(AdNetwork network, const std::string& placement, AdType type, bool cached);
    void Subscribe(BaseAdController* adapter);
    void ShowBannerAt(std::string_view placement, bool top, bool autoShow);

    static inline OstrelAdManager* adManager = nullptr;
    bool m_initialised = false;
    // The load being waited for.
    AdNetwork m_awaitedNetwork = AdNetwork::NONE;
    AdType m_awaitedType = AdType::INTERSTITIAL;
    double m_awaitDeadline = 0.0;
    // The banner load being waited for.
    BaseAdController* m_bannerAwaited = nullptr;
    double m_bannerDeadline = 0.0;
    bool m_bannerAwaitTop = false;
    bool m_bannerAwaitAutoShow = false;
};
