// Loading and showing one sandbox ad, with its answers from the executor.
#include "platform/services/ads/SandboxAdUnit.h"

#include <utility>

#include "platform/services/ads/AdPresenter.h"

namespace platform {

// Plays out the life of sandbox ads, full-screen cards and banner strips alike: a load draws fill
// or no fill and answers after the network's latency, and showing needs a loaded unit and a
// presenter. Outcomes travel through the network's Later and Deliver to the hooks, which run under
// the unit's mutex and are dropped once it is destroyed. Pending steps hold a shared_ptr to their
// unit, so a unit must already be owned by one before it loads or shows.
SandboxAdUnit::SandboxAdUnit(SandboxNetwork& network, std::string unitId, bool rewarded,
                             SandboxDelivery delivery)
    : m_network(network), m_unitId(std::move(unitId)), m_rewarded(rewarded), m_delivery(delivery) {}

void SandboxAdUnit::SetHooks(Hooks hooks) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_hooks = std::move(hooks);
}

// The destroyed check runs at delivery, under the mutex: a Destroy on another thread either comes
// first and silences the hook, or waits until the hook has returned. The mutex is recursive so
// that a hook can call SetHooks or Destroy on its own unit.
template <class F> void SandboxAdUnit::Raise(F pick) {
    auto self = shared_from_this();
    m_network.Deliver(m_delivery, [self, pick] {
        std::lock_guard<std::recursive_mutex> lock(self->m_mutex);
        if (self->m_destroyed.load()) return;
        // A copy: the hook may replace the hooks.
        const Hooks hooks = self->m_hooks;
        pick(hooks);
    });
}

void SandboxAdUnit::Load() {
    const bool fill = m_network.DrawFill();
    const float latency = m_network.settings().loadLatency;
    ++m_loading;
    auto self = shared_from_this();
    m_network.Later(latency, [self, fill] {
        // Counted down before the destroyed check, so each Load is balanced even when its answer
        // is dropped.
        --self->m_loading;
        if (self->m_destroyed.load()) return;
        if (fill) {
            // Set before the hook is raised, so a loaded hook can call Show at once.
            self->m_loaded = true;
            self->Raise([](const Hooks& h) {
                if (h.loaded) h.loaded();
            });
        } else {
            self->Raise([](const Hooks& h) {
                if (h.failed) h.failed("No fill");
            });
        }
    });
}

// Reports an error through the failed hook by way of the executor, leaving the loaded state and
// the loading count alone.
void SandboxAdUnit::FailSoon(const std::string& error) {
    auto self = shared_from_this();
    m_network.Later(0.0f, [self, error] {
        self->Raise([error](const Hooks& h) {
            if (h.failed) h.failed(error);
        });
    });
}

bool SandboxAdUnit::Show(std::string_view placement, bool closableEarly) {
    AdPresenter* presenter = m_network.presenter();
    if (!m_loaded.load() || !presenter) return false;
    const SandboxAdSettings settings = m_network.settings();
    auto self = shared_from_this();
    // PlayFullScreen refuses while another card shows; the unit then stays loaded and can be shown
    // later.
    const bool started =
        presenter->PlayFullScreen(m_network.name(), placement, m_rewarded,
                                  m_rewarded ? settings.videoSeconds : settings.interstitialSeconds,
                                  closableEarly, [self](bool watched) {
                                      // The card closes on the main thread; the SDK reports it from its own
                                      // side.
                                      self->m_network.Later(0.0f, [self, watched] {
                                          const bool rewarded = self->m_rewarded;
                                          self->Raise([watched, rewarded](const Hooks& h) {
                                              // A rewarded ad watched to its end raises completed,
                                              // then closed(true); one closed early raises only
                                              // closed(false).
                                              if (rewarded && watched && h.completed) h.completed();
                                              if (h.closed) h.closed(watched);
                                          });
                                      });
                                  });
    if (!started) return false;
    // One load pays for one show; the next needs a new Load.
    m_loaded = false;
    m_network.Later(0.0f, [self] {
        self->Raise([](const Hooks& h) {
            if (h.opened) h.opened();
        });
    });
    return true;
}

// A card already on screen stays there, but its close no longer reaches any hook.
void SandboxAdUnit::Destroy() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_destroyed = true;
    m_loaded = false;
    m_hooks = Hooks{};
}

SandboxBannerUnit::SandboxBannerUnit(SandboxNetwork& network, std::string unitId, std::string placement,
                                     bool top, SandboxDelivery delivery)
    : m_network(network), m_unitId(std::move(unitId)), m_placement(std::move(placement)), m_top(top),
      m_delivery(delivery) {}

// The presenter knows the strip by this address, so it must go before the unit does.
SandboxBannerUnit::~SandboxBannerUnit() {
    if (m_visible && m_network.presenter()) m_network.presenter()->HideBanner(this);
}

void SandboxBannerUnit::SetHooks(Hooks hooks) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_hooks = std::move(hooks);
}

void SandboxBannerUnit::Load() {
    const bool fill = m_network.DrawFill();
    auto self = shared_from_this();
    m_network.Later(m_network.settings().loadLatency, [self, fill] {
        if (self->m_destroyed.load()) return;
        // A reload without fill also clears an earlier fill, so Show then does nothing.
        self->m_loaded = fill;
        self->m_network.Deliver(self->m_delivery, [self, fill] {
            std::lock_guard<std::recursive_mutex> lock(self->m_mutex);
            // Checked again, because Destroy may come between the load's answer and its delivery.
            if (self->m_destroyed.load()) return;
            const Hooks hooks = self->m_hooks;
            if (fill && hooks.loaded) hooks.loaded();
            if (!fill && hooks.failed) hooks.failed("No fill");
        });
    });
}

void SandboxBannerUnit::Show() {
    if (m_destroyed.load() || !m_loaded.load() || !m_network.presenter()) return;
    m_network.presenter()->ShowBanner(this, m_network.name(), m_placement, m_top);
    m_visible = true;
}

void SandboxBannerUnit::Hide() {
    if (m_network.presenter()) m_network.presenter()->HideBanner(this);
    m_visible = false;
}

void SandboxBannerUnit::Destroy() {
    Hide();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_destroyed = true;
    m_loaded = false;
    m_hooks = Hooks{};
}

} // namespace platform
