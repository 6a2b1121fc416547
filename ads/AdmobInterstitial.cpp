// One AdMob interstitial placement and its SDK events.
#include "ads/AdmobInterstitial.h"

#include "ads/AdmobAdController2.h"
#include "platform/log/Log.h"

// Loads and shows the interstitial of a single placement and passes the SDK's answers to the
// owning controller. With an sdk present, CacheInterstitial replaces the SDK object and takes a
// new number from m_load, by which late load answers are recognised. The owner is used unchecked,
// so it must not be null and must outlive this object and the tasks posted through it.
AdmobInterstitial::AdmobInterstitial(AdnetworkPlacement entry, AdmobAdController2* owner)
    : placement(std::move(entry)), baseAdController(owner) {}

AdmobInterstitial::~AdmobInterstitial() {
    Release();
}

void AdmobInterstitial::CacheInterstitial() {
    AdmobAdController2* owner = baseAdController;
    if (!owner->sdk) {
        owner->OnInterstitialCacheFailed(owner->adNetwork, placement.name);
        return;
    }
    if (interstitial) interstitial->Destroy();
    interstitial = std::make_unique<platform::SandboxAdmobSdk::InterstitialAd>(*owner->sdk, placement.unitId);
    const unsigned load = ++m_load;
    interstitial->OnAdLoaded = [this, owner, load] {
        platform::Log("HandleInterstitialLoaded event received %s", placement.name.c_str());
        // Compared when the task runs: if load 1 succeeds but load 2 starts before its task does,
        // 1 no longer equals m_load and nothing is reported.
        owner->OnMainThread([this, owner, load] {
            if (load == m_load) owner->OnInterstitialCached(owner->adNetwork, placement.name);
        });
    };
    interstitial->OnAdFailedToLoad = [this, owner, load](const std::string&) {
        platform::Log("HandleInterstitialFailedToLoad event received with message: %s",
                      placement.name.c_str());
        owner->OnMainThread([this, owner, load] {
            if (load == m_load) owner->OnInterstitialCacheFailed(owner->adNetwork, placement.name);
        });
    };
    // A copy for the closing handler, which therefore needs only the owner: the report still names
    // its placement if this entry has been dropped by then.
    std::string name = placement.name;
    interstitial->OnAdOpening = [owner] {
        owner->OnMainThread([owner] { owner->onInterstitialOpened.RaiseEvent(); });
    };
    interstitial->OnAdClosed = [owner, name] {
        platform::Log("HandleInterstitialClosed event received at : %s", name.c_str());
        // Not tied to a load number, so a closing still queued when the next load begins is
        // reported all the same.
        owner->OnMainThread([owner, name] { owner->OnInterstitialClosed(name); });
    };
    interstitial->OnAdLeavingApplication = [] {
        platform::Log("HandleInterstitialLeftApplication event received");
    };
    interstitial->LoadAd({});
}

bool AdmobInterstitial::IsInterstitialReady() const {
    return interstitial && interstitial->IsLoaded();
}

void AdmobInterstitial::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        platform::LogError("No interstitial loaded at : %s", placement.name.c_str());
        return;
    }
    // Being ready implies an interstitial, which is only made with an sdk, so the pointer needs no
    // check here.
    baseAdController->sdk->cardLabel = placement.name;
    interstitial->Show();
}

// Can be called repeatedly. Afterwards IsInterstitialReady gives false until CacheInterstitial has
// loaded a new ad.
void AdmobInterstitial::Release() {
    if (!interstitial) return;
    interstitial->Destroy();
    interstitial.reset();
}
