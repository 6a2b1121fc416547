// The Unity Ads sandbox: self-loading placements and show results.
#include "platform/services/ads/SandboxUnityAdsSdk.h"

#include "platform/log/Log.h"

namespace platform {

// Runs placements as ads that load themselves. Polling IsReady starts the first load, and starts
// another when the last one found no ad. IsReady and Show get their units from one map, which
// makes a unit when an id is first named and keeps it as long as this object lives. Show gives the
// unit a closed hook that reports the result and then loads the next ad. Initialize has to come
// first, since IsReady answers false and loads nothing until then.
SandboxUnityAdsSdk::SandboxUnityAdsSdk(SandboxExecutor& executor, Dispatcher* mainThread,
                                       AdPresenter* presenter, const SandboxAdSettings& settings)
    : m_network("Unity Ads", executor, mainThread, presenter, settings) {}

void SandboxUnityAdsSdk::Initialize(std::string_view gameId) {
    m_initialised = true;
    Log("Unity Ads sandbox: initialised for %.*s", static_cast<int>(gameId.size()), gameId.data());
}

SandboxAdUnit& SandboxUnityAdsSdk::UnitFor(std::string_view placementId) {
    auto it = m_units.find(placementId);
    if (it == m_units.end()) {
        // Interstitial and video placements differ only in length; a "rewarded" id plays as a video.
        const bool video = placementId.find("rewarded") != std::string_view::npos ||
                           placementId.find("video") != std::string_view::npos;
        // The kind is fixed here, and the match is case-sensitive: "rewardedVideo" contains
        // "rewarded" and becomes a video, "levelEnd" contains neither word and becomes an
        // interstitial.
        auto unit = std::make_shared<SandboxAdUnit>(m_network, std::string(placementId), video,
                                                    SandboxDelivery::Main);
        it = m_units.emplace(std::string(placementId), std::move(unit)).first;
    }
    return *it->second;
}

bool SandboxUnityAdsSdk::IsReady(std::string_view placementId) {
    if (!m_initialised) return false;
    SandboxAdUnit& unit = UnitFor(placementId);
    if (unit.IsLoaded()) return true;
    if (!unit.IsLoading()) unit.Load();
    return false;
}

void SandboxUnityAdsSdk::Show(std::string_view placementId, ShowOptions options) {
    SandboxAdUnit& unit = UnitFor(placementId);
    auto callback = std::make_shared<std::function<void(ShowResult)>>(std::move(options.resultCallback));
    SandboxAdUnit::Hooks hooks;
    hooks.closed = [callback, &unit](bool watched) {
        if (*callback) (*callback)(watched ? ShowResult::Finished : ShowResult::Skipped);
        // The next ad loads by itself.
        unit.Load();
    };
    unit.SetHooks(std::move(hooks));
    if (!unit.Show(cardLabel.empty() ? std::string_view(placementId) : std::string_view(cardLabel))) {
        // Posted rather than called, so the caller never gets Failed while still inside Show; the
        // shared callback outlives this call.
        m_network.Later(0.0f, [this, callback] {
            m_network.Deliver(SandboxDelivery::Main, [callback] {
                if (*callback) (*callback)(ShowResult::Failed);
            });
        });
    }
}

} // namespace platform
