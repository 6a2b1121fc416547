// One AdMob banner: loads hidden, reports on the main thread, shows when told.
#include "ads/AdmobBannerView.h"

#include "ads/AdmobAdController2.h"
#include "platform/log/Log.h"

// Holds one banner through repeated loads and keeps being loaded apart from being visible:
// CacheBanner makes a hidden SDK view, and ShowBanner and HideBanner change its visibility later.
// SDK answers go through the owner's OnMainThread, then set loaded and raise the owner's banner
// events. Each load gets a number from m_load, and an answer with an outdated number is dropped.
// The owner is used unchecked, so it must not be null and must outlive the view.
AdmobBannerView::AdmobBannerView(std::string unitId, std::string name, AdmobAdController2* owner)
    : placement(std::move(name)), adUnitId(std::move(unitId)), baseAdController(owner) {}

AdmobBannerView::~AdmobBannerView() {
    if (bannerView) bannerView->Destroy();
}

void AdmobBannerView::CacheBanner(bool show, bool atTop) {
    // Not acted on here: the value only travels with the cached and failed events, for their
    // listeners to use.
    autoShow = show;
    top = atTop;
    if (bannerView) bannerView->Destroy();
    const unsigned load = ++m_load;
    loaded = false;
    platform::SandboxAdmobSdk* sdk = baseAdController->sdk;
    if (!sdk) {
        // Reported before CacheBanner returns, unlike the SDK's answers, so listeners must be
        // ready for an event during the call.
        OnBannerCacheFailed(placement, top, autoShow);
        return;
    }
    using Position = platform::SandboxAdmobSdk::AdPosition;
    bannerView = std::make_unique<platform::SandboxAdmobSdk::BannerView>(
        *sdk, adUnitId, placement, top ? Position::Top : Position::Bottom);
    bannerView->OnAdLoaded = [this, load] {
        platform::Log("Admob Banner Loaded AdmobBannerView: HandleAdLoaded : %s, adUnitId: %sautoShow :%s",
                      placement.c_str(), adUnitId.c_str(), autoShow ? "True" : "False");
        // The number is compared inside the task, because another load may begin while it waits: a
        // task from load 1 that runs when m_load is already 2 does nothing.
        baseAdController->OnMainThread([this, load] {
            if (load == m_load) OnBannerCached(placement, autoShow);
        });
    };
    bannerView->OnAdFailedToLoad = [this, load](const std::string& message) {
        platform::Log("AdmobBannerView: HandleAdFailedToLoad : %s", message.c_str());
        baseAdController->OnMainThread([this, load] {
            if (load == m_load) OnBannerCacheFailed(placement, top, autoShow);
        });
    };
    bannerView->LoadAd({});
    // A banner never becomes visible by loading alone.
    bannerView->Hide();
    bannerVisible = false;
    platform::Log("AdmobBannerView: CacheBanner :: %s", autoShow ? "True" : "False");
}

void AdmobBannerView::OnBannerCached(const std::string& name, bool show) {
    loaded = true;
    platform::Log("AdmobBannerView: OnBannerCached : True");
    baseAdController->onBannerCached.RaiseEvent(baseAdController, name, show);
}

void AdmobBannerView::OnBannerCacheFailed(const std::string& name, bool atTop, bool show) {
    loaded = false;
    platform::Log("AdmobBannerView: OnBannerCacheFailed : False");
    baseAdController->onBannerCacheFailed.RaiseEvent(name, atTop, show);
}

void AdmobBannerView::ShowBanner() {
    platform::LogDebug("AdmobBannerView: ShowBanner");
    if (bannerView) {
        platform::LogDebug("AdmobBannerView: ShowBanner shown");
        bannerView->Show();
    }
    bannerVisible = true;
}

void AdmobBannerView::HideBanner() {
    if (bannerView) bannerView->Hide();
    bannerVisible = false;
}

void AdmobBannerView::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
    // Raised without a new load, so an answer still waiting for the main thread cannot set loaded
    // back to true.
    ++m_load;
    loaded = false;
    bannerVisible = false;
}
