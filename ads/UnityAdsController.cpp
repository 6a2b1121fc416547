// Unity Ads' readiness and show results.
#include "ads/UnityAdsController.h"

#include "platform/log/Log.h"

using ShowResult = platform::SandboxUnityAdsSdk::ShowResult;

namespace {

// Logs the result; true when the ad closed (skipped or watched to the end), false when it never showed.
bool LogClosed(ShowResult result) {
    // Skipped and Finished both return true, so a caller that rewards has to compare the result
    // itself.
    switch (result) {
    case ShowResult::Failed:
        platform::LogError("Video failed to show");
        return false;
    case ShowResult::Skipped:
        platform::LogWarning("Video was skipped - Do NOT reward the player");
        return true;
    case ShowResult::Finished:
        platform::Log("Video completed - Offer a reward to the player");
        return true;
    }
    return false;
}

} // namespace

void UnityAdsController::Init(const AdnetworkConfig* config) {
    BaseAdController::Init(config);
    // A null config or one of another type fails the cast; then only the shared base fields are
    // copied and gameId keeps the value it had.
    if (const auto* own = dynamic_cast<const UnityAdConfig*>(config))
        unityAdConfig = *own;
    else
        static_cast<AdnetworkConfig&>(unityAdConfig) = adnetworkConfig;
    // Runs after the copy above, because the SDK is started with the gameId just stored.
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
    // All refusals come before the opened event, so an unknown placement or a unit that is not
    // ready raises nothing.
    if (!sdk || !entry || !sdk->IsReady(entry->unitId)) return;
    OnInterstitialOpened();
    sdk->cardLabel = currentInterPlacement;
    // The result callback captures this and reads currentInterPlacement when the result arrives,
    // not when the show starts, so this controller must outlive the show.
    sdk->Show(entry->unitId, {[this](ShowResult result) {
                  if (LogClosed(result)) OnInterstitialClosed(currentInterPlacement);
              }});
}

void UnityAdsController::ShowRewardBasedVideo(std::string_view placement) {
    BaseAdController::ShowRewardBasedVideo(placement);
    const AdnetworkPlacement* entry = GetAdnetworkByPlacement(placement, AdType::REWARD_VIDEO);
    if (!sdk || !entry || !sdk->IsReady(entry->unitId)) return;
    OnRewardVideoOpened();
    sdk->cardLabel = currentRewardPlacement;
    sdk->Show(entry->unitId, {[this](ShowResult result) {
                  // Both closing results end the ad, but the last argument differs: Skipped passes
                  // false, Finished passes true.
                  if (LogClosed(result))
                      OnRewardVideoClosed(adNetwork, currentRewardPlacement, result == ShowResult::Finished);
              }});
}
