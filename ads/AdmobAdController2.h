// The AdMob adapter with an interstitial and a banner per placement; the rewarded video stays the app's
// single shared one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/AdmobAdController.h"
#include "ads/AdmobBannerView.h"
#include "ads/AdmobInterstitial.h"

// Extends the AdMob adapter so that placements no longer share one interstitial, and adds banners.
// It owns one object per placement in two maps filled by Init, and each object holds a plain
// pointer back to the adapter, so it must not outlive it. Interstitial and banner calls are routed
// by placement text, while rewarded-video calls fall through to the base class.
class AdmobAdController2 : public AdmobAdController {
public:
    AdmobAdController2() = default;
    // The maps stay empty in a copy: they hold unique_ptr, which cannot be copied, and their
    // objects point to the original adapter. A clone therefore needs its own Init.
    AdmobAdController2(const AdmobAdController2& other) : AdmobAdController(other) {}
    ~AdmobAdController2() override;
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<AdmobAdController2>(*this);
    }

    // The std::less<> comparator lets a string_view be looked up without building a string.
    std::map<std::string, std::unique_ptr<AdmobInterstitial>, std::less<>> interstitialDict;
    const std::map<std::string, std::unique_ptr<AdmobBannerView>, std::less<>>& bannerViewDict() const {
        return m_bannerViewDict;
    }

    void Init(const AdnetworkConfig* config) override;
    void CacheInterstitial(const AdnetworkPlacement& entry) override;
    bool IsInterstitialReady(const AdnetworkPlacement& entry) override;
    void ShowInterstitial(std::string_view placement) override;
    void CacheBanner(std::string_view placement, bool top, bool autoShow) override;
    bool IsBannerAtTop(std::string_view placement) override;
    bool IsBannerAtBottom(std::string_view placement) override;
    bool IsBannerLoaded(std::string_view placement) override;
    void ShowBanner(std::string_view placement, bool forceLoad) override;
    void ShowBannerAtTop(std::string_view placement, bool autoShow) override;
    void ShowBannerAtBottom(std::string_view placement, bool autoShow) override;
    void HideBanner() override;
    void HideBanner(std::string_view placement) override;
    void DestroyBanner() override;

    // For the per-placement objects, which raise the adapter's events on the main thread.
    using BaseAdController::OnInterstitialCached;
    using BaseAdController::OnMainThread;

private:
    AdmobBannerView* View(std::string_view placement);
    void ShowBannerAt(std::string_view placement, bool top, bool autoShow);

    // Readers of bannerViewDict cannot add or remove entries, but can still call the views
    // themselves.
    std::map<std::string, std::unique_ptr<AdmobBannerView>, std::less<>> m_bannerViewDict;
};
