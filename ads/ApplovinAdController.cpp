// AppLovin's event-text table and its request-order pairing of interstitial answers.
#include "ads/ApplovinAdController.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

using Sdk = platform::SandboxApplovinSdk;

namespace {
// Turns placement requests into AppLovin SDK calls and the SDK's event texts back into adapter
// callbacks. Interstitial requests wait in a queue, and each load answer is matched to the oldest
// one. Rewarded videos share one loaded flag and one reward flag, with the current placement name
// used for reporting. Texts may arrive on any thread, but HandleEvent changes this state on the
// main thread. Init must run before interstitials can be cached, because it builds the table they
// are looked up in.
bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}
} // namespace

// A config of another type, or null, fails the cast; then just the common part is refreshed and
// the zone settings keep their values.
void ApplovinAdController::Init(const AdnetworkConfig* config) {
    BaseAdController::Init(config);
    if (const auto* own = dynamic_cast<const ApplovinAdConfig*>(config))
        applovinAdConfig = *own;
    else
        static_cast<AdnetworkConfig&>(applovinAdConfig) = adnetworkConfig;
    interAdsDict.clear();
    // The queue holds raw pointers to objects owned by interAdsDict, so the two must be emptied
    // together.
    interCacheQueue.clear();
    if (sdk) {
        sdk->SetUnityAdListener(nodePtr() ? node().name() : std::string("ApplovinAdController"),
                                [this](const std::string& ev) { onAppLovinEventReceived(ev); });
        sdk->InitializeSdk();
    } else {
        platform::LogError("ApplovinAdController: no AppLovin SDK; AppLovin serves nothing");
    }
    // When a name appears twice among the interstitials, the first entry is kept. The table is
    // built even without an SDK, but loads then report failure.
    for (const AdnetworkPlacement& entry : adnetworkConfig.placements)
        if (entry.adType == AdType::INTERSTITIAL && !interAdsDict.count(entry.name)) {
            auto inter = std::make_unique<ApplovinInterstitial>();
            inter->adnetworkPlacement = entry;
            interAdsDict.emplace(entry.name, std::move(inter));
        }
}

ApplovinInterstitial* ApplovinAdController::Find(std::string_view placement) {
    const auto it = interAdsDict.find(placement);
    return it == interAdsDict.end() ? nullptr : it->second.get();
}

// A missing entry or SDK is answered at once as a failed load, so the caller still hears back.
// Otherwise the placement stops being ready until its new answer comes.
void ApplovinAdController::CacheInterstitial(const AdnetworkPlacement& entry) {
    currentInterPlacement = entry.name;
    ApplovinInterstitial* inter = Find(entry.name);
    if (!inter || !sdk) {
        OnInterstitialCacheFailed(adNetwork, entry.name);
        return;
    }
    inter->loaded = false;
    // Queued before the SDK is asked, so the answer finds its request. If A and then B are
    // requested, a LOADEDINTER followed by LOADINTERFAILED marks A loaded and B failed. Asking
    // twice for A queues it twice, one entry per expected answer.
    interCacheQueue.push_back(inter);
    if (applovinAdConfig.zoneActive)
        sdk->PreloadInterstitial(applovinAdConfig.interstitialZone);
    else
        sdk->PreloadInterstitial();
}

void ApplovinAdController::CacheRewardedVideo(const AdnetworkPlacement& entry) {
    currentRewardPlacement = entry.name;
    if (!sdk) {
        OnRewardVideCacheFailed(adNetwork, entry.name);
        return;
    }
    if (applovinAdConfig.zoneActive)
        sdk->LoadRewardedInterstitial(applovinAdConfig.rewardVideoZone);
    else
        sdk->LoadRewardedInterstitial();
}

bool ApplovinAdController::IsInterstitialReady(const AdnetworkPlacement& entry) {
    const ApplovinInterstitial* inter = Find(entry.name);
    return inter && inter->loaded;
}

// The entry is ignored: one loaded video makes every rewarded placement ready.
bool ApplovinAdController::IsRewardVideoReady(const AdnetworkPlacement&) {
    return rewardVideoLoaded;
}

// Showing an ad that isn't loaded does nothing and raises no callback, so callers should check
// IsInterstitialReady first. The loaded flag stays set during the show and is cleared by
// HIDDENINTER.
void ApplovinAdController::ShowInterstitial(std::string_view placement) {
    currentInterPlacement.assign(placement);
    const ApplovinInterstitial* inter = Find(placement);
    if (!inter || !inter->loaded || !sdk) return;
    if (applovinAdConfig.zoneActive)
        sdk->ShowInterstitialForZoneId(applovinAdConfig.interstitialZone);
    else
        sdk->ShowInterstitial(placement);
}

void ApplovinAdController::ShowRewardBasedVideo(std::string_view placement) {
    currentRewardPlacement.assign(placement);
    if (!rewardVideoLoaded || !sdk) return;
    // The flag is cleared as the video starts, so an earlier video's reward is never carried over.
    rewarded = false;
    if (applovinAdConfig.zoneActive)
        sdk->ShowRewardedInterstitialForZoneId(applovinAdConfig.rewardVideoZone);
    else
        sdk->ShowRewardedInterstitial(placement);
}

// Nothing is requested from the SDK: the position is stored and the banner is reported loaded
// immediately, which is why AnswersBannerLoads returns false.
void ApplovinAdController::CacheBanner(std::string_view, bool top, bool show) {
    bannerAtTop = top;
    autoShow = show;
    SetBannerLoaded(true);
}

// Both arguments are ignored; the position comes from the last CacheBanner call. Any banner
// already up is hidden first, so the new one appears at the stored position.
void ApplovinAdController::ShowBanner(std::string_view, bool) {
    SetBannerLoaded(true);
    if (!sdk) return;
    sdk->HideAd();
    sdk->ShowAd(Sdk::POSITION_CENTER, bannerAtTop ? Sdk::POSITION_TOP : Sdk::POSITION_BOTTOM);
}

// With show false, this hides the current banner and only remembers the position for a later
// ShowBanner.
void ApplovinAdController::ShowBannerAt(std::string_view placement, bool top, bool show) {
    SetBannerLoaded(false);
    autoShow = show;
    if (sdk) sdk->HideAd();
    CacheBanner(placement, top, show);
    if (show) ShowBanner(placement, false);
}

void ApplovinAdController::ShowBannerAtTop(std::string_view placement, bool show) {
    ShowBannerAt(placement, true, show);
}

void ApplovinAdController::ShowBannerAtBottom(std::string_view placement, bool show) {
    ShowBannerAt(placement, false, show);
}

void ApplovinAdController::HideBanner() {
    if (sdk) sdk->HideAd();
    SetBannerLoaded(false);
}

void ApplovinAdController::DestroyBanner() {
    HideBanner();
}

void ApplovinAdController::onAppLovinEventReceived(const std::string& ev) {
    platform::Log("onAppLovinEventReceived ev: %s", ev.c_str());
    // The text is copied into the task because the caller's string may be gone when the task runs.
    OnMainThread([this, ev = std::string(ev)] { HandleEvent(ev); });
}

void ApplovinAdController::HandleEvent(const std::string& ev) {
    platform::Log("onAppLovinEventReceived ev: %s, currentInterPlacement: %s", ev.c_str(),
                  currentInterPlacement.c_str());
    // Most rows look for a part of the text, so the order of the tests decides which row wins if a
    // text contains several parts.
    if (Has(ev, "DISPLAYEDINTER")) {
        onInterstitialOpened.RaiseEvent();
    } else if (Has(ev, "HIDDENINTER")) {
        // Cleared before the close is reported, so a handler that checks readiness or requests a
        // new load sees the ad as used.
        if (ApplovinInterstitial* inter = Find(currentInterPlacement)) inter->loaded = false;
        OnInterstitialClosed(currentInterPlacement);
    } else if (Has(ev, "LOADEDINTER")) {
        platform::Log("intercachequeue Count is %zu", interCacheQueue.size());
        // An answer with no outstanding request, such as one arriving after Init emptied the
        // queue, is dropped.
        if (interCacheQueue.empty()) return;
        ApplovinInterstitial* inter = interCacheQueue.front();
        interCacheQueue.pop_front();
        inter->loaded = true;
        OnInterstitialCached(adNetwork, inter->adnetworkPlacement.name);
    } else if (ev == "LOADINTERFAILED") {
        if (interCacheQueue.empty()) return;
        ApplovinInterstitial* inter = interCacheQueue.front();
        // Removed before the failure is reported, so a handler that retries at once joins the back
        // of the queue and the remaining requests keep their order.
        interCacheQueue.pop_front();
        inter->loaded = false;
        OnInterstitialCacheFailed(adNetwork, inter->adnetworkPlacement.name);
    } else if (Has(ev, "DISPLAYEDREWARDED")) {
    } else if (Has(ev, "REWARDAPPROVEDINFO")) {
        // The approval is only remembered here and is paid out at the close. REWARDAPPROVEDINFO
        // then HIDDENREWARDED reports true; HIDDENREWARDED alone reports false, since
        // ShowRewardBasedVideo cleared the flag.
        rewarded = true;
        platform::Log("Applovin REWARDAPPROVEDINFO rewarded : True");
    } else if (Has(ev, "LOADEDREWARDED")) {
        platform::Log("Applovin Reward Loaded");
        rewardVideoLoaded = true;
        // Rewarded loads have no queue, so the answer is reported under the placement most
        // recently cached or shown.
        OnRewardVideoCached(adNetwork, currentRewardPlacement);
    } else if (Has(ev, "LOADREWARDEDFAILED")) {
        platform::Log("Applovin Reward Failed");
        rewardVideoLoaded = false;
        OnRewardVideCacheFailed(adNetwork, currentRewardPlacement);
    } else if (Has(ev, "HIDDENREWARDED")) {
        rewardVideoLoaded = false;
        platform::Log("Applovin HIDDENREWARDED rewarded : %s", rewarded ? "True" : "False");
        OnRewardVideoClosed(adNetwork, currentRewardPlacement, rewarded);
    } else if (Has(ev, "LOADEDBANNER")) {
        platform::Log("Applovin banner loaded");
        if (sdk) sdk->SetAdPosition(Sdk::POSITION_CENTER, Sdk::POSITION_TOP);
    } else if (Has(ev, "LOADBANNERFAILED")) {
        platform::Log("Applovin banner failed");
    }
}
