// A sandbox of the AppLovin SDK's shape: one interstitial and one rewarded interstitial, loaded for a
// zone or the default zone, shown for a zone or with a placement text, a banner placed by position codes,
// and results sent as event texts to a named receiver from its worker thread. Interstitial loads are
// answered in the order they were asked for.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/ads/SandboxAdUnit.h"
#include "platform/services/ads/SandboxNetwork.h"

namespace platform {

class SandboxApplovinSdk {
public:
    static constexpr int POSITION_CENTER = -10000;
    static constexpr int POSITION_TOP = -40000;
    static constexpr int POSITION_BOTTOM = -50000;
    using Receiver = std::function<void(const std::string& eventText)>;

    SandboxApplovinSdk(SandboxExecutor& executor, AdPresenter* presenter, const SandboxAdSettings& settings);
    ~SandboxApplovinSdk();

    // Names the scene object that receives the event texts, and how they reach it.
    void SetUnityAdListener(std::string_view objectName, Receiver receiver);
    void InitializeSdk();

    void PreloadInterstitial(std::string_view zoneId = {});
    void ShowInterstitial(std::string_view placement = {});
    void ShowInterstitialForZoneId(std::string_view zoneId);
    bool HasPreloadedInterstitial() const { return m_readyInterstitials > 0; }

    void LoadRewardedInterstitial(std::string_view zoneId = {});
    void ShowRewardedInterstitial(std::string_view placement = {});
    void ShowRewardedInterstitialForZoneId(std::string_view zoneId);

    void ShowAd(int x, int y);
    void HideAd();
    void SetAdPosition(int x, int y);

    bool initialised() const { return m_initialised; }
    const std::string& receiverName() const { return m_receiverName; }
    int bannerY() const { return m_bannerY; }
    SandboxNetwork& network() { return m_network; }

private:
    // Sends a text after `delay`, never before an earlier one.
    void Send(float delay, std::string text);
    void ShowInter(std::string_view label);
    void ShowRewarded(std::string_view label);

    SandboxNetwork m_network;
    std::string m_receiverName;
    std::shared_ptr<Receiver> m_receiver;
    bool m_initialised = false;
    double m_lastSendAt = 0.0;
    // Touched on the main thread only: the worker's answers reach these through the adapter.
    int m_readyInterstitials = 0;
    bool m_rewardedReady = false;
    std::shared_ptr<SandboxBannerUnit> m_banner;
    int m_bannerY = POSITION_BOTTOM;
    bool m_bannerShown = false;
};

} // namespace platform
