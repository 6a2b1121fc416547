// Composes the game in start-up order: store, engine, physics, sound, hub, path, then the hub's start-up.
#include "scene/GameScene.h"

#include <cstdlib>

#include "ads/AdHTTPService.h"
#include "ads/AdsConfigFile.h"
#include "ads/AdsService.h"
#include "ads/AdsSetup.h"
#include "ads/OstrelAdManager.h"
#include "ads/RemoteVariables.h"
#include "game/Game.h"
#include "game/MotionSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlitchEffect.h"
#include "platform/services/FileAttributionLog.h"
#include "platform/services/FolderShareSheet.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/StoreGameServices.h"
#include "platform/storage/FileStoreBackend.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryStoreBackend.h"
#include "run/Controller.h"
#include "services/AppsFlyerConfig.h"
#include "services/Local.h"
#include "services/SoundBank.h"
#include "services/SoundManager.h"
#include "ui/GameOverScreen.h"
#include "ui/InGameDialog.h"
#include "ui/LevelCompletedScreen.h"
#include "ui/UIManager.h"

namespace scene {

namespace {

// The option, else QF_ATTRIBUTION_DEV_KEY: a release setting that stays out of the code and the data folder.
std::string AttributionDeveloperKey(const GameSceneOptions& options) {
    if (!options.attributionDeveloperKey.empty()) return options.attributionDeveloperKey;
    const char* env = std::getenv("QF_ATTRIBUTION_DEV_KEY");
    return env ? env : "";
}

} // namespace

std::string DefaultAssetsDir() {
    if (const char* env = std::getenv("QF_ASSETS"); env && *env) return env;
    return QF_SOURCE_ASSETS;
}

GameScene::GameScene(const GameSceneOptions& options) : m_dataDir(options.dataDir) {
    if (options.storeBackend) m_backend = options.storeBackend();
    if (!m_backend && m_dataDir.empty()) {
        m_backend = std::make_unique<platform::MemoryStoreBackend>();
    } else if (!m_backend) {
        m_backend = std::make_unique<platform::FileStoreBackend>(
            m_dataDir + "/" + platform::FileStoreBackend::DEFAULT_FILE_NAME);
    }
    m_store = std::make_unique<platform::KeyValueStore>(*m_backend);
    m_engine = std::make_unique<platform::Engine>(options.seed);
    m_physics = std::make_unique<platform::PhysicsWorld>(*m_engine);
    // The output first: with no device the clips are made without samples, a few megabytes saved.
    m_audio =
        std::make_unique<platform::AudioSystem>(options.audioBackend ? options.audioBackend() : nullptr);
    m_audio->AttachTo(*m_engine);
    m_soundBank = std::make_unique<SoundBank>(SoundBank::Build());

    const std::string assets = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    m_services = options.services;
    if (!m_services.gameServices) {
        m_gameServices = std::make_unique<platform::StoreGameServices>(*m_store, AchievementIds());
        m_gameServices->signInAllowed = options.signInAllowed;
        m_services.gameServices = m_gameServices.get();
    }
    if (!m_services.capture) {
        m_capture = std::make_unique<platform::RendererScreenCapture>();
        m_services.capture = m_capture.get();
    }
    // Files the game writes need a data folder; without one attribution and sharing stay off.
    if (!m_services.attribution && !m_dataDir.empty()) {
        m_attribution = std::make_unique<platform::FileAttributionLog>(m_dataDir + "/attribution.log");
        m_services.attribution = m_attribution.get();
    }
    if (!m_services.share && !m_dataDir.empty()) {
        platform::FolderShareSheet::FolderOpener opener;
        if (!options.openShareFolder)
            opener = [](const std::string& folder) {
                platform::Log("share: the bundle is in %s", folder.c_str());
                return true;
            };
        m_share = std::make_unique<platform::FolderShareSheet>(m_dataDir + "/share", std::move(opener));
        m_services.share = m_share.get();
    }
    // Before the screens are built: the settings switch shows the choice from the start.
    MotionSettings::Load(*m_store, options.systemPrefersReducedMotion);
    m_hub = BuildHub(*m_engine, m_materials, *m_store, assets, m_services);
    m_hub.game->persistentDataPath = m_dataDir;
    m_hub.attribution->developerKey = AttributionDeveloperKey(options);
    m_hub.sound->audioSystem = m_audio.get();
    m_hub.sound->UseBank(*m_soundBank);
    m_path = BuildPath(*m_engine, m_materials, assets, m_hub.camera ? m_hub.camera->nodePtr() : nullptr);
    // The run shows and hides the title with the start menu; the words themselves are the menu's.
    if (m_path.camera && m_path.controller && !m_path.controller->intro.title)
        m_path.controller->intro.title = m_engine->scene().CreateNode("Title", m_path.camera);
    // The resurrection's glitch: the controller finds this node under its camera and switches it.
    if (m_path.camera) {
        platform::Node* glitch = m_engine->scene().CreateNode("Glitch", m_path.camera);
        MotionSettings::Attach(glitch->AddComponent<platform::GlitchEffect>());
        glitch->SetActive(false);
    }
    m_actors = BuildActors(*m_engine, m_materials, assets,
                           {m_path.controller, m_hub.ground, m_hub.trajectory, m_hub.shapeTemplates});
    m_hub.game->SetController(m_path.controller);
    if (m_hub.ui && m_path.controller) m_hub.ui->ListenToRun(*m_path.controller);
    if (!m_services.dialog) m_services.dialog = m_hub.screens.dialog;

    const AdsReleaseConfig release = AdsConfigFile::Load(assets + "/" + AdsConfigFile::FILE_NAME);
    // The review settings: their addresses from the release configuration, the host's web requests; waking
    // fetches (an empty address fetches nothing, logged once). A bare file name is a record among the
    // game's data, served in place of the maker's server.
    if (AdHTTPService* review = m_hub.reviewSettings) {
        const std::string& address = release.reviewSettingsUrl;
        const bool bareName = !address.empty() && address.find("://") == std::string::npos &&
                              address.find('/') == std::string::npos;
        review->url = bareName ? "file://" + assets + "/" + address : address;
        review->storeReviewUrl = release.storeReviewUrl;
        review->web = options.web;
        review->node().SetActive(true);
    }

    // ---- ads: sandbox networks, the manager and its adapters, joined to the ad policy ----
    AdsSetupOptions ads;
    ads.configPath = assets + "/" + AdsConfigFile::FILE_NAME;
    ads.release = &release;
    ads.remoteConfig = options.remoteConfig;
    ads.web = options.web;
    ads.fillRate = options.adFillRate;
    ads.seed = options.seed;
    if (options.ads) m_ads = std::make_unique<AdsSetup>(*m_engine, *m_hub.hub, m_hub.ads, ads);
    if (m_hub.ads) {
        m_hub.ads->dialog = m_services.dialog;
        m_hub.ads->sound = m_hub.sound;
    }
    // The result screens count with the configured rule and periods now, and with the remote ones once
    // they have been applied (the manager's fields are the applied values).
    if (m_ads) LeaveRoomForBanners(m_hub, m_ads->presenter());
    if (m_ads && m_ads->manager()) {
        UseAdSettings();
        m_configListener = RemoteVariables::Instance().onConfigLoad.AddListener([this] { UseAdSettings(); });
    }
    // Before the ads panel, which stays the canvas's last child.
    m_saveNotice = BuildSaveNotice(m_engine->scene(), m_hub, *m_store, m_engine->clock(), m_saveNoticeState);
    if (options.adsDebug) {
        if (m_ads && m_ads->manager())
            m_adsDebug = BuildAdsDebugPanel(m_engine->scene(), m_hub, *m_ads->manager(),
                                            &RemoteVariables::Instance().loaded);
        else
            platform::LogError("ads debug: the panel drives the ad networks, which are off; it is not built");
    }
    // ---- end of ads ----

    m_hub.game->Init();
    // The platform's dialog starts closed; labels that started hidden get their language now and at every
    // switch.
    if (InGameDialog* dialog = m_hub.screens.dialog) {
        dialog->Init();
        dialog->Hide();
    }
    TranslateLateLabels(m_hub.screens);
    if (m_hub.local)
        m_hub.local->onLangSwitch.AddListener(
            [this](Local::Language) { TranslateLateLabels(m_hub.screens); });
}

void GameScene::UseAdSettings() {
    const OstrelAdManager* manager = m_ads ? m_ads->manager() : nullptr;
    if (!manager) return;
    if (m_hub.gameOverScreen) m_hub.gameOverScreen->UseAdSettings(*manager);
    if (m_hub.levelCompletedScreen) m_hub.levelCompletedScreen->UseAdSettings(*manager);
}

void GameScene::OnAppBackground(bool background) {
    if (Game* game = Game::instance()) game->OnApplicationPause(background);
    // The review settings fetch again on every return.
    if (AdHTTPService* review = AdHTTPService::SharedInstance()) review->OnApplicationPause(background);
    AdsService* ads = AdsService::SharedInstance();
    if (!ads) return;
    ads->OnApplicationPause(background);
    if (!background) ads->SubSequentBootup("");
}

platform::AdPresenter* GameScene::adPresenter() {
    return m_ads ? &m_ads->presenter() : nullptr;
}

GameScene::~GameScene() {
    MotionSettings::Detach();
    // The remote settings outlive this scene; their event must not reach its screens.
    if (m_configListener) RemoteVariables::Instance().onConfigLoad.RemoveListener(m_configListener);
    // No sandbox SDK answers once the scene starts going.
    if (m_ads) m_ads->Stop();
    // The physics world goes before the engine whose scene its colliders live in; the audio system leaves
    // the engine's stages and lets its players (on the camera) go silent before the scene goes.
    m_physics.reset();
    m_audio.reset();
    m_engine.reset();
}

void GameScene::Step(float realStep) {
    m_engine->RunFrame(realStep);
}

} // namespace scene
