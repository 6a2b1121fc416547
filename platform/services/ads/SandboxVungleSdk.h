// A sandbox of the Vungle SDK's shape: initialised with an app id and its placement ids, loads and plays
// per placement id, with started, finished, playable, log and initialised events. Its plugin hands the
// started, log and initialised events to the main thread; finished and playable come on its worker.
// Loads before the initialised event are refused. Its rewarded ads cannot be closed before their end.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ads/SandboxAdUnit.h"
#include "platform/services/ads/SandboxNetwork.h"

namespace platform {

class SandboxVungleSdk {
public:
    struct AdFinishedEventArgs {
        bool WasCallToActionClicked = false;
        bool IsCompletedView = false;
    };
    using Options = std::map<std::string, std::string>;

    std::function<void(const std::string& placementId)> onAdStartedEvent;
    std::function<void(const std::string& placementId, const AdFinishedEventArgs& args)> onAdFinishedEvent;
    std::function<void(const std::string& placementId, bool playable)> adPlayableEvent;
    std::function<void(const std::string& text)> onLogEvent;
    std::function<void()> onInitializeEvent;

    SandboxVungleSdk(SandboxExecutor& executor, Dispatcher* mainThread, AdPresenter* presenter,
                     const SandboxAdSettings& settings);

    void init(std::string_view appId, const std::vector<std::string>& placementIds);
    void loadAd(std::string_view placementId);
    bool isAdvertAvailable(std::string_view placementId) const;
    void playAd(std::string_view placementId, const Options& options);
    void onPause() { m_paused = true; }
    void onResume() { m_paused = false; }

    bool initialised() const { return m_initialised; }
    bool paused() const { return m_paused; }
    const Options& lastPlayOptions() const { return m_lastOptions; }
    SandboxNetwork& network() { return m_network; }
    // Placement ids that play as rewarded videos (they cannot be closed early); the rest are interstitials.
    std::vector<std::string> rewardedPlacementIds;
    // The placement text shown on the card, per placement id.
    std::map<std::string, std::string, std::less<>> cardLabels;

private:
    SandboxAdUnit* Find(std::string_view placementId) const;
    bool Rewarded(std::string_view placementId) const;

    SandboxNetwork m_network;
    bool m_initialised = false;
    bool m_paused = false;
    Options m_lastOptions;
    std::map<std::string, std::shared_ptr<SandboxAdUnit>, std::less<>> m_units;
};

} // namespace platform
