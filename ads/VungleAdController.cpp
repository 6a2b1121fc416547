// Vungle's per-unit-id events mapped back to the entries that use each unit id.
#include "ads/VungleAdController.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"

// Turns the manager's load, show and readiness requests, made per placement entry, into Vungle SDK
// calls made per unit id, and turns the SDK's answers back into the base class's callbacks. Init
// comes first: it collects the unit ids, hooks the SDK's events and starts the SDK, and loads fail
// until the SDK reports itself initialised. An event carries just a unit id, so its handler walks
// the configured placements and reports for each entry with that id, by the entry's ad type.
// Finished and playable events are queued to the main thread, while started events are handled
// directly in the SDK's call.
void VungleAdController::Init(const AdnetworkConfig* config) {
    BaseAdController::Init(config);
    // A null config or a record of another type fails the cast. Then the common part alone is
    // taken from adnetworkConfig, and id keeps the value it already had.
    if (const auto* own = dynamic_cast<const VungleAdConfig*>(config))
        vungleAdConfig = *own;
    else
        static_cast<AdnetworkConfig&>(vungleAdConfig) = adnetworkConfig;
    appID = vungleAdConfig.id;
    std::vector<std::string> ids;
    // Interstitials go first, so the first entry to claim a unit id may be of either type but an
    // interstitial wins. With "A" used by an interstitial and a rewarded entry, ids holds "A" once
    // and it is not added to rewardedPlacementIds.
    for (const AdType type : {AdType::INTERSTITIAL, AdType::REWARD_VIDEO})
        for (const AdnetworkPlacement& entry : adnetworkConfig.placements) {
            if (entry.adType != type) continue;
            if (std::find(ids.begin(), ids.end(), entry.unitId) != ids.end()) {
                platform::LogError(
                    "Vungle: unit id %s serves more than one entry (%s); a unit id may serve one",
                    entry.unitId.c_str(), entry.name.c_str());
                continue;
            }
            ids.push_back(entry.unitId);
            if (type == AdType::REWARD_VIDEO && sdk) sdk->rewardedPlacementIds.push_back(entry.unitId);
        }
    if (!sdk) {
        platform::LogError("VungleAdController: no Vungle SDK; Vungle serves nothing");
        return;
    }
    // The handlers are set before init, so an event raised while the SDK starts finds them in
    // place.
    sdk->onInitializeEvent = [this] { adInited = true; };
    sdk->onLogEvent = [](const std::string&) {};
    sdk->onAdStartedEvent = [this](const std::string& id) { OnAdStarted(id); };
    sdk->onAdFinishedEvent = [this](const std::string& id,
                                    const platform::SandboxVungleSdk::AdFinishedEventArgs& a) {
        // The queued call runs later, so it takes copies of the id and flags instead of references
        // to the SDK's arguments.
        const bool cta = a.WasCallToActionClicked, completed = a.IsCompletedView;
        OnMainThread([this, id = std::string(id), cta, completed] { OnAdFinished(id, cta, completed); });
    };
    sdk->adPlayableEvent = [this](const std::string& id, bool playable) {
        OnMainThread([this, id = std::string(id), playable] { OnAdPlayable(id, playable); });
    };
    sdk->init(appID, ids);
}

void VungleAdController::CacheInterstitial(const AdnetworkPlacement& entry) {
    BaseAdController::CacheInterstitial(entry);
    // Failing at once lets the waterfall move on without waiting for its time-out. After loadAd
    // the answer comes later, through OnAdPlayable.
    if (adInited && sdk)
        sdk->loadAd(entry.unitId);
    else
        OnInterstitialCacheFailed(adNetwork, entry.name);
}

void VungleAdController::CacheRewardedVideo(const AdnetworkPlacement& entry) {
    BaseAdController::CacheRewardedVideo(entry);
    if (adInited && sdk)
        sdk->loadAd(entry.unitId);
    else
        OnRewardVideCacheFailed(adNetwork, entry.name);
}

// Asks the SDK each time, whatever earlier load answers said.
bool VungleAdController::IsInterstitialReady(const AdnetworkPlacement& entry) {
    return sdk && sdk->isAdvertAvailable(entry.unitId);
}

bool VungleAdController::IsRewardVideoReady(const AdnetworkPlacement& entry) {
    return sdk && sdk->isAdvertAvailable(entry.unitId);
}

void VungleAdController::Play(std::string_view placement, AdType type) {
    const AdnetworkPlacement* entry = GetAdnetworkByPlacement(placement, type);
    if (!entry || !sdk) return;
    // Set before playAd, so the label is there when the ad starts.
    sdk->cardLabels[entry->unitId] = entry->name;
    sdk->playAd(entry->unitId, {{"orientation", "matchVideo"}, {"autoRotate", "false"}});
}

void VungleAdController::ShowInterstitial(std::string_view placement) {
    BaseAdController::ShowInterstitial(placement);
    Play(placement, AdType::INTERSTITIAL);
}

void VungleAdController::ShowRewardBasedVideo(std::string_view placement) {
    BaseAdController::ShowRewardBasedVideo(placement);
    Play(placement, AdType::REWARD_VIDEO);
}

void VungleAdController::OnAdStarted(const std::string& placementId) {
    for (const AdnetworkPlacement& entry : adnetworkConfig.placements) {
        if (entry.unitId != placementId) continue;
        if (entry.adType == AdType::INTERSTITIAL) OnInterstitialOpened();
        if (entry.adType == AdType::REWARD_VIDEO) OnRewardVideoOpened();
    }
}

void VungleAdController::OnAdFinished(const std::string& placementId, bool cta, bool completed) {
    // Both flags go to the log and decide nothing below.
    platform::Log("Vungle Ad finished - placementID %s, was call to action clicked:%s, is completed view:%s",
                  placementId.c_str(), cta ? "True" : "False", completed ? "True" : "False");
    for (const AdnetworkPlacement& entry : adnetworkConfig.placements) {
        if (entry.unitId != placementId) continue;
        if (entry.adType == AdType::INTERSTITIAL) OnInterstitialClosed(entry.name);
        if (entry.adType == AdType::REWARD_VIDEO) OnRewardVideoClosed(adNetwork, entry.name, true);
    }
}

// Not playable counts as a failed load for the entry.
void VungleAdController::OnAdPlayable(const std::string& placementId, bool playable) {
    for (const AdnetworkPlacement& entry : adnetworkConfig.placements) {
        if (entry.unitId != placementId) continue;
        if (entry.adType == AdType::INTERSTITIAL) {
            if (playable)
                OnInterstitialCached(adNetwork, entry.name);
            else
                OnInterstitialCacheFailed(adNetwork, entry.name);
        } else if (entry.adType == AdType::REWARD_VIDEO) {
            if (playable)
                OnRewardVideoCached(adNetwork, entry.name);
            else
                OnRewardVideCacheFailed(adNetwork, entry.name);
        }
    }
}

void VungleAdController::OnApplicationPause(bool paused) {
    if (!sdk) return;
    if (paused)
        sdk->onPause();
    else
        sdk->onResume();
}
