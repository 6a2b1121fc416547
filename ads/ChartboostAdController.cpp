// Chartboost's events, which its SDK delivers on the main thread, turned into the adapter's.
#include "ads/ChartboostAdController.h"

// Passes cache, readiness and show calls to the Chartboost SDK and turns the SDK's callbacks into
// adapter events. OnEnable installs the callbacks and has to run before the SDK reports its
// initialisation, because adInited is set there and both cache methods depend on it. The placement
// name serves as the SDK's location, so the location in a callback names the placement it answers
// for.
void ChartboostAdController::Start() {
    if (sdk) sdk->setAutoCacheAds(false);
}

void ChartboostAdController::OnEnable() {
    if (!sdk) return;
    platform::SandboxChartboostSdk::Listener l;
    l.didInitialize = [this](bool status) { adInited = status; };
    l.didFailToLoadInterstitial = [this](const std::string& location, const std::string&) {
        OnInterstitialCacheFailed(adNetwork, location);
    };
    l.didCacheInterstitial = [this](const std::string& location) {
        OnInterstitialCached(adNetwork, location);
    };
    l.didDisplayInterstitial = [this](const std::string&) { OnInterstitialOpened(); };
    l.didCloseInterstitial = [this](const std::string& location) { OnInterstitialClosed(location); };
    l.didFailToLoadRewardedVideo = [this](const std::string& location, const std::string&) {
        OnRewardVideCacheFailed(adNetwork, location);
    };
    l.didCacheRewardedVideo = [this](const std::string& location) {
        OnRewardVideoCached(adNetwork, location);
    };
    l.didDisplayRewardedVideo = [this](const std::string&) { OnRewardVideoOpened(); };
    // Completion sends nothing out; the flag is kept until the close, which carries the result to
    // the adapter's listeners.
    l.didCompleteRewardedVideo = [this](const std::string&, int) { rewarded = true; };
    l.didCloseRewardedVideo = [this](const std::string& location) {
        OnRewardVideoClosed(adNetwork, location, rewarded);
    };
    sdk->SetListener(std::move(l));
}

void ChartboostAdController::OnDisable() {
    // An empty listener replaces the lambdas, which hold this and must not be called once the
    // controller is gone.
    if (sdk) sdk->SetListener({});
}

void ChartboostAdController::Init(const AdnetworkConfig* config) {
    BaseAdController::Init(config);
    // A config of another type, or a null one, has no Chartboost ids, so just the common part is
    // copied and appId and appSignature keep their values.
    if (const auto* own = dynamic_cast<const ChartboostAdConfig*>(config))
        chartboostAdConfig = *own;
    else
        static_cast<AdnetworkConfig&>(chartboostAdConfig) = adnetworkConfig;
}

void ChartboostAdController::CacheInterstitial(const AdnetworkPlacement& entry) {
    BaseAdController::CacheInterstitial(entry);
    // Failing at once, inside the call, lets the waterfall move to the next network without
    // waiting for its time-out.
    if (adInited && sdk)
        sdk->cacheInterstitial(entry.name);
    else
        OnInterstitialCacheFailed(adNetwork, entry.name);
}

void ChartboostAdController::CacheRewardedVideo(const AdnetworkPlacement& entry) {
    BaseAdController::CacheRewardedVideo(entry);
    if (adInited && sdk)
        sdk->cacheRewardedVideo(entry.name);
    else
        OnRewardVideCacheFailed(adNetwork, entry.name);
}

bool ChartboostAdController::IsInterstitialReady(const AdnetworkPlacement& entry) {
    return sdk && sdk->hasInterstitial(entry.name);
}

bool ChartboostAdController::IsRewardVideoReady(const AdnetworkPlacement& entry) {
    return sdk && sdk->hasRewardedVideo(entry.name);
}

void ChartboostAdController::ShowInterstitial(std::string_view placement) {
    BaseAdController::ShowInterstitial(placement);
    if (sdk && sdk->hasInterstitial(placement)) sdk->showInterstitial(placement);
}

void ChartboostAdController::ShowRewardBasedVideo(std::string_view placement) {
    BaseAdController::ShowRewardBasedVideo(placement);
    if (sdk && sdk->hasRewardedVideo(placement)) sdk->showRewardedVideo(placement);
}
