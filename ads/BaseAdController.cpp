// The adapter base's inherited behaviour and its event raisers.
#include "ads/BaseAdController.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

// Supplies the defaults an adapter falls back on when it does not override an operation, and the
// raisers through which adapters report to listeners. The default loads and shows only record what
// was asked and raise no event, so an adapter that supports an ad kind has to override them and
// call the raisers itself. Copying carries over settings and configuration but not the listeners,
// the rewarded flag, the current placement names or the banner's loaded state, so a clone must be
// subscribed to anew.
BaseAdController::BaseAdController(const BaseAdController& other)
    : platform::Behaviour(other), adNetwork(other.adNetwork),
      interstitialPriority(other.interstitialPriority), rewardVideoPriority(other.rewardVideoPriority),
      bannerPriority(other.bannerPriority), bannerActive(other.bannerActive),
      interstitialActive(other.interstitialActive), rewardActive(other.rewardActive),
      bannerAtTop(other.bannerAtTop), autoShow(other.autoShow), dispatcher(other.dispatcher),
      adnetworkConfig(other.adnetworkConfig) {}

platform::Dispatcher& BaseAdController::MainThread() {
    // Without a dispatcher of its own, the adapter needs a current engine to exist at the time of
    // the call.
    return dispatcher ? *dispatcher : platform::Engine::Current().dispatcher();
}

void BaseAdController::Init(const AdnetworkConfig* config) {
    // Keeps a copy, so the caller's object may go away. Null gives an empty configuration, and a
    // repeated call replaces the entries that GetAdnetworkByPlacement has handed out.
    adnetworkConfig = config ? *config : AdnetworkConfig{};
}

void BaseAdController::CacheBanner(std::string_view, bool top, bool show) {
    bannerAtTop = top;
    autoShow = show;
}
bool BaseAdController::IsBannerAtTop(std::string_view) {
    return false;
}
bool BaseAdController::IsBannerAtBottom(std::string_view) {
    return false;
}
void BaseAdController::CacheInterstitial(const AdnetworkPlacement& entry) {
    currentInterPlacement = entry.name;
}
void BaseAdController::CacheRewardedVideo(const AdnetworkPlacement& entry) {
    currentRewardPlacement = entry.name;
}
void BaseAdController::ShowInterstitial(std::string_view placement) {
    currentInterPlacement.assign(placement);
}
void BaseAdController::ShowRewardBasedVideo(std::string_view placement) {
    currentRewardPlacement.assign(placement);
}
void BaseAdController::ShowBanner(std::string_view, bool) {}
void BaseAdController::ShowBannerAtTop(std::string_view, bool show) {
    // Forgets the loaded state, so IsBannerLoaded answers false until OnBannerCached is called
    // again. The requested edge is not stored in bannerAtTop here.
    m_bannerLoaded = false;
    autoShow = show;
}
void BaseAdController::ShowBannerAtBottom(std::string_view, bool show) {
    m_bannerLoaded = false;
    autoShow = show;
}
void BaseAdController::HideBanner() {}
void BaseAdController::HideBanner(std::string_view) {}
void BaseAdController::DestroyBanner() {}
bool BaseAdController::IsInterstitialReady(const AdnetworkPlacement&) {
    return false;
}
bool BaseAdController::IsRewardVideoReady(const AdnetworkPlacement&) {
    return false;
}
bool BaseAdController::IsBannerLoaded(std::string_view) {
    // One flag serves every placement: after OnBannerCached for "a", asking about "b" also answers
    // true. Adapters with several banners override this.
    return m_bannerLoaded;
}

void BaseAdController::OnInterstitialCached(AdNetwork network, const std::string& placement) {
    onInterstitialCached.RaiseEvent(network, placement);
}
void BaseAdController::OnInterstitialCacheFailed(AdNetwork network, const std::string& placement) {
    onInterstitialCacheFailed.RaiseEvent(network, placement);
}
void BaseAdController::OnInterstitialOpened() {
    onInterstitialOpened.RaiseEvent();
}
void BaseAdController::OnInterstitialClosed(const std::string& placement) {
    onInterstitialClosed.RaiseEvent(placement);
}
void BaseAdController::OnRewardVideoCached(AdNetwork network, const std::string& placement) {
    onRewardVideoCached.RaiseEvent(network, placement);
}
void BaseAdController::OnRewardVideCacheFailed(AdNetwork network, const std::string& placement) {
    onRewardVideoCacheFailed.RaiseEvent(network, placement);
}
void BaseAdController::OnRewardVideoClosed(AdNetwork network, const std::string& placement,
                                           bool wasRewarded) {
    // The outcome is the caller's argument; the rewarded member is not read here.
    onRewardVideoClosed.RaiseEvent(network, placement, wasRewarded);
}
void BaseAdController::OnRewardVideoOpened() {
    // Cleared before listeners run, so a reward earned in the previous video cannot count for this
    // one.
    rewarded = false;
    onRewardVideoOpened.RaiseEvent();
}
void BaseAdController::OnBannerCached(const std::string& placement, bool show) {
    // Set before the event, so a listener that asks IsBannerLoaded sees the new state.
    m_bannerLoaded = true;
    onBannerCached.RaiseEvent(this, placement, show);
}
void BaseAdController::OnBannerCacheFailed(const std::string& placement, bool top, bool show) {
    platform::Log("Banner Failed to Load : %s", AdNetworkName(adNetwork));
    m_bannerLoaded = false;
    // Passes on the edge and show flag of the failed request, so a listener can repeat it
    // elsewhere unchanged.
    onBannerCacheFailed.RaiseEvent(placement, top, show);
}

const AdnetworkPlacement* BaseAdController::GetAdnetworkByPlacement(std::string_view placement,
                                                                    AdType adType) const {
    return adnetworkConfig.FindPlacement(placement, adType);
}

void BaseAdController::DebugLog(std::string_view msg) const {
    // A string_view need not end in a null character, so its length is passed as the precision.
    platform::Log("AdsController: %s, Message: %.*s", AdNetworkName(adNetwork), static_cast<int>(msg.size()),
                  msg.data());
}
