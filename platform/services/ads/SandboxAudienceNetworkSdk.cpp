// The Audience Network sandbox's objects mapped onto sandbox ad units.
#include "platform/services/ads/SandboxAudienceNetworkSdk.h"

namespace platform {

SandboxAudienceNetworkSdk::SandboxAudienceNetworkSdk(SandboxExecutor& executor, Dispatcher* mainThread,
                                                     AdPresenter* presenter, const SandboxAdSettings& settings)
    : m_network("Audience Network", executor, mainThread, presenter, settings) {}

SandboxAudienceNetworkSdk::InterstitialAd::InterstitialAd(SandboxAudienceNetworkSdk& sdk,
                                                          std::string_view placementId)
    : m_sdk(sdk), m_unit(std::make_shared<SandboxAdUnit>(sdk.m_network, std::string(placementId), false,
                                                         SandboxDelivery::Main)) {}
SandboxAudienceNetworkSdk::InterstitialAd::~InterstitialAd() {
    Dispose();
}
void SandboxAudienceNetworkSdk::InterstitialAd::Sync() {
    m_unit->SetHooks(m_hooks);
}
void SandboxAudienceNetworkSdk::InterstitialAd::SetInterstitialAdDidLoad(std::function<void()> f) {
    m_hooks.loaded = std::move(f);
    Sync();
}
void SandboxAudienceNetworkSdk::InterstitialAd::SetInterstitialAdDidClose(std::function<void()> f) {
    m_hooks.closed = [f](bool) {
        if (f) f();
    };
    Sync();
}
void SandboxAudienceNetworkSdk::InterstitialAd::SetInterstitialAdDidFailWithError(
    std::function<void(const std::string&)> f) {
    m_hooks.failed = std::move(f);
    Sync();
}
bool SandboxAudienceNetworkSdk::InterstitialAd::Show() {
    return m_unit->Show(cardLabel);
}
void SandboxAudienceNetworkSdk::InterstitialAd::Dispose() {
    m_unit->Destroy();
}

SandboxAudienceNetworkSdk::RewardedVideoAd::RewardedVideoAd(SandboxAudienceNetworkSdk& sdk,
                                                            std::string_view placementId)
    : m_sdk(sdk), m_unit(std::make_shared<SandboxAdUnit>(sdk.m_network, std::string(placementId), true,
                                                         SandboxDelivery::Main)) {}
SandboxAudienceNetworkSdk::RewardedVideoAd::~RewardedVideoAd() {
    Dispose();
}
void SandboxAudienceNetworkSdk::RewardedVideoAd::Sync() {
    m_unit->SetHooks(m_hooks);
}
void SandboxAudienceNetworkSdk::RewardedVideoAd::SetRewardedVideoAdDidLoad(std::function<void()> f) {
    m_hooks.loaded = std::move(f);
    Sync();
}
void SandboxAudienceNetworkSdk::RewardedVideoAd::SetRewardedVideoAdDidClose(std::function<void()> f) {
    m_hooks.closed = [f](bool) {
        if (f) f();
    };
    Sync();
}
void SandboxAudienceNetworkSdk::RewardedVideoAd::SetRewardedVideoAdDidFailWithError(
    std::function<void(const std::string&)> f) {
    m_hooks.failed = std::move(f);
    Sync();
}
bool SandboxAudienceNetworkSdk::RewardedVideoAd::Show() {
    return m_unit->Show(cardLabel, false);
}
void SandboxAudienceNetworkSdk::RewardedVideoAd::Dispose() {
    m_unit->Destroy();
}

SandboxAudienceNetworkSdk::AdView::AdView(SandboxAudienceNetworkSdk& sdk, std::string_view placementId,
                                          std::string_view placement, float)
    : m_unit(std::make_shared<SandboxBannerUnit>(sdk.m_network, std::string(placementId), std::string(placement),
                                                 false, SandboxDelivery::Main)) {}
SandboxAudienceNetworkSdk::AdView::~AdView() {
    Dispose();
}
void SandboxAudienceNetworkSdk::AdView::Sync() {
    m_unit->SetHooks(m_hooks);
}
void SandboxAudienceNetworkSdk::AdView::SetAdViewDidLoad(std::function<void()> f) {
    m_hooks.loaded = std::move(f);
    Sync();
}
void SandboxAudienceNetworkSdk::AdView::SetAdViewDidFailWithError(std::function<void(const std::string&)> f) {
    m_hooks.failed = std::move(f);
    Sync();
}
bool SandboxAudienceNetworkSdk::AdView::Show(double y) {
    if (m_disposed || !m_unit->IsLoaded()) return false;
    m_unit->SetTop(y <= 0.0);
    m_unit->Show();
    return true;
}
void SandboxAudienceNetworkSdk::AdView::Dispose() {
    m_disposed = true;
    m_unit->Destroy();
}

} // namespace platform
