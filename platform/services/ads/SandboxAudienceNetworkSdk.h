// A sandbox of the Audience Network SDK's shape: interstitial, rewarded-video and 50-point banner objects
// made per placement id, registered with a scene object, with loaded, closed and error callbacks, shown and
// disposed. Like its plugin, it hands every callback to the main thread itself. Its rewarded videos cannot
// be closed before their end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ads/SandboxAdUnit.h"
#include "platform/services/ads/SandboxNetwork.h"

namespace platform {

class SandboxAudienceNetworkSdk {
public:
    static constexpr float BANNER_HEIGHT_50 = 50.0f;

    // What the interstitial and the rewarded video share: one ad unit, loaded, shown and disposed.
    class FullScreenAd {
    public:
        FullScreenAd(const FullScreenAd&) = delete;
        FullScreenAd& operator=(const FullScreenAd&) = delete;
        void Register(std::string_view objectName) { registeredTo.assign(objectName); }
        void LoadAd() { m_unit->Load(); }
        bool IsValid() const { return m_unit->IsLoaded(); }
        void Dispose() { m_unit->Destroy(); }
        std::string registeredTo;
        std::string cardLabel;

    protected:
        FullScreenAd(SandboxAudienceNetworkSdk& sdk, std::string_view placementId, bool rewarded);
        ~FullScreenAd() { Dispose(); }
        void SetDidLoad(std::function<void()> f);
        void SetDidClose(std::function<void()> f);
        void SetDidFailWithError(std::function<void(const std::string&)> f);
        std::shared_ptr<SandboxAdUnit> m_unit;

    private:
        SandboxAdUnit::Hooks m_hooks;
    };

    class InterstitialAd : public FullScreenAd {
    public:
        InterstitialAd(SandboxAudienceNetworkSdk& sdk, std::string_view placementId)
            : FullScreenAd(sdk, placementId, false) {}
        void SetInterstitialAdDidLoad(std::function<void()> f) { SetDidLoad(std::move(f)); }
        void SetInterstitialAdDidClose(std::function<void()> f) { SetDidClose(std::move(f)); }
        void SetInterstitialAdDidFailWithError(std::function<void(const std::string&)> f) {
            SetDidFailWithError(std::move(f));
        }
        bool Show() { return m_unit->Show(cardLabel); }
    };

    class RewardedVideoAd : public FullScreenAd {
    public:
        RewardedVideoAd(SandboxAudienceNetworkSdk& sdk, std::string_view placementId)
            : FullScreenAd(sdk, placementId, true) {}
        void SetRewardedVideoAdDidLoad(std::function<void()> f) { SetDidLoad(std::move(f)); }
        void SetRewardedVideoAdDidClose(std::function<void()> f) { SetDidClose(std::move(f)); }
        void SetRewardedVideoAdDidFailWithError(std::function<void(const std::string&)> f) {
            SetDidFailWithError(std::move(f));
        }
        // Not closable before its end.
        bool Show() { return m_unit->Show(cardLabel, false); }
    };

    class AdView {
    public:
        AdView(SandboxAudienceNetworkSdk& sdk, std::string_view placementId, std::string_view placement,
               float height);
        ~AdView();
        void Register(std::string_view objectName) { registeredTo.assign(objectName); }
        void SetAdViewDidLoad(std::function<void()> f);
        void SetAdViewDidFailWithError(std::function<void(const std::string&)> f);
        void LoadAd() { m_unit->Load(); }
        // A vertical offset of 0 is the top edge; anything further down counts as the bottom.
        bool Show(double y);
        void Dispose();
        bool disposed() const { return m_disposed; }
        std::string registeredTo;

    private:
        void Sync();
        std::shared_ptr<SandboxBannerUnit> m_unit;
        SandboxBannerUnit::Hooks m_hooks;
        bool m_disposed = false;
    };

    SandboxAudienceNetworkSdk(SandboxExecutor& executor, Dispatcher* mainThread, AdPresenter* presenter,
                              const SandboxAdSettings& settings);

    void AddTestDevice(std::string_view id) { testDevices.emplace_back(id); }
    // The screen height as the SDK reports it, in points.
    double Height() const { return screenHeight; }

    std::vector<std::string> testDevices;
    double screenHeight = 640.0;
    SandboxNetwork& network() { return m_network; }

private:
    SandboxNetwork m_network;
};

} // namespace platform
