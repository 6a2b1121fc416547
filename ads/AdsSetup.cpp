// Builds the ad layer of a run: sandbox SDKs, adapters in their configured order, the manager, the policy.
#include "ads/AdsSetup.h"

#include "ads/AdmobAdController2.h"
#include "ads/AdsConfigFile.h"
#include "ads/AdsService.h"
#include "ads/ApplovinAdController.h"
#include "ads/AudienceNetworkAdController.h"
#include "ads/ChartboostAdController.h"
#include "ads/OstrelAdManager.h"
#include "ads/RemoteVariables.h"
#include "ads/UnityAdsController.h"
#include "ads/VungleAdController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"

// Wires six sandbox ad networks to adapter components on one scene node and hands the finished
// manager to the ad policy. The SDKs, their shared worker, the presenter and the remote settings
// belong to this object, while the manager and adapters live on the node and reach the SDKs
// through bare pointers. This object must therefore outlive any use of the adapters. Stop undoes
// the registrations with the engine and with RemoteVariables.
AdsSetup::AdsSetup(platform::Engine& engine, platform::Node& parent, AdsService* policy,
                   const AdsSetupOptions& options)
    : m_engine(engine) {
    platform::SandboxAdSettings settings;
    if (options.fillRate >= 0.0f) settings.fillRate = options.fillRate;
    platform::Dispatcher* main = &engine.dispatcher();
    // Each network draws its fills from a seed of its own.
    auto with = [&settings, &options](std::uint32_t n) {
        // The product is cut to its low 32 bits. Seed 1 gives the six networks 7920 to 7925, and
        // seed 2 starts at 15839.
        platform::SandboxAdSettings s = settings;
        s.seed = static_cast<std::uint32_t>(options.seed * 7919u + n);
        return s;
    };
    // AdMob and AppLovin get no dispatcher, unlike the other four, so their adapters must move
    // callbacks to the main thread themselves.
    m_admob = std::make_unique<platform::SandboxAdmobSdk>(m_worker, &m_presenter, with(1));
    m_chartboost = std::make_unique<platform::SandboxChartboostSdk>(m_worker, main, &m_presenter, with(2));
    m_unity = std::make_unique<platform::SandboxUnityAdsSdk>(m_worker, main, &m_presenter, with(3));
    m_vungle = std::make_unique<platform::SandboxVungleSdk>(m_worker, main, &m_presenter, with(4));
    m_applovin = std::make_unique<platform::SandboxApplovinSdk>(m_worker, &m_presenter, with(5));
    m_audience = std::make_unique<platform::SandboxAudienceNetworkSdk>(m_worker, main, &m_presenter, with(6));
    engine.AddRealTimeStage(&m_stage);

    platform::Node* node = engine.scene().CreateNode("Ad Manager", &parent);
    m_manager = node->AddComponent<OstrelAdManager>();
    // Copies into the AdsConfig base part of the manager only, so options.release need not outlive
    // this constructor.
    static_cast<AdsConfig&>(*m_manager) =
        options.release ? options.release->ads : AdsConfigFile::Load(options.configPath).ads;

    auto* admob = node->AddComponent<AdmobAdController2>();
    admob->sdk = m_admob.get();
    // The base leaves bannerActive false, so a network without this line keeps it off.
    admob->bannerActive = true;
    auto* chartboost = node->AddComponent<ChartboostAdController>();
    chartboost->sdk = m_chartboost.get();
    auto* unity = node->AddComponent<UnityAdsController>();
    unity->sdk = m_unity.get();
    auto* vungle = node->AddComponent<VungleAdController>();
    vungle->sdk = m_vungle.get();
    auto* applovin = node->AddComponent<ApplovinAdController>();
    applovin->sdk = m_applovin.get();
    applovin->bannerActive = true;
    auto* audience = node->AddComponent<AudienceNetworkAdController>();
    audience->sdk = m_audience.get();
    audience->bannerActive = true;
    for (BaseAdController* adapter :
         std::initializer_list<BaseAdController*>{admob, chartboost, unity, vungle, applovin, audience}) {
        adapter->dispatcher = main;
        m_manager->baseAdControllers.push_back(adapter);
    }
    // Chartboost listens once enabled; it is, so it subscribed before its SDK was given: subscribe now.
    chartboost->OnEnable();
    // Started after OnEnable, so the adapter is already listening when the SDK begins.
    m_chartboost->Start();

    m_remote = std::make_unique<platform::RemoteSettingsHttp>(options.remoteConfig, options.web);
    RemoteVariables::Instance().SetService(m_remote.get());
    m_remote->Fetch();

    if (policy) policy->manager = m_manager;
}

void AdsSetup::Stop() {
    if (m_stopped) return;
    m_stopped = true;
    // The worker goes first, so no SDK job is running while the rest is taken down.
    m_worker.Stop();
    m_engine.RemoveRealTimeStage(&m_stage);
    // Another service may have been registered since; that one is left in place.
    if (RemoteVariables::Instance().service() == m_remote.get())
        RemoteVariables::Instance().SetService(nullptr);
}

AdsSetup::~AdsSetup() {
    // Must precede member destruction: the SDKs are destroyed before m_worker, which would
    // otherwise still be running.
    Stop();
}
