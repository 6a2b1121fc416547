// The AppLovin sandbox: event texts in request order and a position-coded banner.
#include "platform/services/ads/SandboxApplovinSdk.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/services/ads/AdPresenter.h"

namespace platform {

// Answers ad requests with event texts sent to a single receiver. Ready interstitials are a
// counter and the rewarded ad a flag, both kept here, while the banner alone uses a sandbox unit.
// Interstitial and rewarded texts go through Send, which keeps their times in order; banner texts
// come straight from the unit's hooks and take no part in that ordering. Tasks and banner hooks
// share the receiver's holder instead of pointing at this object.
SandboxApplovinSdk::SandboxApplovinSdk(SandboxExecutor& executor, AdPresenter* presenter,
                                       const SandboxAdSettings& settings)
    : m_network("AppLovin", executor, nullptr, presenter, settings),
      m_receiver(std::make_shared<Receiver>()) {}

SandboxApplovinSdk::~SandboxApplovinSdk() {
    // Tasks in flight may still hold the banner unit, so dropping the pointer alone would not
    // silence it.
    if (m_banner) m_banner->Destroy();
}

// The new receiver is written into the shared holder, so texts already queued and banner hooks
// made earlier reach it too.
void SandboxApplovinSdk::SetUnityAdListener(std::string_view objectName, Receiver receiver) {
    m_receiverName.assign(objectName);
    *m_receiver = std::move(receiver);
}

void SandboxApplovinSdk::InitializeSdk() {
    m_initialised = true;
}

void SandboxApplovinSdk::Send(float delay, std::string text) {
    // Answers leave in order: a later request never overtakes an earlier one.
    const double now = m_network.Now();
    // With now at 10.0, a delay of 2.0 gives 12.0. A text sent at 10.5 with no delay is also set
    // to 12.0 and so waits 1.5.
    const double at = std::max(now + delay, m_lastSendAt);
    m_lastSendAt = at;
    auto receiver = m_receiver;
    m_network.Later(static_cast<float>(at - now), [receiver, text] {
        if (*receiver) (*receiver)(text);
    });
}

// The fill is drawn at the request, so the later text is already decided. Each fill adds one to
// the count: two filled requests allow two shows. The zone id plays no part.
void SandboxApplovinSdk::PreloadInterstitial(std::string_view) {
    const bool fill = m_network.DrawFill();
    // The ad counts as held once its answer is out; the game may only show after hearing it.
    if (fill) ++m_readyInterstitials;
    Send(m_network.settings().loadLatency, fill ? "LOADEDINTER" : "LOADINTERFAILED");
}

void SandboxApplovinSdk::ShowInter(std::string_view label) {
    AdPresenter* presenter = m_network.presenter();
    if (m_readyInterstitials <= 0 || !presenter) return;
    const bool started =
        presenter->PlayFullScreen(m_network.name(), label, false, m_network.settings().interstitialSeconds,
                                  true, [this](bool) { Send(0.0f, "HIDDENINTER"); });
    // An ad is spent only when the card really started; otherwise it stays ready for another try.
    if (!started) return;
    --m_readyInterstitials;
    Send(0.0f, "DISPLAYEDINTER");
}

void SandboxApplovinSdk::ShowInterstitial(std::string_view placement) {
    ShowInter(placement);
}
void SandboxApplovinSdk::ShowInterstitialForZoneId(std::string_view zoneId) {
    ShowInter(zoneId);
}

// This is a flag, not a count, so the latest request decides: a fill followed by a miss leaves
// nothing to show.
void SandboxApplovinSdk::LoadRewardedInterstitial(std::string_view) {
    const bool fill = m_network.DrawFill();
    m_rewardedReady = fill;
    Send(m_network.settings().loadLatency, fill ? "LOADEDREWARDED" : "LOADREWARDEDFAILED");
}

void SandboxApplovinSdk::ShowRewarded(std::string_view label) {
    AdPresenter* presenter = m_network.presenter();
    if (!m_rewardedReady || !presenter) return;
    const bool started = presenter->PlayFullScreen(
        m_network.name(), label, true, m_network.settings().videoSeconds, true, [this](bool watched) {
            // The reward text is sent first so that the receiver hears it before the close. A
            // video left early sends only HIDDENREWARDED.
            if (watched) Send(0.0f, "REWARDAPPROVEDINFO");
            Send(0.0f, "HIDDENREWARDED");
        });
    if (!started) return;
    m_rewardedReady = false;
    Send(0.0f, "DISPLAYEDREWARDED");
}

void SandboxApplovinSdk::ShowRewardedInterstitial(std::string_view placement) {
    ShowRewarded(placement);
}
void SandboxApplovinSdk::ShowRewardedInterstitialForZoneId(std::string_view zoneId) {
    ShowRewarded(zoneId);
}

// The first call only creates the banner and starts its load, since an unloaded banner shows
// nothing; later calls move and show it. Every y other than POSITION_BOTTOM means the top, so
// POSITION_CENTER lands there as well. The x value is ignored.
void SandboxApplovinSdk::ShowAd(int, int y) {
    m_bannerY = y;
    m_bannerShown = true;
    if (!m_banner) {
        m_banner = std::make_shared<SandboxBannerUnit>(m_network, "banner", "banner", y != POSITION_BOTTOM,
                                                       SandboxDelivery::Worker);
        auto receiver = m_receiver;
        SandboxBannerUnit::Hooks hooks;
        hooks.loaded = [receiver] {
            if (*receiver) (*receiver)("LOADEDBANNER");
        };
        hooks.failed = [receiver](const std::string&) {
            if (*receiver) (*receiver)("LOADBANNERFAILED");
        };
        m_banner->SetHooks(std::move(hooks));
        m_banner->Load();
        return;
    }
    m_banner->SetTop(y != POSITION_BOTTOM);
    m_banner->Show();
}

void SandboxApplovinSdk::HideAd() {
    // Cleared so that a later SetAdPosition moves the banner without bringing it back.
    m_bannerShown = false;
    if (m_banner) m_banner->Hide();
}

void SandboxApplovinSdk::SetAdPosition(int, int y) {
    m_bannerY = y;
    // Before the first ShowAd only the value given by bannerY() changes, as ShowAd brings its own
    // y.
    if (!m_banner) return;
    m_banner->SetTop(y != POSITION_BOTTOM);
    // The banner appears once loaded, where it was last placed, unless hidden meanwhile.
    if (m_bannerShown) m_banner->Show();
}

} // namespace platform
