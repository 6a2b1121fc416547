// The Vungle sandbox: per placement id units, and its split delivery of events.
#include "platform/services/ads/SandboxVungleSdk.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

// Plays ads for a fixed set of placement ids, turning each unit's hooks into the SDK's public
// events. The units are made in init, so an id that was not given there can be neither loaded nor
// played. Loads count only once the initialised event has come, after the start-up latency.
// Started, log and initialised events are passed to the main thread, while playable and finished
// are raised directly from the unit's hooks, so their handlers must expect the worker.
SandboxVungleSdk::SandboxVungleSdk(SandboxExecutor& executor, Dispatcher* mainThread, AdPresenter* presenter,
                                   const SandboxAdSettings& settings)
    : m_network("Vungle", executor, mainThread, presenter, settings) {}

bool SandboxVungleSdk::Rewarded(std::string_view placementId) const {
    return std::find(rewardedPlacementIds.begin(), rewardedPlacementIds.end(), placementId) !=
           rewardedPlacementIds.end();
}

void SandboxVungleSdk::init(std::string_view appId, const std::vector<std::string>& placementIds) {
    for (const std::string& id : placementIds) {
        // A repeated id, in this list or from an earlier init, keeps its first unit and hooks.
        if (m_units.count(id)) continue;
        // rewardedPlacementIds must be filled before init, because the unit's kind is settled
        // here.
        auto unit = std::make_shared<SandboxAdUnit>(m_network, id, Rewarded(id), SandboxDelivery::Worker);
        SandboxAdUnit::Hooks hooks;
        hooks.loaded = [this, id] {
            if (adPlayableEvent) adPlayableEvent(id, true);
        };
        // The event carries only a bool, so the reason for the failure is dropped.
        hooks.failed = [this, id](const std::string&) {
            if (adPlayableEvent) adPlayableEvent(id, false);
        };
        hooks.opened = [this, id] {
            m_network.Deliver(SandboxDelivery::Main, [this, id] {
                if (onAdStartedEvent) onAdStartedEvent(id);
            });
        };
        hooks.closed = [this, id](bool watched) {
            AdFinishedEventArgs args;
            args.IsCompletedView = watched;
            if (onAdFinishedEvent) onAdFinishedEvent(id, args);
        };
        unit->SetHooks(std::move(hooks));
        m_units.emplace(id, std::move(unit));
    }
    Log("Vungle sandbox: init %.*s with %zu placements", static_cast<int>(appId.size()), appId.data(),
        placementIds.size());
    // The flag is set just before the events, so a handler of onInitializeEvent can already call
    // loadAd. With the default latency of 0.4 s, a load asked for 0.1 s after init is still
    // refused.
    m_network.Later(m_network.settings().initLatency, [this] {
        m_network.Deliver(SandboxDelivery::Main, [this] {
            m_initialised = true;
            if (onLogEvent) onLogEvent("Vungle SDK initialised");
            if (onInitializeEvent) onInitializeEvent();
        });
    });
}

SandboxAdUnit* SandboxVungleSdk::Find(std::string_view placementId) const {
    const auto it = m_units.find(placementId);
    return it == m_units.end() ? nullptr : it->second.get();
}

void SandboxVungleSdk::loadAd(std::string_view placementId) {
    SandboxAdUnit* unit = Find(placementId);
    if (!unit) {
        LogWarning("Vungle sandbox: %.*s was not given to init", static_cast<int>(placementId.size()),
                   placementId.data());
        return;
    }
    if (!m_initialised)
        unit->FailSoon("SDK not initialised");
    else
        unit->Load();
}

bool SandboxVungleSdk::isAdvertAvailable(std::string_view placementId) const {
    const SandboxAdUnit* unit = Find(placementId);
    return unit && unit->IsLoaded();
}

void SandboxVungleSdk::playAd(std::string_view placementId, const Options& options) {
    m_lastOptions = options;
    SandboxAdUnit* unit = Find(placementId);
    if (!unit) return;
    const auto label = cardLabels.find(placementId);
    // The last argument allows closing early: true for interstitials, false for rewarded ids.
    unit->Show(label == cardLabels.end() ? placementId : std::string_view(label->second),
               !Rewarded(placementId));
}

} // namespace platform
