// The adapter base every ad network's adapter derives from: the ranks the manager writes, the banner slot,
// the events the manager listens to, and the operations it calls, with their inherited behaviour.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdNetwork.h"
#include "ads/AdnetworkConfig.h"
#include "ads/AdnetworkPlacement.h"
#include "platform/scene/Behaviour.h"
#include "utilities/events/GameEvent.h"

namespace platform {
class Dispatcher;
}

class BaseAdController : public platform::Behaviour {
public:
    using BannerCachedEvent = HandyUtilities::Events::GameEvent<BaseAdController*, const std::string&, bool>;
    using BannerFailedEvent = HandyUtilities::Events::GameEvent<const std::string&, bool, bool>;
    using NetworkEvent = HandyUtilities::Events::GameEvent<AdNetwork, const std::string&>;
    using PlacementEvent = HandyUtilities::Events::GameEvent<const std::string&>;
    using Event = HandyUtilities::Events::GameEvent<>;
    using RewardClosedEvent = HandyUtilities::Events::GameEvent<AdNetwork, const std::string&, bool>;

    BaseAdController() = default;
    ~BaseAdController() override = default;

    // ---- configured ----
    AdNetwork adNetwork = AdNetwork::NONE;
    // The current ranks, written by the manager; smaller is tried first.
    int interstitialPriority = 0;
    int rewardVideoPriority = 0;
    int bannerPriority = 0;
    // The rewarded video now playing has earned its reward. Some SDKs touch it from their own thread.
    std::atomic<bool> rewarded{false};
    bool bannerActive = false;
    // Nothing reads these two.
    bool interstitialActive = true;
    bool rewardActive = true;
    bool bannerAtTop = false;
    bool autoShow = false;

    // Where SDK callbacks are moved to the main thread; the engine's when not set.
    platform::Dispatcher* dispatcher = nullptr;

    BannerCachedEvent onBannerCached;
    BannerFailedEvent onBannerCacheFailed;
    NetworkEvent onInterstitialCached;
    NetworkEvent onInterstitialCacheFailed;
    Event onInterstitialOpened;
    PlacementEvent onInterstitialClosed;
    NetworkEvent onRewardVideoCacheFailed;
    NetworkEvent onRewardVideoCached;
    Event onRewardVideoOpened;
    RewardClosedEvent onRewardVideoClosed;
    // Never raised.
    Event onVideoOpened;
    Event onVideoClosed;

    std::string currentInterPlacement;
    std::string currentRewardPlacement;
    // The network's configuration, given by Init.
    AdnetworkConfig adnetworkConfig;

    bool bannerLoaded() const { return m_bannerLoaded; }

    // ---- what the manager calls ----
    virtual void Init(const AdnetworkConfig* config);
    virtual void CacheBanner(std::string_view placement, bool top, bool autoShow);
    virtual bool IsBannerAtTop(std::string_view placement);
    virtual bool IsBannerAtBottom(std::string_view placement);
    virtual void CacheInterstitial(const AdnetworkPlacement& adnetworkPlacement);
    virtual void CacheRewardedVideo(const AdnetworkPlacement& adnetworkPlacement);
    virtual void ShowInterstitial(std::string_view placement);
    virtual void ShowRewardBasedVideo(std::string_view placement);
    virtual void ShowBanner(std::string_view placement, bool forceLoad);
    virtual void ShowBannerAtTop(std::string_view placement, bool autoShow);
    virtual void ShowBannerAtBottom(std::string_view placement, bool autoShow);
    virtual void HideBanner();
    virtual void HideBanner(std::string_view placement);
    virtual void DestroyBanner();
    virtual bool IsInterstitialReady(const AdnetworkPlacement& adnetworkPlacement);
    virtual bool IsRewardVideoReady(const AdnetworkPlacement& adnetworkPlacement);
    virtual bool IsBannerLoaded(std::string_view placement);
    virtual void Release() {}
    // Whether banner loads get an answer; a network that shows its banner without one ends the banner
    // waterfall at itself (the manager's time-out then leaves it alone).
    virtual bool AnswersBannerLoads() const { return true; }

    // ---- raising the events ----
    void OnInterstitialCached(AdNetwork network, const std::string& placement);
    void OnInterstitialCacheFailed(AdNetwork network, const std::string& placement);
    void OnInterstitialOpened();
    void OnInterstitialClosed(const std::string& placement);
    void OnRewardVideoCached(AdNetwork network, const std::string& placement);
    void OnRewardVideCacheFailed(AdNetwork network, const std::string& placement);
    void OnRewardVideoClosed(AdNetwork network, const std::string& placement, bool rewarded);
    void OnRewardVideoOpened();
    void OnBannerCached(const std::string& placement, bool autoShow);
    void OnBannerCacheFailed(const std::string& placement, bool top, bool autoShow);
    void OnVideoOpened() {}
    void OnVideoClosed() {}

    // The first entry of the configuration with this kind and name, or null.
    const AdnetworkPlacement* GetAdnetworkByPlacement(std::string_view placement, AdType adType) const;
    void DebugLog(std::string_view msg) const;

protected:
    BaseAdController(const BaseAdController& other);
    // Runs `action` on the main thread at its next frame (from any thread).
    template <class F> void OnMainThread(F action);
    platform::Dispatcher& MainThread();
    // Sets bannerLoaded directly, for adapters with one banner.
    void SetBannerLoaded(bool loaded) { m_bannerLoaded = loaded; }

private:
    bool m_bannerLoaded = false;
};

#include "platform/time/Dispatcher.h"

template <class F> void BaseAdController::OnMainThread(F action) {
    MainThread().Enqueue(std::move(action));
}
