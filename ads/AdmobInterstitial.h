// One AdMob interstitial placement of AdmobAdController2: its own SDK object, remade on every load.
#pragma once

#include <memory>

#include "ads/AdnetworkPlacement.h"
#include "platform/services/ads/SandboxAdmobSdk.h"

class AdmobAdController2;

class AdmobInterstitial {
public:
    AdmobInterstitial(AdnetworkPlacement placement, AdmobAdController2* owner);
    ~AdmobInterstitial();
    AdmobInterstitial(const AdmobInterstitial&) = delete;
    AdmobInterstitial& operator=(const AdmobInterstitial&) = delete;

    std::unique_ptr<platform::SandboxAdmobSdk::InterstitialAd> interstitial;
    AdnetworkPlacement placement;
    AdmobAdController2* baseAdController;

    void CacheInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    // Unsubscribes, destroys the SDK object and forgets it.
    void Release();

private:
    // Counts loads, so an answer still on its way from a replaced object is known as stale.
    unsigned m_load = 0;
};
