// The Chartboost sandbox: one ad unit per location and kind; events reach the listener on the main thread.
#include "platform/services/ads/SandboxChartboostSdk.h"

#include "platform/log/Log.h"

namespace platform {

// Keeps one ad unit per location, with separate maps for interstitials and rewarded videos, and
// reports through one listener on the main thread. A cache call creates the unit on first use and
// wires its hooks to the listener; the has and show calls only look it up, so an unknown location
// simply has no ad. Start has to finish before a cache call can load; until then each request is
// answered with a failure.
SandboxChartboostSdk::SandboxChartboostSdk(SandboxExecutor& executor, Dispatcher* mainThread,
                                           AdPresenter* presenter, const SandboxAdSettings& settings)
    : m_network("Chartboost", executor, mainThread, presenter, settings) {}

// Waits out the start-up latency, then moves to the main thread to set the flag and tell the
// listener. The flag is set first, so a listener may start caching from inside didInitialize.
void SandboxChartboostSdk::Start() {
    m_network.Later(m_network.settings().initLatency, [this] {
        m_network.Deliver(SandboxDelivery::Main, [this] {
            m_initialised = true;
            if (m_listener.didInitialize) m_listener.didInitialize(true);
        });
    });
}

// Finds or creates the unit for a location. The hooks are chosen at creation, so `rewarded`
// matters only on the first call and must match the map passed in. The returned reference stays
// valid as other locations are added, because std::map does not move its entries.
std::shared_ptr<SandboxAdUnit>&
SandboxChartboostSdk::UnitAt(std::map<std::string, std::shared_ptr<SandboxAdUnit>, std::less<>>& units,
                             std::string_view location, bool rewarded) {
    auto it = units.find(location);
    if (it != units.end()) return it->second;
    // The hooks outlive this call while the view's text may not, so they capture their own string.
    const std::string name(location);
    auto unit = std::make_shared<SandboxAdUnit>(m_network, name, rewarded, SandboxDelivery::Main);
    SandboxAdUnit::Hooks hooks;
    if (rewarded) {
        hooks.loaded = [this, name] {
            if (m_listener.didCacheRewardedVideo) m_listener.didCacheRewardedVideo(name);
        };
        hooks.failed = [this, name](const std::string& error) {
            if (m_listener.didFailToLoadRewardedVideo) m_listener.didFailToLoadRewardedVideo(name, error);
        };
        hooks.opened = [this, name] {
            if (m_listener.didDisplayRewardedVideo) m_listener.didDisplayRewardedVideo(name);
        };
        // Raised before closed, so completion reaches the listener ahead of didCloseRewardedVideo.
        // The reward is fixed at 1.
        hooks.completed = [this, name] {
            if (m_listener.didCompleteRewardedVideo) m_listener.didCompleteRewardedVideo(name, 1);
        };
        hooks.closed = [this, name](bool) {
            if (m_listener.didCloseRewardedVideo) m_listener.didCloseRewardedVideo(name);
        };
    } else {
        hooks.loaded = [this, name] {
            if (m_listener.didCacheInterstitial) m_listener.didCacheInterstitial(name);
        };
        hooks.failed = [this, name](const std::string& error) {
            if (m_listener.didFailToLoadInterstitial) m_listener.didFailToLoadInterstitial(name, error);
        };
        hooks.opened = [this, name] {
            if (m_listener.didDisplayInterstitial) m_listener.didDisplayInterstitial(name);
        };
        hooks.closed = [this, name](bool) {
            if (m_listener.didCloseInterstitial) m_listener.didCloseInterstitial(name);
        };
    }
    unit->SetHooks(std::move(hooks));
    // The lookup above missed, so this inserts a new entry and returns the unit stored in the map.
    return units.emplace(name, std::move(unit)).first->second;
}

// A query must not add an entry, so a missing location gives null rather than a new unit.
const SandboxAdUnit*
SandboxChartboostSdk::Find(const std::map<std::string, std::shared_ptr<SandboxAdUnit>, std::less<>>& units,
                           std::string_view location) {
    const auto it = units.find(location);
    return it == units.end() ? nullptr : it->second.get();
}

void SandboxChartboostSdk::cacheInterstitial(std::string_view location) {
    // The unit is needed even before initialisation, since the failure is reported through its
    // hooks.
    auto& unit = UnitAt(m_interstitials, location, false);
    if (!m_initialised)
        unit->FailSoon("SDK not initialised");
    else
        unit->Load();
}

bool SandboxChartboostSdk::hasInterstitial(std::string_view location) const {
    const SandboxAdUnit* unit = Find(m_interstitials, location);
    return unit && unit->IsLoaded();
}

void SandboxChartboostSdk::showInterstitial(std::string_view location) {
    // The location doubles as the placement text on the card.
    if (auto it = m_interstitials.find(location); it != m_interstitials.end()) it->second->Show(location);
}

// Same path as cacheInterstitial, but in the video map and with the rewarded hooks.
void SandboxChartboostSdk::cacheRewardedVideo(std::string_view location) {
    auto& unit = UnitAt(m_videos, location, true);
    if (!m_initialised)
        unit->FailSoon("SDK not initialised");
    else
        unit->Load();
}

bool SandboxChartboostSdk::hasRewardedVideo(std::string_view location) const {
    const SandboxAdUnit* unit = Find(m_videos, location);
    return unit && unit->IsLoaded();
}

void SandboxChartboostSdk::showRewardedVideo(std::string_view location) {
    // Show is left at its default of closable early, so a close alone does not mean the video was
    // watched; didCompleteRewardedVideo tells that.
    if (auto it = m_videos.find(location); it != m_videos.end()) it->second->Show(location);
}

} // namespace platform
