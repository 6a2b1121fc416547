// An Audience Network rewarded video's load, show and callbacks.
#include "ads/FANRewardVideo.h"

#include "ads/AudienceNetworkAdController.h"
#include "platform/log/Log.h"

// Loads and shows one rewarded video through a fresh SDK object per load. The callbacks are set
// before LoadAd, so an early answer is not lost, and they pass results to the controller under the
// placement's name. isRewardVideoLoaded links the two methods: the load callback sets it, and a
// successful show or a new load clears it.
void FANRewardVideo::CacheRewardVideo() {
    AudienceNetworkAdController* owner = baseAdController;
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
    isRewardVideoLoaded = false;
    if (!owner->sdk) {
        // With no SDK there will be no callback, so the failure is reported here and the caller
        // still gets its answer.
        owner->OnRewardVideCacheFailed(owner->adNetwork, placement.name);
        return;
    }
    rewardedVideoAd =
        std::make_unique<platform::SandboxAudienceNetworkSdk::RewardedVideoAd>(*owner->sdk, placement.unitId);
    rewardedVideoAd->Register(owner->objectName());
    rewardedVideoAd->cardLabel = placement.name;
    rewardedVideoAd->SetRewardedVideoAdDidLoad([this] {
        platform::Log("RewardedVideo ad loaded.");
        isRewardVideoLoaded = true;
        baseAdController->OnRewardVideoCached(baseAdController->adNetwork, placement.name);
    });
    rewardedVideoAd->SetRewardedVideoAdDidClose([this] {
        platform::Log("RewardedVideo ad closed.");
        baseAdController->OnRewardVideoClosed(baseAdController->adNetwork, placement.name, true);
    });
    rewardedVideoAd->SetRewardedVideoAdDidFailWithError([this](const std::string& error) {
        platform::Log("RewardedVideo ad Failed: %s", error.c_str());
        baseAdController->OnRewardVideCacheFailed(baseAdController->adNetwork, placement.name);
    });
    owner->RegisterTestDevice();
    rewardedVideoAd->LoadAd();
}

void FANRewardVideo::ShowRewardBasedVideo() {
    if (!isRewardVideoLoaded || !rewardedVideoAd) return;
    // Refused (another ad is on screen): nothing opened, and the ad stays for a later show.
    if (!rewardedVideoAd->Show()) return;
    // The video is used up once it opens, so a second call returns early until another load
    // succeeds.
    isRewardVideoLoaded = false;
    baseAdController->OnRewardVideoOpened();
}
