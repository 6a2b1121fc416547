// AdMob's shared interstitial and rewarded video, with the SDK's events moved to the main thread.
#include "ads/AdmobAdController.h"

#include "platform/log/Log.h"

// Drives one interstitial object and the SDK's single rewarded video, turning their callbacks into
// the base class's cached, failed, opened and closed reports. Init comes first, since it starts
// the SDK and wires the rewarded video; the cache calls then load, and the show calls present what
// is loaded. The callbacks name no placement, so the reports use currentInterPlacement and
// currentRewardPlacement, which each cache or show call here overwrites. Without an sdk every load
// is answered with a failure.
void AdmobAdController::Init(const AdnetworkConfig* config) {
    BaseAdController::Init(config);
    // A null config, or one that is not an AdmobAdConfig, fails the cast: only the shared part is
    // then filled, and appId keeps its previous value.
    if (const auto* own = dynamic_cast<const AdmobAdConfig*>(config))
        m_admobAdConfig = *own;
    else
        static_cast<AdnetworkConfig&>(m_admobAdConfig) = adnetworkConfig;
    if (!sdk) {
        platform::LogError("AdmobAdController: no AdMob SDK; AdMob serves nothing");
        return;
    }
    sdk->Initialize(m_admobAdConfig.appId);
    // Borrowed from the SDK, not owned, so nothing here destroys it. The handlers are assigned
    // rather than added, so a repeated Init replaces them.
    rewardBasedVideo = &sdk->RewardBasedVideoAdInstance();
    rewardBasedVideo->OnAdLoaded = [this](const std::string& text) {
        platform::Log("AdNetwork HandleRewardBasedVideoLoaded: %s", text.c_str());
        OnMainThread([this] { OnRewardVideoCached(adNetwork, currentRewardPlacement); });
    };
    rewardBasedVideo->OnAdFailedToLoad = [this](const std::string& message) {
        platform::Log("AdNetwork HandleRewardBasedVideoFailedToLoad: %s", message.c_str());
        OnMainThread([this] { OnRewardVideCacheFailed(adNetwork, currentRewardPlacement); });
    };
    rewardBasedVideo->OnAdOpening = [this] {
        OnMainThread([this] {
            // Forgets the previous video's result: if one video was watched to the end and the
            // next is closed early, the second close must report false.
            rewarded = false;
            onRewardVideoOpened.RaiseEvent();
        });
    };
    // Only clears the flag, so it is done where the SDK calls.
    rewardBasedVideo->OnAdStarted = [this] { rewarded = false; };
    rewardBasedVideo->OnAdRewarded = [this](const std::string& type, double) {
        platform::Log("AdNetwork HandleRewardBasedVideoRewarded: %s", type.c_str());
        OnMainThread([this] { rewarded = true; });
    };
    rewardBasedVideo->OnAdClosed = [this](const std::string& text) {
        platform::Log("AdNetwork HandleRewardBasedVideoClosed: %s", text.c_str());
        // The flag is read when this task runs, not when the SDK calls, so a reward whose task ran
        // earlier is counted.
        OnMainThread([this] { OnRewardVideoClosed(adNetwork, currentRewardPlacement, rewarded); });
    };
    rewardBasedVideo->OnAdLeavingApplication = [] {};
}

void AdmobAdController::CacheInterstitial(const AdnetworkPlacement& entry) {
    currentInterPlacement = entry.name;
    if (!sdk) {
        OnInterstitialCacheFailed(adNetwork, entry.name);
        return;
    }
    // One object for all placements: loading for one discards the ad of another.
    if (interstitial) interstitial->Destroy();
    // The unit id is fixed at construction, so each load needs a new object. The rewarded video
    // takes its unit id in LoadAd instead and is reused.
    interstitial = std::make_unique<platform::SandboxAdmobSdk::InterstitialAd>(*sdk, entry.unitId);
    interstitial->OnAdLoaded = [this] {
        platform::Log("HandleInterstitialLoaded event received");
        OnMainThread([this] { OnInterstitialCached(adNetwork, currentInterPlacement); });
    };
    interstitial->OnAdFailedToLoad = [this](const std::string& message) {
        platform::Log("HandleInterstitialFailedToLoad event received with message: %s", message.c_str());
        OnMainThread([this] { OnInterstitialCacheFailed(adNetwork, currentInterPlacement); });
    };
    interstitial->OnAdOpening = [this] {
        platform::Log("HandleInterstitialOpened event received");
        OnMainThread([this] { onInterstitialOpened.RaiseEvent(); });
    };
    interstitial->OnAdClosed = [this] {
        platform::Log("HandleInterstitialClosed event received");
        OnMainThread([this] { OnInterstitialClosed(currentInterPlacement); });
    };
    interstitial->OnAdLeavingApplication = [] {
        platform::Log("HandleInterstitialLeftApplication event received");
    };
    // Started last, with the handlers already in place, so that even an immediate answer is heard.
    interstitial->LoadAd({});
}

void AdmobAdController::CacheRewardedVideo(const AdnetworkPlacement& entry) {
    platform::Log("AdNetwork CacheRewardedVideo Admob");
    currentRewardPlacement = entry.name;
    // Still null before Init, after an Init without an sdk, and in a fresh copy of this
    // controller; each case is reported as a failed load.
    if (!rewardBasedVideo) {
        OnRewardVideCacheFailed(adNetwork, entry.name);
        return;
    }
    rewardBasedVideo->LoadAd({}, entry.unitId);
    platform::Log("AdNetwork CacheRewardedVideo Admob loading...");
}

// The entry is ignored because the object is shared: once an ad has loaded for one placement,
// every other placement is reported ready too.
bool AdmobAdController::IsInterstitialReady(const AdnetworkPlacement&) {
    return interstitial && interstitial->IsLoaded();
}

bool AdmobAdController::IsRewardVideoReady(const AdnetworkPlacement&) {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobAdController::ShowInterstitial(std::string_view placement) {
    // Renames the shared ad to where it is shown: loaded for placement A and shown at B, its
    // closing is reported for B.
    currentInterPlacement.assign(placement);
    if (interstitial && interstitial->IsLoaded()) {
        // No null check on sdk is needed, as an interstitial is only created once
        // CacheInterstitial has found one.
        sdk->cardLabel = currentInterPlacement;
        interstitial->Show();
    } else {
        platform::Log("Interstitial is not ready yet");
    }
}

void AdmobAdController::ShowRewardBasedVideo(std::string_view placement) {
    currentRewardPlacement.assign(placement);
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        sdk->cardLabel = currentRewardPlacement;
        rewardBasedVideo->Show();
    } else {
        platform::Log("Reward based video ad is not ready yet");
    }
}
