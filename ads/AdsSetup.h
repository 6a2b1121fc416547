// Everything the ads need for one run of the game: the sandbox networks on their worker thread, the ad
// card, the remote settings, the mediation manager and its six adapters, joined to the ad policy.
#pragma once

#include <memory>
#include <string>

#include "platform/services/RemoteSettingsHttp.h"
#include "platform/services/ads/AdPresenter.h"
#include "platform/services/ads/AdPresenterStage.h"
#include "platform/services/ads/SandboxAdmobSdk.h"
#include "platform/services/ads/SandboxApplovinSdk.h"
#include "platform/services/ads/SandboxAudienceNetworkSdk.h"
#include "platform/services/ads/SandboxChartboostSdk.h"
#include "platform/services/ads/SandboxExecutor.h"
#include "platform/services/ads/SandboxUnityAdsSdk.h"
#include "platform/services/ads/SandboxVungleSdk.h"

namespace platform {
class Engine;
class Node;
class WebRequest;
} // namespace platform

class AdsService;
struct AdsReleaseConfig;
class OstrelAdManager;

struct AdsSetupOptions {
    // assets/ads.json, read when `release` is null.
    std::string configPath;
    // The release configuration when the caller has read it already.
    const AdsReleaseConfig* release = nullptr;
    // A remote-settings address or file; empty: "updated" with no values, the configured ones stand.
    std::string remoteConfig;
    platform::WebRequest* web = nullptr;
    // Every sandbox network's fill rate; below 0 keeps the built-in one.
    float fillRate = -1.0f;
    std::uint64_t seed = 1;
};

class AdsSetup {
public:
    AdsSetup(platform::Engine& engine, platform::Node& parent, AdsService* policy,
             const AdsSetupOptions& options);
    ~AdsSetup();
    AdsSetup(const AdsSetup&) = delete;
    AdsSetup& operator=(const AdsSetup&) = delete;

    // Joins the worker: no SDK answers after this. Call before the scene goes.
    void Stop();

    platform::AdPresenter& presenter() { return m_presenter; }
    OstrelAdManager* manager() const { return m_manager; }

private:
    platform::Engine& m_engine;
    platform::SandboxWorkerThread m_worker;
    platform::AdPresenter m_presenter;
    platform::AdPresenterStage m_stage{m_presenter, &m_worker};
    std::unique_ptr<platform::RemoteSettingsHttp> m_remote;
    std::unique_ptr<platform::SandboxAdmobSdk> m_admob;
    std::unique_ptr<platform::SandboxChartboostSdk> m_chartboost;
    std::unique_ptr<platform::SandboxUnityAdsSdk> m_unity;
    std::unique_ptr<platform::SandboxVungleSdk> m_vungle;
    std::unique_ptr<platform::SandboxApplovinSdk> m_applovin;
    std::unique_ptr<platform::SandboxAudienceNetworkSdk> m_audience;
    OstrelAdManager* m_manager = nullptr;
    bool m_stopped = false;
};
