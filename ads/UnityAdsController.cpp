// Unity Ads' readiness and show results.
#include "ads/UnityAdsController.h"

#include "platform/log/Log.h"

using ShowResult = platform::SandboxUnityAdsSdk::ShowResult;

void UnityAdsController::Init(const AdnetworkConfig* config) {
    BaseAdController::Init(config);
    if (const auto* own = dynamic_cast<const UnityAdConfig*>(config))
        unityAdConfig = *own;
    else
        static_cast<AdnetworkConfig&>(unityAdConfig) = adnetworkConfig;
    if (sdk) sdk->Initialize(unityAdConfig.gameId);
}

bool UnityAdsController::IsInterstitialReady(const AdnetworkPlacement& entry) {
    return sdk && sdk->IsReady(entry.unitId);
}

bool UnityAdsController::IsRewardVideoReady(const AdnetworkPlacement& entry) {
    return sdk && sdk->IsReady(entry.unitId);
}

void UnityAdsController::ShowInterstitial(std::string_view placement) {
    BaseAdController::ShowInterstitial(placement);
    const AdnetworkPlacement* entry = GetAdnetworkByPlacement(placement, AdType::INTERSTITIAL);
    if (!sdk || !entry || !sdk->IsReady(entry->unitId)) return;
    OnInterstitialOpened();
    sdk->cardLabel = currentInterPlacement;
    sdk->Show(entry->unitId, {[this](ShowResult result) {
                  switch (result) {
                  case ShowResult::Failed:
                      platform::LogError("Video failed to show");
                      break;
                  case ShowResult::Skipped:
                      platform::LogWarning("Video was skipped - Do NOT reward the player");
                      OnInterstitialClosed(currentInterPlacement);
                      break;
                  case ShowResult::Finished:
                      platform::Log("Video completed - Offer a reward to the player");
                      OnInterstitialClosed(currentInterPlacement);
                      break;
                  }
              }});
}

void UnityAdsController::ShowRewardBasedVideo(std::string_view placement) {
    BaseAdController::ShowRewardBasedVideo(placement);
    const AdnetworkPlacement* entry = GetAdnetworkByPlacement(placement, AdType::REWARD_VIDEO);
    if (!sdk || !entry || !sdk->IsReady(entry->unitId)) return;
    OnRewardVideoOpened();
    sdk->cardLabel = currentRewardPlacement;
    sdk->Show(entry->unitId, {[this](ShowResult result) {
                  switch (result) {
                  case ShowResult::Failed:
                      platform::LogError("Video failed to show");
                      break;
                  case ShowResult::Skipped:
                      platform::LogWarning("Video was skipped - Do NOT reward the player");
                      OnRewardVideoClosed(adNetwork, currentRewardPlacement, false);
                      break;
                  case ShowResult::Finished:
                      platform::Log("Video completed - Offer a reward to the player");
                      OnRewardVideoClosed(adNetwork, currentRewardPlacement, true);
                      break;
                  }
              }});
}
