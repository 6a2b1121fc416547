// An Audience Network banner view: load, show at an offset, dispose on hide.
#include "ads/FANBannerView.h"

#include "ads/AudienceNetworkAdController.h"
#include "platform/log/Log.h"

// Loads one banner view and reports the result to the controller it belongs to. CacheBanner
// remembers the edge and the autoShow wish, because they go back with the answer and are used
// again by a forced reload in ShowBanner. Hiding disposes the view, so the next show has to start
// with CacheBanner.
void FANBannerView::CacheBanner(bool show, bool atTop) {
    autoShow = show;
    top = atTop;
    destroyed = false;
    AudienceNetworkAdController* owner = baseAdController;
    if (adView) adView->Dispose();
    if (!owner->sdk) {
        owner->OnBannerCacheFailed(placement, top, autoShow);
        return;
    }
    adView = std::make_unique<platform::SandboxAudienceNetworkSdk::AdView>(
        *owner->sdk, adUnitId, placement, platform::SandboxAudienceNetworkSdk::BANNER_HEIGHT_50);
    adView->Register(owner->objectName());
    adView->SetAdViewDidLoad([this] {
        platform::Log("FAN Banner Loaded : %s, placement: %s, destroyed: %s", adUnitId.c_str(),
                      placement.c_str(), destroyed ? "True" : "False");
        loaded = true;
        baseAdController->OnBannerCached(placement, autoShow);
    });
    adView->SetAdViewDidFailWithError([this](const std::string& error) {
        loaded = false;
        platform::Log("Ad view failed to load with error: %s", error.c_str());
        baseAdController->OnBannerCacheFailed(placement, top, autoShow);
    });
    platform::Log("Load Ad: %s", placement.c_str());
    adView->LoadAd();
}

void FANBannerView::ShowBanner(std::string_view name, bool forceLoad) {
    if (!adView) return;
    // A forced load goes back through the controller with the remembered edge; otherwise the view
    // already held is shown.
    if (forceLoad) {
        if (top)
            baseAdController->ShowBannerAtTop(name, autoShow);
        else
            baseAdController->ShowBannerAtBottom(name, autoShow);
        return;
    }
    adView->Show(top ? 0.0 : baseAdController->sdk->Height());
    bannerVisible = true;
}

void FANBannerView::HideBanner() {
    platform::LogDebug("HideBanner :%s", placement.c_str());
    destroyed = true;
    bannerVisible = false;
    loaded = false;
    if (adView) {
        // The callback is swapped before the view is disposed: a load that finishes late then just
        // logs, and neither sets loaded nor reports a cached banner for a hidden placement.
        adView->SetAdViewDidLoad([] { platform::Log("AdViewDidLoad in Hide :"); });
        adView->Dispose();
    }
    platform::LogDebug("Hide placement:%s", placement.c_str());
}

void FANBannerView::DestroyBanner() {
    destroyed = true;
    bannerVisible = false;
    loaded = false;
    if (adView) adView->Dispose();
}
