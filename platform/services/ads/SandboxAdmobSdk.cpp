// The AdMob sandbox's objects mapped onto sandbox ad units.
#include "platform/services/ads/SandboxAdmobSdk.h"

#include "platform/log/Log.h"

namespace platform {

// Maps AdMob-style ad objects onto sandbox units that share one network and raise their events on
// the worker, so null is passed where a main-thread dispatcher would go. Each object installs
// hooks that forward to its public callbacks, then hands load, show and destroy calls to its unit.
// The hooks look at a callback only when the event is raised, so handlers may be assigned after
// construction and an empty one is skipped. Interstitials and banners keep one unit for life; the
// rewarded video builds a new one for each load.
SandboxAdmobSdk::SandboxAdmobSdk(SandboxExecutor& executor, AdPresenter* presenter,
                                 const SandboxAdSettings& settings)
    : m_network("AdMob", executor, nullptr, presenter, settings) {}

void SandboxAdmobSdk::Initialize(std::string_view appId) {
    m_initialised = true;
    // A string_view need not end in a null character, so its length goes in as the precision.
    Log("AdMob sandbox: initialised for %.*s", static_cast<int>(appId.size()), appId.data());
}

// A ready ad is given up as soon as the next load starts, so IsLoaded turns false until the new
// unit has its own ad. Destroying the old unit also keeps a late answer to the earlier request
// from being reported as the new one.
void SandboxAdmobSdk::RewardBasedVideoAd::LoadAd(const AdRequest&, std::string_view unitId) {
    // Loading again replaces whatever ad the shared object held.
    if (m_unit) m_unit->Destroy();
    m_unit =
        std::make_shared<SandboxAdUnit>(m_sdk.m_network, std::string(unitId), true, SandboxDelivery::Worker);
    SandboxAdUnit::Hooks hooks;
    hooks.loaded = [this] {
        if (OnAdLoaded) OnAdLoaded("RewardBasedVideoAd loaded");
    };
    hooks.failed = [this](const std::string& message) {
        if (OnAdFailedToLoad) OnAdFailedToLoad(message);
    };
    // One opened event becomes two callbacks, always opening first and then started.
    hooks.opened = [this] {
        if (OnAdOpening) OnAdOpening();
        if (OnAdStarted) OnAdStarted();
    };
    // The unit raises this before closed, so the reward callback precedes OnAdClosed. The reward
    // is fixed at 1.0 "coins".
    hooks.completed = [this] {
        if (OnAdRewarded) OnAdRewarded("coins", 1.0);
    };
    hooks.closed = [this](bool) {
        if (OnAdClosed) OnAdClosed("RewardBasedVideoAd closed");
    };
    // Hooks go in before the load so that its answer finds them.
    m_unit->SetHooks(std::move(hooks));
    m_unit->Load();
}

// There is no unit before the first LoadAd, which reads as not loaded.
bool SandboxAdmobSdk::RewardBasedVideoAd::IsLoaded() const {
    return m_unit && m_unit->IsLoaded();
}

void SandboxAdmobSdk::RewardBasedVideoAd::Show() {
    // The label is read at this moment, so cardLabel has to be set before the call.
    if (m_unit) m_unit->Show(m_sdk.cardLabel);
}

SandboxAdmobSdk::InterstitialAd::InterstitialAd(SandboxAdmobSdk& sdk, std::string_view unitId)
    : m_sdk(sdk), m_unit(std::make_shared<SandboxAdUnit>(sdk.m_network, std::string(unitId), false,
                                                         SandboxDelivery::Worker)) {
    SandboxAdUnit::Hooks hooks;
    hooks.loaded = [this] {
        if (OnAdLoaded) OnAdLoaded();
    };
    hooks.failed = [this](const std::string& message) {
        if (OnAdFailedToLoad) OnAdFailedToLoad(message);
    };
    hooks.opened = [this] {
        if (OnAdOpening) OnAdOpening();
    };
    hooks.closed = [this](bool) {
        if (OnAdClosed) OnAdClosed();
    };
    m_unit->SetHooks(std::move(hooks));
}

// The hooks hold a plain pointer to this object while tasks in flight may keep the unit alive, so
// the unit must be silenced before the callbacks go away.
SandboxAdmobSdk::InterstitialAd::~InterstitialAd() {
    Destroy();
}

void SandboxAdmobSdk::InterstitialAd::LoadAd(const AdRequest&) {
    m_unit->Load();
}
bool SandboxAdmobSdk::InterstitialAd::IsLoaded() const {
    return m_unit->IsLoaded();
}
void SandboxAdmobSdk::InterstitialAd::Show() {
    m_unit->Show(m_sdk.cardLabel);
}
void SandboxAdmobSdk::InterstitialAd::Destroy() {
    m_unit->Destroy();
}

// Placement and edge are fixed here, because Show takes no arguments.
SandboxAdmobSdk::BannerView::BannerView(SandboxAdmobSdk& sdk, std::string_view unitId,
                                        std::string_view placement, AdPosition position)
    : m_unit(std::make_shared<SandboxBannerUnit>(sdk.m_network, std::string(unitId), std::string(placement),
                                                 position == AdPosition::Top, SandboxDelivery::Worker)) {
    SandboxBannerUnit::Hooks hooks;
    hooks.loaded = [this] {
        if (OnAdLoaded) OnAdLoaded();
    };
    hooks.failed = [this](const std::string& message) {
        if (OnAdFailedToLoad) OnAdFailedToLoad(message);
    };
    m_unit->SetHooks(std::move(hooks));
}

// Silences the unit for the same reason as the interstitial's destructor: its hooks point back
// here.
SandboxAdmobSdk::BannerView::~BannerView() {
    Destroy();
}
void SandboxAdmobSdk::BannerView::LoadAd(const AdRequest&) {
    m_unit->Load();
}
void SandboxAdmobSdk::BannerView::Show() {
    m_unit->Show();
}
void SandboxAdmobSdk::BannerView::Hide() {
    m_unit->Hide();
}
void SandboxAdmobSdk::BannerView::Destroy() {
    m_unit->Destroy();
}

} // namespace platform
