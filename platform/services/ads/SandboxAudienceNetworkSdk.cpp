// The Audience Network sandbox's objects mapped onto sandbox ad units.
#include "platform/services/ads/SandboxAudienceNetworkSdk.h"

namespace platform {

// Wraps sandbox units as Audience Network objects whose callbacks arrive on the main thread. A
// unit takes its hooks as a complete set, so each object keeps its own copy; a setter changes one
// field and installs the whole set again, leaving the other callbacks in place.
SandboxAudienceNetworkSdk::SandboxAudienceNetworkSdk(SandboxExecutor& executor, Dispatcher* mainThread,
                                                     AdPresenter* presenter,
                                                     const SandboxAdSettings& settings)
    : m_network("Audience Network", executor, mainThread, presenter, settings) {}

SandboxAudienceNetworkSdk::FullScreenAd::FullScreenAd(SandboxAudienceNetworkSdk& sdk,
                                                      std::string_view placementId, bool rewarded)
    : m_unit(std::make_shared<SandboxAdUnit>(sdk.m_network, std::string(placementId), rewarded,
                                             SandboxDelivery::Main)) {}
void SandboxAudienceNetworkSdk::FullScreenAd::SetDidLoad(std::function<void()> f) {
    m_hooks.loaded = std::move(f);
    m_unit->SetHooks(m_hooks);
}
void SandboxAudienceNetworkSdk::FullScreenAd::SetDidClose(std::function<void()> f) {
    // The wrapper itself is never empty, so an empty callback has to be caught inside it. The
    // watched-to-end flag is dropped.
    m_hooks.closed = [f](bool) {
        if (f) f();
    };
    m_unit->SetHooks(m_hooks);
}
void SandboxAudienceNetworkSdk::FullScreenAd::SetDidFailWithError(std::function<void(const std::string&)> f) {
    m_hooks.failed = std::move(f);
    m_unit->SetHooks(m_hooks);
}

// The height is ignored, and the strip is set to the bottom until Show picks an edge.
SandboxAudienceNetworkSdk::AdView::AdView(SandboxAudienceNetworkSdk& sdk, std::string_view placementId,
                                          std::string_view placement, float)
    : m_unit(std::make_shared<SandboxBannerUnit>(sdk.m_network, std::string(placementId),
                                                 std::string(placement), false, SandboxDelivery::Main)) {}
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
// Returns false, leaving the unit alone, when disposed or not loaded. A y of 0 gives the top edge,
// 590 the bottom.
bool SandboxAudienceNetworkSdk::AdView::Show(double y) {
    if (m_disposed || !m_unit->IsLoaded()) return false;
    m_unit->SetTop(y <= 0.0);
    m_unit->Show();
    return true;
}
void SandboxAudienceNetworkSdk::AdView::Dispose() {
    // Set for good, so Show refuses from here on.
    m_disposed = true;
    m_unit->Destroy();
}

} // namespace platform
