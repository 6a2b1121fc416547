// A sandbox of the AdMob SDK's shape: one shared rewarded-video object, interstitials and smart banners
// made per unit id, requests built empty. Every event is raised on the SDK's worker thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/ads/SandboxAdUnit.h"
#include "platform/services/ads/SandboxNetwork.h"

namespace platform {

class SandboxAdmobSdk {
public:
    // Always empty: no keywords, test devices or targeting.
    struct AdRequest {};
    enum class AdPosition { Top, Bottom };

    class RewardBasedVideoAd {
    public:
        std::function<void(const std::string& text)> OnAdLoaded;
        std::function<void(const std::string& message)> OnAdFailedToLoad;
        std::function<void()> OnAdOpening;
        std::function<void()> OnAdStarted;
        std::function<void(const std::string& type, double amount)> OnAdRewarded;
        std::function<void(const std::string& text)> OnAdClosed;
        std::function<void()> OnAdLeavingApplication;

        void LoadAd(const AdRequest& request, std::string_view unitId);
        bool IsLoaded() const;
        void Show();

    private:
        friend class SandboxAdmobSdk;
        explicit RewardBasedVideoAd(SandboxAdmobSdk& sdk) : m_sdk(sdk) {}
        SandboxAdmobSdk& m_sdk;
        std::shared_ptr<SandboxAdUnit> m_unit;
    };

    class InterstitialAd {
    public:
        std::function<void()> OnAdLoaded;
        std::function<void(const std::string& message)> OnAdFailedToLoad;
        std::function<void()> OnAdOpening;
        std::function<void()> OnAdClosed;
        std::function<void()> OnAdLeavingApplication;

        InterstitialAd(SandboxAdmobSdk& sdk, std::string_view unitId);
        ~InterstitialAd();
        void LoadAd(const AdRequest& request);
        bool IsLoaded() const;
        void Show();
        void Destroy();

    private:
        SandboxAdmobSdk& m_sdk;
        std::shared_ptr<SandboxAdUnit> m_unit;
    };

    class BannerView {
    public:
        std::function<void()> OnAdLoaded;
        std::function<void(const std::string& message)> OnAdFailedToLoad;

        // Smart size: the whole screen width.
        BannerView(SandboxAdmobSdk& sdk, std::string_view unitId, std::string_view placement,
                   AdPosition position);
        ~BannerView();
        void LoadAd(const AdRequest& request);
        void Show();
        void Hide();
        void Destroy();
        bool visible() const { return m_unit->visible(); }

    private:
        std::shared_ptr<SandboxBannerUnit> m_unit;
    };

    SandboxAdmobSdk(SandboxExecutor& executor, AdPresenter* presenter, const SandboxAdSettings& settings);

    void Initialize(std::string_view appId);
    bool initialised() const { return m_initialised; }
    // The app's single rewarded-video object.
    RewardBasedVideoAd& RewardBasedVideoAdInstance() { return m_rewardBasedVideo; }

    SandboxNetwork& network() { return m_network; }
    // The placement text shown on the card (the SDK itself knows only unit ids).
    std::string cardLabel;

private:
    SandboxNetwork m_network;
    RewardBasedVideoAd m_rewardBasedVideo{*this};
    bool m_initialised = false;
};

} // namespace platform
