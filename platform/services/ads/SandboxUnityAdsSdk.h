// A sandbox of the Unity Ads SDK's shape: it loads by itself (there is no load call and so no load
// answer), tells whether a placement id is ready, and shows one with a result callback. Like its plugin,
// it hands results to the main thread itself.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/ads/SandboxAdUnit.h"
#include "platform/services/ads/SandboxNetwork.h"

namespace platform {

class SandboxUnityAdsSdk {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    struct ShowOptions {
        std::function<void(ShowResult)> resultCallback;
    };

    SandboxUnityAdsSdk(SandboxExecutor& executor, Dispatcher* mainThread, AdPresenter* presenter,
                       const SandboxAdSettings& settings);

    void Initialize(std::string_view gameId);
    bool isInitialized() const { return m_initialised; }
    // A placement id the SDK has not seen starts loading on its own; so does one whose load found no ad.
    bool IsReady(std::string_view placementId);
    void Show(std::string_view placementId, ShowOptions options);

    SandboxNetwork& network() { return m_network; }
    // The placement text shown on the card.
    std::string cardLabel;

private:
    SandboxAdUnit& UnitFor(std::string_view placementId);

    SandboxNetwork m_network;
    bool m_initialised = false;
    std::map<std::string, std::shared_ptr<SandboxAdUnit>, std::less<>> m_units;
};

} // namespace platform
