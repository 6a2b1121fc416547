// The whole game put together: engine, physics, shared materials, saved store, the hub and the path.
// Hosts and whole-run tests make one and call Step once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/services/PlatformServices.h"
#include "scene/ActorsSetup.h"
#include "scene/AdsDebugPanel.h"
#include "scene/GameMaterials.h"
#include "scene/HubSetup.h"
#include "scene/PathTemplates.h"
#include "scene/SaveNotice.h"

namespace platform {
class AudioSystem;
class Engine;
class KeyValueStore;
class AttributionSdk;
class PhysicsWorld;
class ScreenCapture;
class ShareSheet;
class StoreBackend;
class StoreGameServices;
class WebRequest;
class AdPresenter;
} // namespace platform

class AdsSetup;

struct SoundBank;

namespace scene {

struct GameSceneOptions {
    // Where themes.json, shapes.json, path.json and the other data live; empty: DefaultAssetsDir().
    std::string assetsDir;
    // Where the saved store and every file the game writes live; empty keeps the store in memory.
    std::string dataDir;
    std::uint64_t seed = 1;
    // Outside-world services of the host; missing ones count as unavailable.
    platform::PlatformServices services;
    // Used when the host gives no game services: the local ones over the store; false fails every sign-in.
    bool signInAllowed = true;
    // The local share sheet opens its bundle's folder in the file browser; tests leave it closed.
    bool openShareFolder = true;
    // The attribution SDK's developer key, a secret: handed to the SDK only, never logged or written. Empty:
    // the environment's QF_ATTRIBUTION_DEV_KEY, if any.
    std::string attributionDeveloperKey;
    // Makes the host's store backend (the browser's localStorage); unset: a file in dataDir, else memory.
    std::function<std::unique_ptr<platform::StoreBackend>()> storeBackend;
    // Makes the host's sound device; unset, or returning null, plays silently through the null back end.
    std::function<std::unique_ptr<platform::AudioBackend>()> audioBackend;
    // Ads: remote settings from an address or a file (empty: none), the sandbox networks' fill rate (below
    // 0: built in), and the host's web requests (the remote settings' address and the review settings).
    // Off by default so tests and benchmarks run without the sandbox networks' traffic; hosts turn it on.
    bool ads = false;
    std::string remoteConfig;
    float adFillRate = -1.0f;
    platform::WebRequest* web = nullptr;
    // The ads diagnostic panel over the screens (it needs the ads).
    bool adsDebug = false;
    // The system asks for reduced motion (the browser's prefers-reduced-motion): the calm-motion setting's
    // value on the first start.
    bool systemPrefersReducedMotion = false;
};

class GameScene {
public:
    explicit GameScene(const GameSceneOptions& options);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // One frame of `realStep` seconds.
    void Step(float realStep = 1.0f / 60.0f);
    // The app went to the background (true) or came back: the game pauses as every component does, the ad
    // policy hears it (a continue video watched while away pays now), and a return is counted, which every
    // so often shows an interstitial.
    void OnAppBackground(bool background);

    platform::Engine& engine() { return *m_engine; }
    platform::PhysicsWorld& physics() { return *m_physics; }
    platform::KeyValueStore& store() { return *m_store; }
    platform::AudioSystem& audio() { return *m_audio; }
    const SoundBank& soundBank() const { return *m_soundBank; }
    GameMaterials& materials() { return m_materials; }
    const HubSetup& hub() const { return m_hub; }
    const PathSetup& path() const { return m_path; }
    const ActorsSetup& actors() const { return m_actors; }
    Game& game() { return *m_hub.game; }
    Controller& controller() { return *m_path.controller; }
    const std::string& dataDir() const { return m_dataDir; }
    // The services in use: the host's, with the local stand-ins filling the gaps.
    const platform::PlatformServices& services() const { return m_services; }
    // The ad card and banners the host draws (through AdCardView) and gives every tap first.
    // Null when the options left ads off.
    platform::AdPresenter* adPresenter();
    AdsSetup* ads() { return m_ads.get(); }
    // Its root is null unless the options asked for the panel and the ads are on.
    const AdsDebugPanel& adsDebugPanel() const { return m_adsDebug; }
    // The notice of a save that failed (its root null only when the scene has no interface).
    const SaveNotice& saveNotice() const { return m_saveNotice; }

private:
    // The ad rule and periods of the manager (configured, later remote) on the result screens.
    void UseAdSettings();

    std::string m_dataDir;
    std::unique_ptr<platform::StoreBackend> m_backend;
    std::unique_ptr<platform::KeyValueStore> m_store;
    GameMaterials m_materials;
    // The clips outlive every player that reads them.
    std::unique_ptr<SoundBank> m_soundBank;
    std::unique_ptr<platform::Engine> m_engine;
    std::unique_ptr<platform::PhysicsWorld> m_physics;
    std::unique_ptr<platform::AudioSystem> m_audio;
    // The local stand-ins for services the host did not give.
    std::unique_ptr<platform::StoreGameServices> m_gameServices;
    std::unique_ptr<platform::AttributionSdk> m_attribution;
    std::unique_ptr<platform::ScreenCapture> m_capture;
    std::unique_ptr<platform::ShareSheet> m_share;
    platform::PlatformServices m_services;
    HubSetup m_hub;
    PathSetup m_path;
    ActorsSetup m_actors;
    // After the engine in the body's teardown: the adapters in the scene use the sandbox SDKs it holds.
    std::unique_ptr<AdsSetup> m_ads;
    std::uint32_t m_configListener = 0;
    AdsDebugPanel m_adsDebug;
    SaveNotice::State m_saveNoticeState;
    SaveNotice m_saveNotice;
};

// QF_ASSETS when set, else the assets folder of the source tree this binary was built from.
std::string DefaultAssetsDir();

} // namespace scene
