// An Audience Network interstitial's load, show and callbacks.
#include "ads/FANInterstitial.h"

#include "ads/AudienceNetworkAdController.h"
#include "platform/log/Log.h"

// Loads and shows one interstitial, reporting each step to its controller. CacheInterstitial makes
// a new SDK object, sets its callbacks and then starts the load; ShowInterstitial does nothing
// until the load callback has set isInterstitialLoaded. The callbacks hold this, so the object
// must stay at its address while they can fire.
void FANInterstitial::CacheInterstitial() {
    AudienceNetworkAdController* owner = baseAdController;
    if (interstitialAd) interstitialAd->Dispose();
    isInterstitialLoaded = false;
    if (!owner->sdk) {
        owner->OnInterstitialCacheFailed(owner->adNetwork, placement.name);
        return;
    }
    interstitialAd =
        std::make_unique<platform::SandboxAudienceNetworkSdk::InterstitialAd>(*owner->sdk, placement.unitId);
    interstitialAd->Register(owner->objectName());
    interstitialAd->cardLabel = placement.name;
    interstitialAd->SetInterstitialAdDidLoad([this] {
        platform::Log("Interstitial ad loaded at %s", placement.name.c_str());
        // Set before the report, so that a listener which shows the ad straight away finds it
        // loaded.
        isInterstitialLoaded = true;
        baseAdController->OnInterstitialCached(baseAdController->adNetwork, placement.name);
    });
    interstitialAd->SetInterstitialAdDidClose([this] {
        platform::Log("Interstitial ad closed at %s", placement.name.c_str());
        baseAdController->OnInterstitialClosed(placement.name);
    });
    interstitialAd->SetInterstitialAdDidFailWithError([this](const std::string&) {
        baseAdController->OnInterstitialCacheFailed(baseAdController->adNetwork, placement.name);
    });
    owner->RegisterTestDevice();
    interstitialAd->LoadAd();
}

void FANInterstitial::ShowInterstitial() {
    if (!isInterstitialLoaded || !interstitialAd) return;
    // Refused (another ad is on screen): nothing opened, and the ad stays for a later show.
    if (!interstitialAd->Show()) return;
    // One load gives one show; the next needs CacheInterstitial again.
    isInterstitialLoaded = false;
    baseAdController->OnInterstitialOpened();
}
