// One AdMob banner placement of AdmobAdController2: loads hidden at the top or bottom and is shown only
// when the manager decides.
#pragma once

#include <memory>
#include <string>

#include "ads/BaseAdController.h"
#include "platform/services/ads/SandboxAdmobSdk.h"

class AdmobAdController2;

class AdmobBannerView {
public:
    AdmobBannerView(std::string adUnitId, std::string placement, AdmobAdController2* owner);
    ~AdmobBannerView();
    AdmobBannerView(const AdmobBannerView&) = delete;
    AdmobBannerView& operator=(const AdmobBannerView&) = delete;

    std::unique_ptr<platform::SandboxAdmobSdk::BannerView> bannerView;
    std::string placement;
    bool loaded = false;
    std::string adUnitId;
    bool autoShow = false;
    bool top = false;
    AdmobAdController2* baseAdController;
    bool bannerVisible = false;

    void CacheBanner(bool autoShow, bool top);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

private:
    // Counts loads, so an answer still on its way from a replaced banner is known as stale.
    unsigned m_load = 0;
    void OnBannerCached(const std::string& placement, bool autoShow);
    void OnBannerCacheFailed(const std::string& placement, bool top, bool autoShow);
};
