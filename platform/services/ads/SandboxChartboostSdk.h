// A sandbox of the Chartboost SDK's shape: interstitials and rewarded videos cached, queried and shown at
// named locations, and ten events. Like its plugin, it hands every event to the main thread itself.
// Loads asked for before its initialised event fail.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/ads/SandboxAdUnit.h"
#include "platform/services/ads/SandboxNetwork.h"

namespace platform {

class SandboxChartboostSdk {
public:
    struct Listener {
        std::function<void(bool status)> didInitialize;
        std::function<void(const std::string& location)> didDisplayInterstitial;
        std::function<void(const std::string& location)> didCloseInterstitial;
        std::function<void(const std::string& location, const std::string& error)> didFailToLoadInterstitial;
        std::function<void(const std::string& location)> didCacheInterstitial;
        std::function<void(const std::string& location)> didDisplayRewardedVideo;
        std::function<void(const std::string& location)> didCloseRewardedVideo;
        std::function<void(const std::string& location, int reward)> didCompleteRewardedVideo;
        std::function<void(const std::string& location, const std::string& error)> didFailToLoadRewardedVideo;
        std::function<void(const std::string& location)> didCacheRewardedVideo;
    };

    SandboxChartboostSdk(SandboxExecutor& executor, Dispatcher* mainThread, AdPresenter* presenter,
                         const SandboxAdSettings& settings);

    // Starts the SDK; didInitialize follows after the initialisation latency.
    void Start();
    void setAutoCacheAds(bool autoCache) { m_autoCache = autoCache; }
    bool autoCacheAds() const { return m_autoCache; }
    // Main thread. Events go to the listener set last; an empty one mutes them.
    void SetListener(Listener listener) { m_listener = std::move(listener); }

    void cacheInterstitial(std::string_view location);
    bool hasInterstitial(std::string_view location) const;
    void showInterstitial(std::string_view location);
    void cacheRewardedVideo(std::string_view location);
    bool hasRewardedVideo(std::string_view location) const;
    void showRewardedVideo(std::string_view location);

    bool initialised() const { return m_initialised; }
    SandboxNetwork& network() { return m_network; }

private:
    std::shared_ptr<SandboxAdUnit>&
    UnitAt(std::map<std::string, std::shared_ptr<SandboxAdUnit>, std::less<>>& units,
           std::string_view location, bool rewarded);
    static const SandboxAdUnit*
    Find(const std::map<std::string, std::shared_ptr<SandboxAdUnit>, std::less<>>& units,
         std::string_view location);

    SandboxNetwork m_network;
    Listener m_listener;
    bool m_autoCache = true;
    bool m_initialised = false;
    std::map<std::string, std::shared_ptr<SandboxAdUnit>, std::less<>> m_interstitials;
    std::map<std::string, std::shared_ptr<SandboxAdUnit>, std::less<>> m_videos;
};

} // namespace platform
